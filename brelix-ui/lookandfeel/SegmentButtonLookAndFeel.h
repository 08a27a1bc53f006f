#pragma once

#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"

namespace brelix
{
/** Draws the buttons of a segmented row as style boxes joined on their connected edges, with an
    image in the outline colour on the row's right end (else on its left end). */
class SegmentButtonLookAndFeel : public StyledLookAndFeel
{
public:
    SegmentButtonLookAndFeel (juce::Image leftImage, juce::Image rightImage);

    enum class ImageChoice
    {
        none,
        left,
        right
    };

    /** The right image unless the button is connected on its right, else the left image unless it
        is connected on its left, else none. */
    static ImageChoice chooseImage (int connectedEdgeFlags);

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;

private:
    juce::Image leftImage, rightImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentButtonLookAndFeel)
};
} // namespace brelix
