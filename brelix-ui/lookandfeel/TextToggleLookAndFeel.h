#pragma once

#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"

namespace brelix
{
/** Draws a toggle button as a style box, pressed in while on, with the text of its state. */
class TextToggleLookAndFeel : public StyledLookAndFeel
{
public:
    TextToggleLookAndFeel (juce::String onText, juce::String offText);

    /** The text colour: the button's own, at 30 % of its alpha when disabled. */
    static juce::Colour textColour (juce::Colour colour, bool enabled);

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

private:
    juce::String onText, offText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextToggleLookAndFeel)
};
} // namespace brelix
