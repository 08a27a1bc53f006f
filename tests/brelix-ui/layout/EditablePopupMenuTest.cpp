/*
 * Tests EditablePopupMenu built straight over a combo box and the box's listeners, then made modal
 * without a desktop window. Its modal callback records the result and forwards it to
 * EditableComboBox::popupFinished, as the box's own closing path would. Clicks go through
 * triggerClick and keys go straight to the menu or its editor, and messages are pumped after each
 * so that mode changes and closing callbacks take effect. The cases cover deleting and adding
 * items, and how ids and selection follow; switching between normal, adding and deleting modes;
 * fixed rows without a delete button; hover drawing; the ways of closing without a change; and
 * scrolling the selection into view.
 */
#include "brelix-ui/layout/EditablePopupMenu.h"

#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
using brelix::EditableComboBox;
using brelix::EditablePopupMenu;

struct RecordingListener : EditableComboBox::Listener
{
    // Keeps the text and index of each notification, so tests can check that exactly one of each
    // arrived.
    void comboBoxItemAdded (EditableComboBox&, const juce::String& text) override { added.add (text); }
    void comboBoxItemDeleted (EditableComboBox&, int index) override { deleted.push_back (index); }

    juce::StringArray added;
    std::vector<int> deleted;
};

/** A menu built directly for a combo box, modal with the box's own closing callback, without a
    window. */
class EditablePopupMenuTest : public testing::Test
{
protected:
    // Fills the box, marks fixed rows by index, and places the menu right below a 160 x 24 box.
    // The menu is 200 high unless a test passes its own height.
    void open (std::initializer_list<int> ids, int selectedIndex, juce::Array<int> fixed = {},
               int menuHeight = 200)
    {
        for (const auto id : ids)
            box.addItem ("Item " + juce::String (id), id);
        box.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
        box.setFixedItemIndices (fixed);
        box.setBounds (0, 0, 160, 24);
        box.addListener (&listener);

        // Handing over the box's listener list lets the menu notify the same listeners the box
        // would.
        menu = std::make_unique<EditablePopupMenu> (box, box.getListeners());
        menu->setBounds (0, 24, 160, menuHeight);
        // The callback stores the result first, so closes() can see that the menu finished, then
        // applies it to the box through popupFinished.
        menu->enterModalState (false,
                               juce::ModalCallbackFunction::create (
                                   [this] (int r)
                                   {
                                       result = r;
                                       EditableComboBox::popupFinished (r, &box);
                                   }),
                               false);
    }

    void TearDown() override
    {
        // A menu still modal is closed, and the dispatch runs its callback before the listener is
        // detached.
        if (menu != nullptr && menu->isCurrentlyModal (false))
            menu->exitModalState (-1);
        test_support::dispatchPendingMessages();
        box.removeListener (&listener);
    }

    void click (juce::Button& button)
    {
        button.triggerClick();
        // Pumping after the click lets any posted mode change or close happen before the test
        // inspects the menu.
        test_support::dispatchPendingMessages();
    }

    /** Lets a closing menu's callback run; false when the menu stays open. The modal manager posts
        the callback as the menu closes, so it is waiting by now if it ever comes. */
    bool closes()
    {
        test_support::dispatchPendingMessages();
        return result.has_value();
    }

    juce::Array<int> itemIds() const
    {
        juce::Array<int> ids;
        for (int i = 0; i < box.getNumItems(); ++i)
            ids.add (box.getItemId (i));
        return ids;
    }

    // The editor for a new item has a parent only while its empty row is in the list.
    bool hasNewItemRow() { return menu->getEditor().getParentComponent() != nullptr; }

    EditableComboBox box;
    RecordingListener listener;
    std::unique_ptr<EditablePopupMenu> menu;
    std::optional<int> result;
};

TEST_F (EditablePopupMenuTest, DeletingRenumbersAndKeepsTheSelectedItem)
{
    const struct
    {
        int selected;
        int deleted;
        int result;
        const char* selectedText; // empty: nothing selected
    } cases[] = {
        { 2, 0, 1, "Item 9" }, // above the selection: the same item stays selected
        { 1, 1, -1, "" },      // the selected item itself
        { 0, 2, 0, "Item 5" }, // below the selection
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.deleted);
        box.clear (juce::dontSendNotification);
        listener.deleted.clear();
        result.reset();
        // Items 5, 7 and 9 lose one and are renumbered to ids 1 and 2. Worked example: with "Item
        // 9" selected at 2 and row 0 deleted, Item 9 moves to index 1, so the result is 1 and the
        // text is kept. Deleting the selected row leaves -1 and empty text.
        open ({ 5, 7, 9 }, c.selected);

        click (menu->getDeleteButton());
        // The menu's delete button only switches modes; the row buttons that it reveals do the
        // deleting.
        ASSERT_EQ (menu->getMode(), EditablePopupMenu::deleting);
        auto* row = menu->getItemComponent (c.deleted);
        ASSERT_NE (row, nullptr);
        ASSERT_TRUE (row->getDeleteButton().isVisible());
        click (row->getDeleteButton());

        ASSERT_TRUE (closes());
        EXPECT_EQ (*result, c.result);
        EXPECT_EQ (itemIds(), (juce::Array<int> { 1, 2 }));
        // The listener receives the row's index as it was before the item was removed.
        EXPECT_EQ (listener.deleted, std::vector<int> { c.deleted });
        EXPECT_EQ (box.getText(), c.selectedText);
        EXPECT_EQ (box.getSelectedItemIndex(), c.result);
    }
}

// The new id starts at item count + 1 and steps past taken ids. With {1, 2, 4} it tries 4, which
// is taken, and gets 5; {5, 7} gets 3; an empty box gets 1.
TEST_F (EditablePopupMenuTest, AddedItemGetsAFreeIdAndEndsSelected)
{
    const struct
    {
        std::initializer_list<int> ids;
        int newId;
    } cases[] = {
        { { 1, 2, 4 }, 5 }, // count + 1 is taken
        { { 5, 7 }, 3 },
        { {}, 1 },
    };

    for (const auto& c : cases)
    {
        box.clear (juce::dontSendNotification);
        listener.added.clear();
        result.reset();
        open (c.ids, -1);

        click (menu->getAddButton());
        ASSERT_EQ (menu->getMode(), EditablePopupMenu::adding);
        ASSERT_TRUE (hasNewItemRow());
        menu->getEditor().setText ("Fresh");
        // Return in the editor commits the text, appends it as the last item, and closes the menu
        // with that item's index.
        menu->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));

        ASSERT_TRUE (closes());
        // Appending puts the new item at the old item count.
        const auto newIndex = (int)c.ids.size();
        EXPECT_EQ (*result, newIndex);
        EXPECT_EQ (box.getItemId (newIndex), c.newId);
        EXPECT_EQ (box.getSelectedId(), c.newId);
        EXPECT_EQ (box.getText(), "Fresh");
        EXPECT_EQ (listener.added, juce::StringArray ("Fresh"));
    }
}

TEST_F (EditablePopupMenuTest, ReturnWithoutTextKeepsTheEmptyRowUntilAddCancelsIt)
{
    open ({ 1, 2 }, 0, {}, 100);
    // The list height is noted so the test can confirm that removing the empty row restores it.
    const auto listHeight = menu->getViewport().getViewedComponent()->getHeight();

    click (menu->getAddButton());
    ASSERT_TRUE (menu->getAddButton().getToggleState());
    // Return with empty text neither adds an item nor closes the menu. It only untoggles the add
    // button, while the mode and the empty row stay.
    menu->getEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    test_support::dispatchPendingMessages();

    EXPECT_FALSE (closes());
    EXPECT_FALSE (menu->getAddButton().getToggleState());
    EXPECT_EQ (menu->getMode(), EditablePopupMenu::adding);
    EXPECT_TRUE (hasNewItemRow());
    EXPECT_EQ (box.getNumItems(), 2);

    // A further click on add leaves adding mode and removes the row.
    click (menu->getAddButton());
    EXPECT_EQ (menu->getMode(), EditablePopupMenu::normal);
    EXPECT_FALSE (hasNewItemRow());
    EXPECT_FALSE (menu->getAddButton().getToggleState());
    EXPECT_EQ (menu->getViewport().getViewedComponent()->getHeight(), listHeight);
    EXPECT_TRUE (listener.added.isEmpty());
}

TEST_F (EditablePopupMenuTest, ModeTransitions)
{
    using Mode = EditablePopupMenu::Mode;
    const struct
    {
        Mode from;
        bool clickAdd; // else the delete button
        Mode to;
        // Each button toggles its own mode off again and switches straight from the other mode.
        // Only adding shows the new row, and row delete buttons show only while deleting.
        bool hasNewRow;
    } cases[] = {
        { Mode::normal, true, Mode::adding, true },   { Mode::normal, false, Mode::deleting, false },
        { Mode::adding, true, Mode::normal, false },  { Mode::adding, false, Mode::deleting, false },
        { Mode::deleting, true, Mode::adding, true }, { Mode::deleting, false, Mode::normal, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int)c.from) + (c.clickAdd ? " add" : " delete"));
        box.clear (juce::dontSendNotification);
        result.reset();
        open ({ 1, 2 }, 0);

        // Reaching the starting mode takes one click on its button.
        if (c.from == Mode::adding)
            click (menu->getAddButton());
        if (c.from == Mode::deleting)
            click (menu->getDeleteButton());
        ASSERT_EQ (menu->getMode(), c.from);

        click (c.clickAdd ? menu->getAddButton() : menu->getDeleteButton());

        EXPECT_EQ (menu->getMode(), c.to);
        EXPECT_EQ (hasNewItemRow(), c.hasNewRow);
        EXPECT_EQ (menu->getAddButton().getToggleState(), c.to == Mode::adding);
        EXPECT_EQ (menu->getDeleteButton().getToggleState(), c.to == Mode::deleting);
        // Row 1 is not fixed, so its delete button follows the mode.
        EXPECT_EQ (menu->getItemComponent (1)->getDeleteButton().isVisible(), c.to == Mode::deleting);
        // No mode change closes the menu or alters the items.
        EXPECT_FALSE (closes());
        EXPECT_EQ (box.getNumItems(), 2);

        // Closing here lets the next case open a fresh menu; result is reset at the top of the
        // loop.
        menu->exitModalState (-1);
        test_support::dispatchPendingMessages();
    }
}

TEST_F (EditablePopupMenuTest, FixedItemsOfferNoDeleteButton)
{
    // Rows 0 and 2 are fixed, which leaves row 1 as the only deletable row.
    open ({ 1, 2, 3 }, 1, { 0, 2 });
    test_support::saveSnapshot (test_support::paintToImage (*menu), "EditablePopupMenu_normal");
    test_support::saveSnapshot (test_support::paintToImage (*menu, 2.0f), "EditablePopupMenu_normal@2");

    click (menu->getDeleteButton());
    const auto image = test_support::paintToImage (*menu);
    test_support::saveSnapshot (image, "EditablePopupMenu_deleting");
    test_support::saveSnapshot (test_support::paintToImage (*menu, 2.0f), "EditablePopupMenu_deleting@2");

    auto* deletableRow = menu->getItemComponent (1);
    ASSERT_NE (deletableRow, nullptr);
    auto& shownButton = deletableRow->getDeleteButton();
    ASSERT_TRUE (shownButton.isVisible());
    // 16 x 16 at the row's right end, centred across the row.
    const auto inRow = deletableRow->getLocalArea (&shownButton, shownButton.getLocalBounds());
    EXPECT_EQ (inRow.getWidth(), 16);
    EXPECT_EQ (inRow.getHeight(), 16);
    EXPECT_EQ (inRow.getRight(), deletableRow->getWidth());
    EXPECT_EQ (inRow.getCentreY(), deletableRow->getHeight() / 2);
    const auto buttonCentre = menu->getLocalArea (&shownButton, shownButton.getLocalBounds()).getCentre();
    // The shown row button paints red at its centre, the colour later sampled on the fixed rows.
    EXPECT_TRUE (test_support::pixelNear (image, buttonCentre.x, buttonCentre.y, juce::Colours::red));

    for (const auto fixedIndex : { 0, 2 })
    {
        auto* row = menu->getItemComponent (fixedIndex);
        ASSERT_NE (row, nullptr);
        EXPECT_FALSE (row->isDeletable());
        EXPECT_FALSE (row->getDeleteButton().isVisible());
        // On a fixed row, the same x at the row's vertical middle must not be red, so no button is
        // drawn there.
        const auto sameSpot =
            buttonCentre.withY (menu->getLocalPoint (row, juce::Point<int> (0, row->getHeight() / 2)).y);
        EXPECT_FALSE (test_support::pixelNear (image, sameSpot.x, sameSpot.y, juce::Colours::red));
    }
}

TEST_F (EditablePopupMenuTest, HoveredRowIsHighlightedOrStruckThrough)
{
    // Distinct colours let each sample tell which drawing covered it.
    const juce::Colour highlight (0xff00c000), strike (0xffff00ff);
    box.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlight);
    box.setColour (EditableComboBox::itemDeleteHighlightColourId, strike);
    test_support::ScopedMouseOver mouse;

    const struct
    {
        bool deleting;
        int row; // row 0 is fixed
        bool highlighted, struckThrough;
    } cases[] = {
        { false, 1, true, false },
        { true, 1, false, true },
        { true, 0, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.row) + (c.deleting ? " deleting" : ""));
        box.clear (juce::dontSendNotification);
        result.reset();
        // Row 0 is fixed. Hovering a deletable row highlights it in normal mode but strikes it
        // through in deleting mode, and a fixed row being hovered in deleting mode shows neither.
        open ({ 1, 2, 3 }, 2, { 0 });
        if (c.deleting)
            click (menu->getDeleteButton());

        auto& label = menu->getItemComponent (c.row)->getLabel();
        const auto text = box.getItemText (c.row);
        mouse.moveTo (&label);

        // Scale 2, so the one-pixel line covers a whole row of pixels; sampled in the gap between
        // the text's two words.
        constexpr float scale = 2.0f;
        const auto image = test_support::paintToImage (*menu, scale);
        const auto area = menu->getLocalArea (&label, label.getLocalBounds()).toFloat() * scale;
        const auto font = menu->getLookAndFeel().getComboBoxFont (box).withHeight (14.0f);
        // Worked example: the text is centred in the label, so its left edge is half the spare
        // width. gapX is the middle of the space after "Item", and lineY sits half the descent
        // below the label's middle, all in label units before scaling.
        const auto textLeft = ((float)label.getWidth() - font.getStringWidthFloat (text)) / 2.0f;
        const auto gapX =
            textLeft + font.getStringWidthFloat ("Item") + font.getStringWidthFloat (" ") / 2.0f;
        const auto lineY = (float)label.getHeight() / 2.0f + font.getDescent() / 2.0f;

        // A sample two pixels in from the label's top-left falls on the background, clear of the
        // text.
        EXPECT_EQ (test_support::pixelNear (image, (int)area.getX() + 2, (int)area.getY() + 2, highlight),
                   c.highlighted);
        EXPECT_EQ (test_support::pixelNear (image, (int)(area.getX() + gapX * scale),
                                            (int)(area.getY() + lineY * scale), strike),
                   c.struckThrough);
        menu->exitModalState (-1);
        test_support::dispatchPendingMessages();
    }
}

TEST_F (EditablePopupMenuTest, ClosingWithoutAChange)
{
    const struct
    {
        const char* what;
        std::function<void (EditablePopupMenu&)> action;
        std::optional<int> result; // empty: stays open
    } cases[] = {
        { "Escape",
          [] (EditablePopupMenu& m)
          { EXPECT_TRUE (m.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))); },
          -1 },
        { "Return",
          [] (EditablePopupMenu& m)
          { EXPECT_TRUE (m.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); },
          {} },
        { "down",
          [] (EditablePopupMenu& m)
          { EXPECT_TRUE (m.keyPressed (juce::KeyPress (juce::KeyPress::downKey))); },
          {} },
        { "other key",
          [] (EditablePopupMenu& m) { EXPECT_FALSE (m.keyPressed (juce::KeyPress ('a'))); },
          {} },
        { "close command",
          [] (EditablePopupMenu& m) { m.postCommandMessage (EditablePopupMenu::closeCommandId); }, -1 },
        { "other command",
          [] (EditablePopupMenu& m) { m.postCommandMessage (EditablePopupMenu::closeCommandId + 1); },
          {} },
        { "Escape in the editor", [] (EditablePopupMenu& m) { m.textEditorEscapeKeyPressed (m.getEditor()); },
          -1 },
        { "row clicked",
          [] (EditablePopupMenu& m)
          {
              // The row is chosen on mouse-up over its label, which closes the menu with the row's
              // index.
              auto& label = m.getItemComponent (1)->getLabel();
              label.mouseUp (test_support::mouseEventOn (label, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
          },
          1 },
        { "row clicked while deleting",
          [] (EditablePopupMenu& m)
          {
              // Entering delete mode directly makes the same mouse-up choose nothing.
              m.enterDeleteMode();
              auto& label = m.getItemComponent (1)->getLabel();
              label.mouseUp (test_support::mouseEventOn (label, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
          },
          {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        box.clear (juce::dontSendNotification);
        result.reset();
        open ({ 1, 2 }, 0);

        c.action (*menu);

        EXPECT_EQ (closes(), c.result.has_value());
        EXPECT_EQ (result, c.result);
        // Closing with -1 keeps the earlier selection 0, a chosen row becomes selected, and a menu
        // left open keeps 0.
        EXPECT_EQ (box.getSelectedItemIndex(), c.result.value_or (0) < 0 ? 0 : c.result.value_or (0));
        EXPECT_EQ (box.getNumItems(), 2);
        menu->exitModalState (-1);
        test_support::dispatchPendingMessages();
    }
}

TEST_F (EditablePopupMenuTest, TheSelectedRowIsScrolledFullyIntoView)
{
    // Ten rows cannot fit in a menu 100 high, so the selected row 8 is scrolled until it is fully
    // visible with its bottom on the view's bottom.
    open ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, 8, {}, 100);

    auto* row = menu->getItemComponent (8);
    ASSERT_NE (row, nullptr);
    const auto view = menu->getViewport().getViewArea();
    EXPECT_TRUE (view.contains (row->getBounds())) << view.toString() << " / " << row->getBounds().toString();
    EXPECT_EQ (view.getBottom(), row->getBottom());
}
} // namespace
