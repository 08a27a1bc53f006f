/*
 * Implements an on/off button that stores its two texts as component properties and hands every
 * paint to a replaceable function pointer, paintDefault unless changed, which reads only the
 * toggle state.
 */
#include "brelix-ui/widgets/ToggleButton.h"

#include "brelix-ui/lookandfeel/StyleIdentifiers.h"

namespace brelix::Components
{
ToggleButton::ToggleButton (const juce::String& onText, const juce::String& offText) : juce::Button (onText)
{
    setClickingTogglesState (true);
    setTexts (onText, offText);
}

void ToggleButton::setTexts (const juce::String& onText, const juce::String& offText)
{
    getProperties().set (brx::OnTextId, onText);
    getProperties().set (brx::OffTextId, offText);
}

void ToggleButton::paintDefault (juce::Graphics& g, juce::Button& button)
{
    const auto bounds = button.getLocalBounds().toFloat();

    g.setColour (juce::Colour (0x4cffffff));
    g.fillRect (bounds);

    if (button.getToggleState())
    {
        g.setColour (juce::Colour (0xffd49200));
        // Three quarters of each side, centred: a 40 x 20 button gets a 30 x 15 square.
        g.fillRect (bounds.withSizeKeepingCentre (bounds.getWidth() * 0.75f, bounds.getHeight() * 0.75f));
    }
}

// The hover and pressed flags are not passed on to the painter.
void ToggleButton::paintButton (juce::Graphics& g, bool, bool)
{
    paintFunction (g, *this);
}
} // namespace brelix::Components
