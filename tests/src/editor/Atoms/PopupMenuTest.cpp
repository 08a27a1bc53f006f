/*
 * Tests the popup menu that Atoms::PopupMenu::show opens from an anchor. It parents itself to the
 * nearest Host ancestor or else the top-level component, covering it to catch clicks beside the
 * box. The box of rows hangs from the anchor's right edge, below it or above if the parent ends
 * too soon. Items with a function become buttons, the others labels. Escape, a click beside the
 * box, host deletion or a chosen row detach the menu and delete it once, deferred to the message
 * loop unless a row is chosen first. A component listener counts deletions.
 */
#include "editor/Atoms/PopupMenu.h"

#include "editor/EditorIdentifiers.h"
#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "src/editor/Atoms/AtomsTesting.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using atoms_testing::findMenu;
using atoms_testing::Host;
using Item = Atoms::PopupMenu::Item;

namespace
{
// Every row is 25 pixels high, so a box of n items is 25 * n high and row i starts 25 * i below
// its top.
constexpr int rowHeight = 25;

// Measures in text style 0, which the rows use, to predict the box's content width.
int textWidth (const juce::String& text)
{
    return (int)std::ceil (TextStyles::get()[0].getStringWidthFloat (text));
}

// Items list text, function, indent, ticked and enabled, in that order. This one has a do-nothing
// function and is enabled.
Item clickable (const juce::String& text, int indent = 0, bool ticked = false)
{
    return { text, [] {}, indent, ticked, true };
}

/** Counts how often a component is deleted. */
struct DeletionCounter : juce::ComponentListener
{
    // Counting every deletion lets a test tell a single deletion from none or a double one.
    void componentBeingDeleted (juce::Component&) override { ++count; }
    int count = 0;
};

class PopupMenuTest : public test_support::EditorLookAndFeelFixture
{
protected:
    /** A host of 400 x 300 with an opener at the given bounds inside a container that sits at
        (10, 20), so the anchor has to be converted into the host's coordinates. */
    void makeHost (juce::Rectangle<int> hostBounds, juce::Rectangle<int> anchorInHost)
    {
        // Each call builds a fresh host, so a loop case starts without a menu left by the last
        // one. For example, anchor (200, 40) puts the opener at (190, 20) inside the container.
        host = std::make_unique<Host>();
        host->setBounds (hostBounds);
        host->addAndMakeVisible (container);
        container.setBounds (10, 20, hostBounds.getWidth() - 10, hostBounds.getHeight() - 20);
        container.addAndMakeVisible (opener);
        opener.setBounds (anchorInHost - container.getPosition());
    }

    void TearDown() override
    {
        // An open menu closes with its host; let it go before the counter it reports to.
        host.reset();
        // Runs the deletion that a menu closed by the host's destruction has queued.
        test_support::dispatchPendingMessages();
    }

    Atoms::PopupMenu* open (const std::vector<Item>& items)
    {
        auto* menu = Atoms::PopupMenu::show (opener, items);
        // Listening on each opened menu makes deletions count it.
        menu->addComponentListener (&deletions);
        return menu;
    }

    juce::Component container, opener;
    std::unique_ptr<Host> host;
    DeletionCounter deletions;
};
} // namespace

TEST_F (PopupMenuTest, BoxHangsFromTheAnchorsRightEdgeBelowOrAboveIt)
{
    struct Case
    {
        const char* name;
        int hostHeight;
        juce::Rectangle<int> anchor;
        std::vector<Item> items;
        bool anchorWidth; // else the widest row's indent + text width
        int expectedY;
    };

    const juce::String longText ("A row much wider than its anchor");
    // Below the anchor the box starts at its bottom, 40 + 24 = 64. With the anchor at y 250, three
    // rows (75) would pass 300, so the box opens above at 250 - 75 = 175. With a host of 139, 64 +
    // 75 = 139 fits exactly and stays below. Four rows (100) from an anchor at y 30 in a host of
    // 100 open above at 30 - 100 = -70.
    const std::vector<Case> cases {
        { "narrow rows take the anchor's width",
          300,
          { 200, 40, 150, 24 },
          { clickable ("A"), clickable ("B") },
          true,
          64 },
        { "a wider row grows the box to the left",
          300,
          { 300, 40, 20, 24 },
          { clickable (longText) },
          false,
          64 },
        { "an indent counts into the width",
          300,
          { 300, 40, 20, 24 },
          { clickable ("A"), clickable (longText, 30) },
          false,
          64 },
        { "opens above when the host ends before the box",
          300,
          { 200, 250, 150, 24 },
          { clickable ("A"), clickable ("B"), clickable ("C") },
          true,
          175 },
        { "stays below when it ends exactly at the host's bottom",
          139,
          { 200, 40, 150, 24 },
          { clickable ("A"), clickable ("B"), clickable ("C") },
          true,
          64 },
        { "above may cross the host's top",
          100,
          { 200, 30, 150, 24 },
          { clickable ("A"), clickable ("B"), clickable ("C"), clickable ("D") },
          true,
          -70 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeHost ({ 0, 0, 400, c.hostHeight }, c.anchor);
        auto* menu = open (c.items);

        int contentWidth = 0;
        for (const auto& item : c.items)
            contentWidth = std::max (contentWidth, item.indent + textWidth (item.text));

        const auto width = c.anchorWidth ? c.anchor.getWidth() : contentWidth;
        const auto height = rowHeight * (int)c.items.size();
        const juce::Rectangle<int> expectedBox (c.anchor.getRight() - width, c.expectedY, width, height);
        // Guards each case: anchor width applies exactly when the widest indent plus text is
        // narrower than the anchor.
        ASSERT_EQ (c.anchorWidth, contentWidth < c.anchor.getWidth()) << "the case tests what it says";

        EXPECT_EQ (menu->getParentComponent(), host.get());
        EXPECT_EQ (menu->getBounds(), host->getLocalBounds())
            << "the menu covers the host to catch clicks beside it";
        EXPECT_EQ (menu->getBoxBounds(), expectedBox);

        for (int i = 0; i < menu->getNumChildComponents(); ++i)
        {
            const auto indent = c.items[(size_t)i].indent;
            // Rows stack from the box's top and are shifted right by their indent, narrowing by
            // the same amount so all end at the box's right edge.
            EXPECT_EQ (menu->getChildComponent (i)->getBounds(),
                       juce::Rectangle<int> (expectedBox.getX() + indent, expectedBox.getY() + rowHeight * i,
                                             width - indent, rowHeight))
                << "row " << i;
        }

        host.reset(); // the menu goes with the next delivery
        test_support::dispatchPendingMessages();
    }
}

TEST_F (PopupMenuTest, OpensInTheNearestMarkedAncestorElseInTheTopLevelComponent)
{
    juce::Component top, middle, opener;
    Host markedMiddle;
    top.setSize (300, 200);
    top.addAndMakeVisible (middle);
    middle.setBounds (20, 30, 200, 100);
    middle.addAndMakeVisible (opener);
    opener.setBounds (5, 6, 50, 10);

    // With no Host ancestor the menu goes into top, so the box's bottom-right is converted into
    // top's coordinates: (20 + 5 + 50, 30 + 6 + 10 + 25) = (75, 71).
    auto* menu = Atoms::PopupMenu::show (opener, { clickable ("A") });
    EXPECT_EQ (menu->getParentComponent(), &top);
    EXPECT_EQ (menu->getBoxBounds().getBottomRight(),
               juce::Point<int> (20 + 5 + 50, 30 + 6 + 10 + rowHeight));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    top.addAndMakeVisible (markedMiddle);
    markedMiddle.setBounds (middle.getBounds());
    markedMiddle.addAndMakeVisible (opener);
    // Moving the opener under a Host makes that the parent, and the corner becomes local to it:
    // (55, 41).
    menu = Atoms::PopupMenu::show (opener, { clickable ("A") });
    EXPECT_EQ (menu->getParentComponent(), &markedMiddle);
    EXPECT_EQ (menu->getBoxBounds().getBottomRight(), juce::Point<int> (5 + 50, 6 + 10 + rowHeight));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    // Runs the deferred deletions of both menus closed by Escape.
    test_support::dispatchPendingMessages();
}

TEST_F (PopupMenuTest, AnIndentedItemLeftAlignsEveryRowOtherwiseAllAreCentred)
{
    for (const auto indent : { 0, 12 })
    {
        SCOPED_TRACE (indent);
        makeHost ({ 0, 0, 400, 300 }, { 100, 10, 250, 20 });
        // Only the first item is indented, yet the label in the second row follows it: one indent
        // left-aligns every row.
        auto* menu = open ({ clickable ("Chosen", indent), { "Plain text", {}, 0, false, true } });

        auto* label = dynamic_cast<juce::Label*> (menu->getChildComponent (1));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getJustificationType(),
                   indent > 0 ? juce::Justification::centredLeft : juce::Justification::centred);

        auto& button = *menu->getChildComponent (0);
        const auto ink = test_support::inkBounds (test_support::paintToImage (button));
        ASSERT_FALSE (ink.isEmpty());

        // Left-aligned ink starts within 2 pixels of the button's edge; centred ink has its centre
        // within 2 pixels of the middle.
        if (indent > 0)
            EXPECT_LE (ink.getX(), 2);
        else
            EXPECT_NEAR (ink.getCentreX(), button.getWidth() / 2, 2);

        host.reset();
        test_support::dispatchPendingMessages();
    }
}

namespace
{
// The ways a test can close a menu, combined into sequences below.
enum class Trigger
{
    escape,
    clickBeside,
    hostDeleted,
    chooseRow
};

const char* nameOf (Trigger t)
{
    switch (t)
    {
        case Trigger::escape:
            return "Escape";
        case Trigger::clickBeside:
            return "click beside the box";
        case Trigger::hostDeleted:
            return "host deleted";
        case Trigger::chooseRow:
            return "row chosen";
    }
    // Reached only for a value outside the enumerators; it keeps the function returning on every
    // path.
    return "";
}
} // namespace

TEST_F (PopupMenuTest, EveryCloseTriggerAloneOrTwoBeforeDeliveryDeletesTheMenuOnce)
{
    // Single triggers, then pairs where a second trigger hits a menu already closing but not yet
    // deleted. The pairs include choosing a row after Escape or host deletion, which must not run
    // the row.
    const std::vector<std::vector<Trigger>> sequences {
        { Trigger::escape },
        { Trigger::clickBeside },
        { Trigger::hostDeleted },
        { Trigger::chooseRow },
        { Trigger::escape, Trigger::hostDeleted },
        { Trigger::clickBeside, Trigger::escape },
        { Trigger::hostDeleted, Trigger::clickBeside },
        { Trigger::escape, Trigger::chooseRow },
        { Trigger::hostDeleted, Trigger::chooseRow },
    };

    for (const auto& sequence : sequences)
    {
        juce::String name;
        for (auto t : sequence)
            name << nameOf (t) << ", ";
        SCOPED_TRACE (name);

        makeHost ({ 0, 0, 400, 300 }, { 200, 40, 150, 24 });
        deletions.count = 0;
        int runs = 0;
        bool menuAliveWhileRunning = false;
        // The pointer turns null when the menu is deleted. The row function captures it by
        // reference, so it must exist before open.
        juce::Component::SafePointer<Atoms::PopupMenu> menu;
        menu = open ({ { "Choose me",
                         [&]
                         {
                             ++runs;
                             menuAliveWhileRunning = menu != nullptr;
                         },
                         0, false, true } });
        auto* row = dynamic_cast<juce::Button*> (menu->getChildComponent (0));
        ASSERT_NE (row, nullptr);

        for (auto trigger : sequence)
        {
            switch (trigger)
            {
                case Trigger::escape:
                    EXPECT_TRUE (menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
                    break;
                case Trigger::clickBeside:
                    menu->mouseUp (test_support::mouseEventOn (*menu, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
                    break;
                case Trigger::hostDeleted:
                    host.reset();
                    break;
                case Trigger::chooseRow:
                    row->onClick(); // as the button's click handling calls it
                    break;
            }
        }

        const auto chosenFirst = sequence.front() == Trigger::chooseRow;
        // A chosen row deletes the menu at once. Every other trigger leaves it alive until pending
        // messages are dispatched.
        ASSERT_EQ (menu == nullptr, chosenFirst) << "only a chosen row deletes the menu before delivery";

        if (! chosenFirst)
        {
            EXPECT_EQ (deletions.count, 0) << "deletion waits for the message thread";
            // Detaching at once keeps a closing menu from drawing or taking clicks while its
            // deletion waits.
            EXPECT_EQ (menu->getParentComponent(), nullptr) << "a closing menu leaves its host at once";
            test_support::dispatchPendingMessages();
        }

        EXPECT_EQ (menu, nullptr);
        EXPECT_EQ (deletions.count, 1);
        EXPECT_EQ (runs, chosenFirst ? 1 : 0) << "a closing menu runs no row";
        EXPECT_EQ (menuAliveWhileRunning, chosenFirst) << "the row's function runs before the deletion";

        // A host-deleted trigger has already reset the host, leaving nothing to search.
        if (host != nullptr)
        {
            EXPECT_EQ (findMenu (*host), nullptr);
        }
    }
}

TEST_F (PopupMenuTest, ARowClickedThroughTheButtonRunsItsFunctionAndClosesTheMenu)
{
    makeHost ({ 0, 0, 400, 300 }, { 200, 40, 150, 24 });
    int runs = 0;
    juce::Component::SafePointer<Atoms::PopupMenu> menu =
        open ({ { "First", [&] { ++runs; }, 0, false, true }, { "Second", [] {}, 0, false, true } });

    // The real button path: triggerClick is delivered through the message loop, which also runs
    // the row and the deletion.
    dynamic_cast<juce::Button&> (*menu->getChildComponent (0)).triggerClick();
    test_support::dispatchPendingMessages();

    EXPECT_EQ (runs, 1);
    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (deletions.count, 1);
}

TEST_F (PopupMenuTest, DisabledItemsAndTextRowsCannotBeChosen)
{
    makeHost ({ 0, 0, 400, 300 }, { 200, 40, 150, 24 });
    int runs = 0;
    juce::Component::SafePointer<Atoms::PopupMenu> menu =
        open ({ { "Disabled", [&] { ++runs; }, 0, false, false }, { "Just text", {}, 0, false, true } });

    auto* disabled = dynamic_cast<juce::Button*> (menu->getChildComponent (0));
    ASSERT_NE (disabled, nullptr);
    EXPECT_FALSE (disabled->isEnabled());
    disabled->triggerClick();

    auto* text = menu->getChildComponent (1);
    EXPECT_EQ (dynamic_cast<juce::Button*> (text), nullptr) << "an item without function is no button";
    text->mouseUp (test_support::mouseEventOn (*text, { 5.0f, 5.0f }, { 5.0f, 5.0f }));

    test_support::dispatchPendingMessages();
    EXPECT_EQ (runs, 0);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (menu->getParentComponent(), host.get());

    const auto image = test_support::paintToImage (*host);
    const auto box = menu->getBoxBounds();
    // Disabled and text rows draw in the same dark grey as enabled rows, and light grey appears
    // nowhere in the box.
    EXPECT_TRUE (atoms_testing::anyPixelNear (image, box.withHeight (rowHeight), Palette::darkGrey))
        << "drawn like an enabled row";
    EXPECT_TRUE (atoms_testing::anyPixelNear (image, box.withTrimmedTop (rowHeight), Palette::darkGrey));
    EXPECT_FALSE (atoms_testing::anyPixelNear (image, box, Palette::textGrey));
}

TEST_F (PopupMenuTest, KeysWithModifiersAndOtherKeysAreSwallowedWithoutClosing)
{
    makeHost ({ 0, 0, 400, 300 }, { 200, 40, 150, 24 });
    juce::Component::SafePointer<Atoms::PopupMenu> menu =
        open ({ clickable ("A", 0, true), clickable ("B") });

    // Every key but an unmodified Escape is consumed without closing, including Escape held with
    // shift, ctrl or alt.
    const std::vector<juce::KeyPress> keys {
        juce::KeyPress ('a'),
        juce::KeyPress (juce::KeyPress::tabKey),
        juce::KeyPress (juce::KeyPress::returnKey),
        juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0),
        juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0),
        juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0),
        juce::KeyPress (juce::KeyPress::downKey),
        juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0),
    };

    for (const auto& key : keys)
        EXPECT_TRUE (menu->keyPressed (key)) << key.getTextDescription();

    test_support::dispatchPendingMessages();
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (menu->getParentComponent(), host.get());
    EXPECT_EQ (deletions.count, 0);
}

TEST_F (PopupMenuTest, FocusStartsOnTheTickedRowAndWrapsBothWays)
{
    makeHost ({ 0, 0, 400, 300 }, { 200, 40, 150, 24 });
    // The middle item is a text row, yet it takes focus like the buttons, so keyboard travel
    // passes through it.
    auto* menu = open ({ clickable ("A"), { "text", {}, 0, false, true }, clickable ("C", 0, true) });
    auto* first = menu->getChildComponent (0);
    auto* middle = menu->getChildComponent (1);
    auto* last = menu->getChildComponent (2);

    for (auto* row : { first, middle, last })
        EXPECT_TRUE (row->getWantsKeyboardFocus());

    EXPECT_EQ (last->getComponentID(), EditorIdentifiers::popupItemInitialSelected.toString());
    // The text row carries an indent property, here 0.
    EXPECT_EQ ((int)middle->getProperties()[EditorIdentifiers::popupItemIndent], 0);

    auto traverser = menu->createKeyboardFocusTraverser();
    // Focus starts on the ticked row. Next from the last and previous from the first wrap around
    // the menu.
    EXPECT_EQ (traverser->getDefaultComponent (menu), last);
    EXPECT_EQ (traverser->getNextComponent (first), middle);
    EXPECT_EQ (traverser->getNextComponent (last), first);
    EXPECT_EQ (traverser->getPreviousComponent (first), last);
    EXPECT_EQ (traverser->getPreviousComponent (middle), first);

    juce::Component orphan;
    // A component not in the menu is returned unchanged in both directions.
    EXPECT_EQ (traverser->getNextComponent (&orphan), &orphan);
    EXPECT_EQ (traverser->getPreviousComponent (&orphan), &orphan);

    // Escape closes the first menu before a second opens on the same host.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    auto* unticked = open ({ clickable ("A"), clickable ("B") });
    // With no ticked row there is no default focus.
    EXPECT_EQ (unticked->createKeyboardFocusTraverser()->getDefaultComponent (unticked), nullptr);
    unticked->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    test_support::dispatchPendingMessages();
}

TEST_F (PopupMenuTest, PaintsADarkBoxWithTheTickedRowLightAndTheRestGrey)
{
    makeHost ({ 0, 0, 300, 200 }, { 150, 20, 120, 24 });
    auto* menu = open (
        { clickable ("Noise"), clickable ("Sidechain", 0, true), { "Plain text", {}, 0, false, true } });
    const auto box = menu->getBoxBounds();
    // Read from the ticked row itself, so the check follows whatever on-colour the look and feel
    // gives it.
    const auto tickedColour = menu->getChildComponent (1)->findColour (juce::TextButton::textColourOnId);

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = test_support::paintToImage (*host, scale);
        atoms_testing::saveOnBackdrop (image, "PopupMenu_open_x" + juce::String ((int)scale));
        // Converts a rectangle in component units to image pixels at this scale, for example
        // doubling it at 2x.
        const auto px = [scale] (juce::Rectangle<int> r) { return (r.toFloat() * scale).toNearestInt(); };

        // Three units inside the box's left edge at mid-height, clear of any text, the pixel shows
        // the box's fill colour.
        EXPECT_TRUE (test_support::pixelNear (image, juce::roundToInt ((float)(box.getX() + 3) * scale),
                                              juce::roundToInt ((float)box.getCentreY() * scale),
                                              juce::Colour (0xff202224)));
        EXPECT_TRUE (test_support::pixelNear (image, 5, 5, juce::Colours::transparentBlack))
            << "beside the box";

        const auto row = [&] (int i)
        { return px (box.withY (box.getY() + rowHeight * i).withHeight (rowHeight)); };
        EXPECT_TRUE (atoms_testing::anyPixelNear (image, row (0), Palette::darkGrey));
        EXPECT_FALSE (atoms_testing::anyPixelNear (image, row (0), tickedColour));
        EXPECT_TRUE (atoms_testing::anyPixelNear (image, row (1), tickedColour));
        EXPECT_TRUE (atoms_testing::anyPixelNear (image, row (2), Palette::darkGrey));
    }
}
