/*
 * Checks keyboard focus and key handling in the combo box's popup menu inside a real desktop
 * window. SetUp puts the host on the desktop with a five-item box and waits until the host's peer
 * holds the keyboard focus. Key presses are then sent through that peer, so they reach whichever
 * component has the focus, as typed keys would. openMenu opens the menu with a click on the box
 * and finds it under the host. focusedRow reports which row has the focus, and TearDown closes any
 * menu still open before draining messages.
 */
#include "editor/Atoms/PopupMenu.h"

#include "editor/Atoms/ComboBox.h"
#include "editor/Palette.h"
#include "src/editor/Atoms/AtomsTesting.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

using atoms_testing::findMenu;

namespace
{
/** A host on the desktop holding a preset box, with the keyboard focus in its window. */
class PopupMenuWindowTest : public test_support::EditorLookAndFeelFixture
{
protected:
    void SetUp() override
    {
        host.setBounds (100, 100, 500, 400);
        // Adding the host to the desktop gives it a peer; without it getPeer returns null and
        // SetUp stops at the assertion below.
        host.addToDesktop (0);
        host.setVisible (true);
        host.addAndMakeVisible (box);
        box.setBounds (250, 20, 200, 30);

        // Five rows, indices 0 to 4; the wrapping checks rely on 4 being the last row.
        for (const auto* name : { "Default", "Robot", "Whisper", "Giant", "Radio" })
            box.addItem (name);

        peer = host.getPeer();
        ASSERT_NE (peer, nullptr);
        // Focus arrives through the message loop, so the grab is retried while messages are
        // dispatched until the peer reports focus; if it never does, SetUp fails.
        ASSERT_TRUE (test_support::dispatchMessagesUntil (
            [this]
            {
                peer->grabFocus();
                return peer->isFocused();
            }));
    }

    void TearDown() override
    {
        // A mouse-up on a menu closes it, as the third test shows, and the loop repeats while
        // findMenu still finds one, so no menu outlives the test.
        while (auto* menu = findMenu (host))
            menu->mouseUp (test_support::mouseEventOn (*menu, { 1.0f, 1.0f }, { 1.0f, 1.0f }));

        // Lets deferred deletions of closed menus run while the host and box still exist.
        test_support::dispatchPendingMessages();
    }

    Atoms::PopupMenu& openMenu()
    {
        // A mouse-up inside the box is what opens its menu. EXPECT is used here because gtest's
        // fatal assertions only compile in functions returning void.
        box.mouseUp (test_support::mouseEventOn (box, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
        auto* menu = findMenu (host);
        EXPECT_NE (menu, nullptr);
        return *menu;
    }

    // Goes through the peer rather than the menu, so the press lands on the focused component, or
    // on no row at all when another component holds the focus.
    void press (int keyCode) { peer->handleKeyPress (juce::KeyPress (keyCode)); }

    // Rows are the menu's child components in item order, so the index returned is the item index;
    // -1 means no row has the focus.
    int focusedRow (const Atoms::PopupMenu& menu) const
    {
        for (int i = 0; i < menu.getNumChildComponents(); ++i)
            if (menu.getChildComponent (i)->hasKeyboardFocus (false))
                return i;

        return -1;
    }

    atoms_testing::Host host;
    Atoms::ComboBox box;
    juce::ComponentPeer* peer = nullptr;
};
} // namespace

TEST_F (PopupMenuWindowTest, TheTickedRowTakesTheFocusArrowsWrapAndEscapeCloses)
{
    box.setSelectedIndex (3);
    // The SafePointer turns null once the menu is deleted, which lets the test check the deletion
    // after Escape without a dangling pointer.
    juce::Component::SafePointer<Atoms::PopupMenu> menu (&openMenu());
    EXPECT_EQ (focusedRow (*menu), 3);

    press (juce::KeyPress::downKey);
    EXPECT_EQ (focusedRow (*menu), 4);
    // Right moves like down and left like up, so 4 wraps to 0 here and 0 wraps back to 4 below.
    press (juce::KeyPress::rightKey);
    EXPECT_EQ (focusedRow (*menu), 0) << "down from the last row wraps to the first";
    press (juce::KeyPress::upKey);
    EXPECT_EQ (focusedRow (*menu), 4) << "up from the first row wraps to the last";
    press (juce::KeyPress::leftKey);
    EXPECT_EQ (focusedRow (*menu), 3);

    press (juce::KeyPress::escapeKey);
    // Escape detaches the menu at once, but it is deleted only when pending messages run.
    EXPECT_EQ (menu->getParentComponent(), nullptr);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (box.getSelectedIndex(), std::optional<size_t> (3)) << "Escape chooses nothing";
}

TEST_F (PopupMenuWindowTest, ReturnChoosesTheFocusedRow)
{
    box.setSelectedIndex (1);
    openMenu();
    // The ticked row 1 starts with the focus, down moves it to row 2, and Return picks row 2.
    press (juce::KeyPress::downKey);
    press (juce::KeyPress::returnKey);
    test_support::dispatchPendingMessages();

    EXPECT_EQ (box.getSelectedIndex(), std::optional<size_t> (2));
    EXPECT_EQ (findMenu (host), nullptr);
}

TEST_F (PopupMenuWindowTest, WithoutATickedRowNoRowHasTheFocusAndOnlyAClickCloses)
{
    // As in the editor: a header at the host's top-left holds buttons, which want the focus, and
    // comes before the menu (also at the top-left) in the host's focus order.
    juce::Component header;
    juce::TextButton help ("?");
    // Inserted at index 0, so the header comes before the box and its menu in the host's child
    // order, which sets the focus order.
    host.addAndMakeVisible (header, 0);
    header.setBounds (0, 0, 500, 60);
    header.addAndMakeVisible (help);
    help.setBounds (10, 10, 30, 30);

    auto& menu = openMenu();
    EXPECT_EQ (focusedRow (menu), -1);
    EXPECT_TRUE (help.hasKeyboardFocus (false)) << "the host passed the focus on";

    // These keys reach the help button, not the menu, so the menu stays open.
    press (juce::KeyPress::downKey);
    press (juce::KeyPress::escapeKey);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (focusedRow (menu), -1);
    ASSERT_EQ (findMenu (host), &menu) << "keys do not reach a menu none of whose rows has the focus";

    menu.mouseUp (test_support::mouseEventOn (menu, { 1.0f, 1.0f }, { 1.0f, 1.0f }));
    test_support::dispatchPendingMessages();
    EXPECT_EQ (findMenu (host), nullptr);
}

TEST_F (PopupMenuWindowTest, OnlyAFocusedRowThatIsNotTickedIsOutlined)
{
    box.setSelectedIndex (1);
    auto& menu = openMenu();
    auto& ticked = *menu.getChildComponent (1);
    auto& next = *menu.getChildComponent (2);
    ASSERT_TRUE (ticked.hasKeyboardFocus (false));

    // Paints the row on its own and samples its leftmost pixel at half its height; dark grey there
    // means the focus outline is drawn.
    const auto outlined = [] (juce::Component& row)
    {
        return test_support::pixelNear (test_support::paintToImage (row), 0, row.getHeight() / 2,
                                        Palette::darkGrey);
    };

    EXPECT_FALSE (outlined (ticked)) << "the ticked row is marked by its colour instead";
    EXPECT_FALSE (outlined (next));

    press (juce::KeyPress::downKey);
    EXPECT_TRUE (outlined (next));
    EXPECT_FALSE (outlined (ticked));

    // Row 3 is hovered while row 2 has the focus. The snapshots at scales 1 and 2 record both
    // states and assert nothing.
    test_support::ScopedMouseOver mouse;
    mouse.moveTo (menu.getChildComponent (3));
    for (const auto scale : { 1.0f, 2.0f })
        atoms_testing::saveOnBackdrop (test_support::paintToImage (host, scale),
                                       "PopupMenu_focus_and_hover_x" + juce::String ((int)scale));
}
