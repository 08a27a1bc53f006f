/*
 * Draws a toggle button as a style box that shows its on state as pressed in, then writes onText
 * or offText centred over it. The text uses the button's text colour, faded through textColour
 * when the button is disabled. Both strings are fixed at construction.
 */
#include "brelix-ui/lookandfeel/TextToggleLookAndFeel.h"

namespace brelix
{
TextToggleLookAndFeel::TextToggleLookAndFeel (juce::String on, juce::String off)
    : onText (std::move (on)), offText (std::move (off))
{
}

juce::Colour TextToggleLookAndFeel::textColour (juce::Colour colour, bool enabled)
{
    // Disabled text keeps its hue but fades well into the background.
    constexpr float disabledAlpha = 0.3f;
    // With full alpha 255, disabled text gets 76.5, which rounds to 77.
    return enabled
               ? colour
               : colour.withAlpha ((juce::uint8)juce::roundToInt ((float)colour.getAlpha() * disabledAlpha));
}

void TextToggleLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const auto on = button.getToggleState();
    const auto enabled = button.isEnabled();
    // Flags 0 keep the box rounded on every edge.
    drawStyleBox (g, button.getLocalBounds().toFloat(), on, shouldDrawButtonAsHighlighted, enabled, 0);

    // When only one text is empty, that state simply draws an empty string.
    if (onText.isEmpty() && offText.isEmpty())
        return;

    g.setColour (textColour (button.findColour (juce::ToggleButton::textColourId), enabled));
    // Limited to one line, so drawFittedText may shrink or squash long text to fit the bounds.
    g.drawFittedText (on ? onText : offText, button.getLocalBounds(), juce::Justification::centred, 1);
}
} // namespace brelix
