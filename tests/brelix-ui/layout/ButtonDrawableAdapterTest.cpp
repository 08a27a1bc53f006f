/*
 * Checks that EditablePopupMenu::setButtonImage gives a DrawableButton a face that is drawn by the
 * look-and-feel's override when the parent carries one, and by a built-in default drawing
 * otherwise. It also checks that the drawable it installs follows the button's size. The first
 * test paints each case into an image and samples the centre, and for the default faces also a
 * corner. The second reads the drawable's bounds before and after resizes, and on a copy.
 */
#include "brelix-ui/layout/ButtonDrawableAdapter.h"

#include "brelix-ui/layout/EditablePopupMenu.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
using brelix::EditableComboBox;

/** A look-and-feel with its own, green, add-button face. */
struct FacesLookAndFeel : juce::LookAndFeel_V4, EditableComboBox::LookAndFeelMethods
{
    // Filling the whole button makes the centre sample green only when this override is used,
    // which tells it apart from every default face.
    void drawAddButton (juce::Graphics& g, juce::Button&) override { g.fillAll (juce::Colours::green); }
};

// Only drawAddButton is overridden, so the delete-button case with faces still expects its default
// centre colour; the toggled add case shows that the default face depends on the toggle state.
TEST (ButtonDrawableAdapter, DrawsThroughTheLookAndFeelsFacesElseTheDefaults)
{
    FacesLookAndFeel faces;
    const struct
    {
        brelix::ButtonDrawableAdapter::Face face;
        bool withFaces;
        bool toggled;
        juce::Colour centre;
    } cases[] = {
        { &EditableComboBox::LookAndFeelMethods::drawAddButton, true, false, juce::Colours::green },
        { &EditableComboBox::LookAndFeelMethods::drawAddButton, false, false, juce::Colour (0xff808080) },
        { &EditableComboBox::LookAndFeelMethods::drawAddButton, false, true, juce::Colour (0xff0000ff) },
        { &EditableComboBox::LookAndFeelMethods::drawDeleteButton, true, true, juce::Colour (0xffff0000) },
        { &EditableComboBox::LookAndFeelMethods::drawDeleteButton, false, false, juce::Colour (0xff808080) },
        { &EditableComboBox::LookAndFeelMethods::drawItemDeleteButton, false, false,
          juce::Colour (0xffff0000) },
    };

    for (const auto& c : cases)
    {
        juce::Component parent;
        // The look-and-feel goes on the parent, not the button, so the face is found through the
        // look-and-feel the button inherits.
        if (c.withFaces)
            parent.setLookAndFeel (&faces);

        juce::DrawableButton button ("face", juce::DrawableButton::ImageRaw);
        parent.addAndMakeVisible (button);
        brelix::EditablePopupMenu::setButtonImage (button, c.face);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setBounds (0, 0, 20, 20);

        const auto image = test_support::paintToImage (button);
        EXPECT_TRUE (test_support::pixelNear (image, 10, 10, c.centre));
        // The default faces are ellipses: the corners stay clear.
        if (! c.withFaces)
        {
            EXPECT_TRUE (test_support::pixelNear (image, 1, 1, juce::Colours::transparentBlack));
        }

        parent.setLookAndFeel (nullptr);
    }
}

TEST (ButtonDrawableAdapter, KeepsTheButtonsSize)
{
    juce::DrawableButton button ("face", juce::DrawableButton::ImageRaw);
    brelix::EditablePopupMenu::setButtonImage (button, &EditableComboBox::LookAndFeelMethods::drawAddButton);

    auto* image = button.getCurrentImage();
    ASSERT_NE (image, nullptr);
    // Before any layout the drawable's bounds are the unit square. The loop shows setBounds
    // stretching both the drawable component and its drawable bounds to the button's local area;
    // for example, 40 x 30 gives (0, 0, 40, 30).
    EXPECT_EQ (image->getDrawableBounds(), juce::Rectangle<float> (0, 0, 1, 1));

    for (const auto size : { juce::Rectangle<int> (0, 0, 40, 30), juce::Rectangle<int> (5, 5, 16, 16) })
    {
        button.setBounds (size);
        EXPECT_EQ (image->getBounds(), button.getLocalBounds());
        EXPECT_EQ (image->getDrawableBounds(), button.getLocalBounds().toFloat());
    }

    const auto copy = image->createCopy();
    EXPECT_EQ (copy->getDrawableBounds(), button.getLocalBounds().toFloat());
    // A copy keeps the last size but reports an empty outline path.
    EXPECT_TRUE (copy->getOutlineAsPath().isEmpty());
}
} // namespace
