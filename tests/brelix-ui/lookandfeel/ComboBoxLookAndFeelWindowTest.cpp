/*
 * Checks that the combo box look-and-feel opens its JUCE popup menu on the editor's roomier side,
 * and that it paints the box with square corners on the edge the menu joins. The fixture puts a
 * 300 by 400 editor on the desktop holding a four-item box bound to the look-and-feel. open()
 * shows the popup and pumps messages until the modal component named "menu" is showing. Each case
 * closes its popup and waits for the modal stack to empty, so the next case starts with no menu
 * open.
 */
#include "brelix-ui/lookandfeel/ComboBoxLookAndFeel.h"

#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
using brelix::ComboBoxLookAndFeel;

struct Editor : juce::AudioProcessorEditor
{
    // Adds nothing to the base class; it only gives the fixture an editor it can construct on the
    // processor.
    explicit Editor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
};

/** An editor window 400 high holding a combo box served by the look-and-feel, whose JUCE popup menu
    opens inside the editor. */
class ComboBoxLookAndFeelWindow : public testing::Test
{
protected:
    ComboBoxLookAndFeelWindow()
    {
        // The test colours go into the draw helpers before any painting, so sampled pixels can be
        // compared with the colours in looks.on.
        looks.applyTo (lf.getDrawHelpers());
        box.setLookAndFeel (&lf);
        for (int i = 1; i <= 4; ++i)
            box.addItem ("Item " + juce::String (i), i);
        box.setSelectedId (2, juce::dontSendNotification);

        // The expected layer bounds in the test are built from this 300 width and 400 height.
        editor.setBounds (100, 100, 300, 400);
        editor.addAndMakeVisible (box);
        editor.addToDesktop (0);
        editor.setVisible (true);
    }

    ~ComboBoxLookAndFeelWindow() override
    {
        // The popup is hidden and its messages are run while the editor and look-and-feel still
        // exist. The look-and-feel is detached last because lf, declared after box, is destroyed
        // before it.
        box.hidePopup();
        test_support::dispatchPendingMessages();
        editor.removeFromDesktop();
        box.setLookAndFeel (nullptr);
    }

    /** Opens the popup as a click would and waits for its menu window. */
    juce::Component* open()
    {
        box.showPopup();
        const auto shown = test_support::dispatchMessagesUntil (
            []
            {
                auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
                return modal != nullptr && modal->getName() == "menu" && modal->isShowing();
            });
        // This is null when the wait gives up, and the test turns that into a failed assertion.
        return shown ? juce::ModalComponentManager::getInstance()->getModalComponent (0) : nullptr;
    }

    const test_support::StyledLooks looks;
    juce::AudioProcessorGraph processor;
    Editor editor { processor };
    juce::ComboBox box;
    // Member order matters here: editor needs processor, and lf takes the box's address, so each
    // is declared after what it uses.
    ComboBoxLookAndFeel lf { &box };
};
} // namespace

TEST_F (ComboBoxLookAndFeelWindow, MenuOpensOnTheRoomierSideAndTheBoxSquaresTheJoinedEdge)
{
    const auto outline = looks.on.outlineHighlighted;
    const auto clear = juce::Colours::transparentBlack;

    struct Case
    {
        const char* name;
        int boxY;
        // This is compared against the look-and-feel's popupBelow and popupAbove constants. At y =
        // 40 the box leaves 336 px below and 40 above; at y = 340 it leaves 36 below and 340
        // above.
        bool direction;
    } cases[] {
        { "room below", 40, ComboBoxLookAndFeel::popupBelow },
        { "near the bottom", 340, ComboBoxLookAndFeel::popupAbove },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        box.setBounds (20, c.boxY, 160, 24);

        auto* menu = open();
        ASSERT_NE (menu, nullptr);
        EXPECT_TRUE (box.isPopupActive());
        EXPECT_EQ (lf.getPopupDirection(), c.direction);

        // The menu sits in a layer of the editor covering the chosen side, grown by the menu border.
        auto* layer = menu->getParentComponent();
        ASSERT_NE (layer, nullptr);
        EXPECT_EQ (layer->getParentComponent(), &editor);
        const auto border = lf.getPopupMenuBorderSize();
        // When the menu is below, the side runs from the box's bottom (40 + 24 = 64) to the
        // editor's bottom and is 336 high. When it is above, the side runs from the top down to
        // the box's bottom and is 364 high at y = 340.
        const auto side = c.direction == ComboBoxLookAndFeel::popupBelow
                              ? juce::Rectangle<int> (0, c.boxY + 24, 300, 400 - c.boxY - 24)
                              : juce::Rectangle<int> (0, 0, 300, c.boxY + 24);
        EXPECT_EQ (layer->getBounds(), side.expanded (border));

        const auto boxImage = test_support::paintToImage (box);
        const auto menuImage = test_support::paintToImage (*menu);
        test_support::saveSnapshot (boxImage, juce::String ("ComboBoxWindow_box_") + c.name);
        test_support::saveSnapshot (menuImage, juce::String ("ComboBoxWindow_menu_") + c.name);
        test_support::saveSnapshot (test_support::paintToImage (editor, 2.0f),
                                    juce::String ("ComboBoxWindow_editor_") + c.name);

        // The joined edge is the box's bottom row (23) when the menu is below and its top row when
        // it is above. Both end pixels of that row must carry the outline, while the free side's
        // corner stays nearly transparent, within tolerance 40.
        const auto joinedY = c.direction == ComboBoxLookAndFeel::popupBelow ? 23 : 0;
        const auto freeY = 23 - joinedY;
        EXPECT_TRUE (test_support::pixelNear (boxImage, 0, joinedY, outline));
        EXPECT_TRUE (test_support::pixelNear (boxImage, 159, joinedY, outline));
        EXPECT_TRUE (test_support::pixelNear (boxImage, 0, freeY, clear, 40));

        box.hidePopup();
        ASSERT_TRUE (test_support::dispatchMessagesUntil (
            [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    }
}
