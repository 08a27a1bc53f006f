/*
 * Drives an EditableComboBox inside a real desktop window and pumps the message loop until its
 * popup appears or disappears. The fixture places a 300 x 300 window at (100, 100) with the box at
 * (20, 20) and a text editor lower down. It fills five items with the second selected, and sends
 * synthesized mouse events through the window's peer. The tests check where the popup lands, that
 * each way of dismissing it leaves the selection at index 1, that a click on the box closes the
 * popup rather than reopening it, and that a repeated or orphaned open request is harmless.
 */
#include "brelix-ui/layout/EditableComboBox.h"

#include "brelix-ui/layout/EditablePopupMenu.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::EditableComboBox;

struct OpeningListener : EditableComboBox::Listener
{
    // Records the item count at the moment the popup is announced; -1 means the callback never
    // ran.
    void comboBoxPopupAboutToShow (EditableComboBox& box) override { itemsWhenOpened = box.getNumItems(); }
    int itemsWhenOpened = -1;
};

/** A window holding a combo box (24 high, five items, the second selected) and a focusable
    neighbour. */
class EditableComboBoxWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        window.setBounds (100, 100, 300, 300);
        box.setBounds (20, 20, 160, 24);
        neighbour.setBounds (20, 250, 100, 24);
        window.addAndMakeVisible (box);
        window.addAndMakeVisible (neighbour);
        for (int i = 1; i <= 5; ++i)
            box.addItem ("Item " + juce::String (i), i);
        box.setSelectedItemIndex (1, juce::dontSendNotification);
        box.addListener (&listener);
        // Only a component on the desktop has a peer, and clickWindow injects its events through
        // that peer.
        window.addToDesktop (0);
        window.setVisible (true);
        peer = window.getPeer();
    }

    void TearDown() override
    {
        box.removeListener (&listener);
        // A popup left open by a failed assertion is dismissed, and the dispatch then lets its
        // closing callback run while the box still exists.
        if (auto* menu = box.getPopup())
            menu->exitModalState (-1);
        test_support::dispatchPendingMessages();
    }

    void clickWindow (juce::Point<float> position)
    {
        const auto now = juce::Time::currentTimeMillis();
        // A left-button press followed by a release at the same point and time forms one click,
        // with positions relative to the window.
        for (const auto mods :
             { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, now);
    }

    bool opens()
    {
        // The popup appears and disappears asynchronously, so both checks pump messages until the
        // state changes or the wait runs out.
        return test_support::dispatchMessagesUntil ([this] { return box.getPopup() != nullptr; });
    }

    bool closes()
    {
        return test_support::dispatchMessagesUntil ([this] { return box.getPopup() == nullptr; });
    }

    juce::Component window;
    EditableComboBox box;
    juce::TextEditor neighbour;
    OpeningListener listener;
    juce::ComponentPeer* peer = nullptr;
};

TEST_F (EditableComboBoxWindow, PopupSitsBelowTheBoxWithItsHeight)
{
    const struct
    {
        int popupHeight;
        int expected;
    } cases[] = {
        { 200, 176 }, // the box's 24 included
        { -1, 136 },  // five items of 22, the buttons' 21 and the list's margins
    };

    for (const auto& c : cases)
    {
        // A height of 200 includes the box's 24, which leaves 176 for the popup. With -1 the popup
        // sizes itself: 5 rows of 22 plus 21 for the buttons is 131, and the margins bring it to
        // 136.
        box.setPopupHeight (c.popupHeight);
        box.showPopup();
        ASSERT_TRUE (opens());

        auto& menu = *box.getPopup();
        EXPECT_EQ (listener.itemsWhenOpened, 5);
        EXPECT_TRUE (menu.isOnDesktop());
        EXPECT_TRUE (menu.isCurrentlyModal (false));
        EXPECT_EQ (menu.getItemHeight(), 22);
        // The popup sits just below the box on screen: x is 100 + 20 = 120 and y is 100 + 20 + 24
        // = 144, with the box's width of 160.
        EXPECT_EQ (menu.getScreenBounds(), juce::Rectangle<int> (120, 144, 160, c.expected));

        // The list and the buttons share the height.
        EXPECT_EQ (menu.getAddButton().getScreenBounds().getBottom(), 144 + c.expected);
        // The add button keeps its 21 height in both cases, so any extra height goes to the list.
        EXPECT_EQ (menu.getAddButton().getHeight(), 21);

        test_support::saveSnapshot (test_support::paintToImage (menu),
                                    "EditableComboBox_popup_" + juce::String (c.expected));
        test_support::saveSnapshot (test_support::paintToImage (menu, 2.0f),
                                    "EditableComboBox_popup_" + juce::String (c.expected) + "@2");

        // Closing before the next case lets showPopup build a fresh popup with the new height.
        menu.exitModalState (-1);
        ASSERT_TRUE (closes());
    }
}

TEST_F (EditableComboBoxWindow, EscapeAClickOutsideAndFocusElsewhereCloseWithoutChoosing)
{
    const struct
    {
        const char* what;
        std::function<void()> action;
    } cases[] = {
        { "Escape", [this]
          { box.getPopup()->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey)); } },
        { "click outside",
          [this] {
              // (250, 20) is inside the window but right of the box, which ends at x = 180.
              clickWindow ({ 250.0f, 20.0f });
          } },
        { "focus elsewhere", [this] { neighbour.grabKeyboardFocus(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        box.showPopup();
        ASSERT_TRUE (opens());

        c.action();

        ASSERT_TRUE (closes());
        EXPECT_EQ (box.getSelectedItemIndex(), 1);
    }
}

TEST_F (EditableComboBoxWindow, ClickOnTheBoxClosesWithoutReopening)
{
    // (60, 30) is inside the box, which spans 20 to 180 across and 20 to 44 down.
    const juce::Point<float> onBox (60.0f, 30.0f);
    clickWindow (onBox);
    ASSERT_TRUE (opens());

    clickWindow (onBox);
    ASSERT_TRUE (closes());

    // Pumping messages for a further while proves that the second click did not lead to a new
    // popup after the first one closed.
    EXPECT_FALSE (test_support::dispatchMessagesUntil ([this] { return box.getPopup() != nullptr; }, 300));
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
}

TEST_F (EditableComboBoxWindow, TwoRequestsInARowOpenOneMenuAndChooseNothing)
{
    box.showPopup();
    box.showPopup();
    ASSERT_TRUE (opens());
    test_support::dispatchPendingMessages();

    // A single modal component shows that the second showPopup did not stack another menu.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    ASSERT_NE (box.getPopup(), nullptr);
    EXPECT_TRUE (box.getPopup()->isCurrentlyModal());
    EXPECT_EQ (box.getSelectedItemIndex(), 1);
}

TEST_F (EditableComboBoxWindow, PopupOfADeletedBoxDoesNothing)
{
    auto doomed = std::make_unique<EditableComboBox>();
    window.addAndMakeVisible (*doomed);
    doomed->setBounds (20, 100, 100, 24);
    doomed->showPopup();
    // The box is destroyed while its open request is still pending; no modal component may appear
    // afterwards.
    doomed.reset();

    EXPECT_FALSE (test_support::dispatchMessagesUntil (
        [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }, 200));
}
} // namespace
