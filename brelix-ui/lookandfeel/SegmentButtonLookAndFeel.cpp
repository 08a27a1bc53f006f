/*
 * Draws each button of a joined row as a style box and adds one image on the row's end button.
 * chooseImage reads the button's connected-edge flags to pick that image, and drawButtonBackground
 * draws it over the box in the outline colour of the button's current state. Both images are taken
 * by value at construction and never change afterwards.
 */
#include "brelix-ui/lookandfeel/SegmentButtonLookAndFeel.h"

namespace brelix
{
SegmentButtonLookAndFeel::SegmentButtonLookAndFeel (juce::Image left, juce::Image right)
    : leftImage (std::move (left)), rightImage (std::move (right))
{
}

// Right is tested first, so a lone button with no flags gets the right image. ConnectedOnRight
// alone gives the left image, and both flags (a middle segment) give none.
SegmentButtonLookAndFeel::ImageChoice SegmentButtonLookAndFeel::chooseImage (int connectedEdgeFlags)
{
    if ((connectedEdgeFlags & juce::Button::ConnectedOnRight) == 0)
        return ImageChoice::right;

    if ((connectedEdgeFlags & juce::Button::ConnectedOnLeft) == 0)
        return ImageChoice::left;

    return ImageChoice::none;
}

void SegmentButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                     const juce::Colour&, bool isMouseOverButton, bool)
{
    const auto toggled = button.getToggleState();
    const auto enabled = button.isEnabled();
    const auto flags = button.getConnectedEdgeFlags();
    // The pressed look comes only from the toggle state; the isButtonDown argument is ignored.
    drawStyleBox (g, button.getLocalBounds().toFloat(), toggled, isMouseOverButton, enabled, flags);

    const auto choice = chooseImage (flags);

    if (choice == ImageChoice::none)
        return;

    // Uses the same toggled, hover and enabled state as the box beneath, so the image matches the
    // outline around it.
    g.setColour (getDrawHelpers().getOutlineColour (toggled, isMouseOverButton, enabled));
    // Below the one-pixel top edge, so the image centres on the face rather than the outline.
    const juce::Rectangle<float> face (0.0f, 1.0f, (float)button.getWidth(),
                                       (float)juce::jmax (button.getHeight() - 1, 0));
    DrawHelpers::drawImageCentred (g, choice == ImageChoice::right ? rightImage : leftImage, face);
}
} // namespace brelix
