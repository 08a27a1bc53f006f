#pragma once

#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"

namespace brelix
{
/** Draws a button as a style box filled with the button's own colour, or, with keepStyleFill, with
    the style's. */
class ColourButtonLookAndFeel : public StyledLookAndFeel
{
public:
    explicit ColourButtonLookAndFeel (bool keepStyleFill = false);

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;

private:
    bool keepStyleFill;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourButtonLookAndFeel)
};
} // namespace brelix
