/*
 * Draws a button as a style box from the draw helpers, with the button's own colour as the fill of
 * both the on and off looks unless the style's own fill is kept.
 */
#include "brelix-ui/lookandfeel/ColourButtonLookAndFeel.h"

namespace brelix
{
ColourButtonLookAndFeel::ColourButtonLookAndFeel (bool keep) : keepStyleFill (keep) {}

void ColourButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                    const juce::Colour& backgroundColour,
                                                    bool isMouseOverButton, bool)
{
    auto& helpers = getDrawHelpers();
    const DrawHelpers::ScopedConfiguration style (helpers);

    if (! keepStyleFill)
    {
        // Both the on and off looks are changed, so the fill is the button's colour whatever its
        // toggle state.
        for (const auto on : { true, false })
        {
            auto look = helpers.getLook (on);
            look.background = backgroundColour;
            helpers.setLook (on, look);
        }
    }

    drawStyleBox (g, button.getLocalBounds().toFloat(), button.getToggleState(), isMouseOverButton,
                  button.isEnabled(), button.getConnectedEdgeFlags());
}
} // namespace brelix
