/*
 * Paints one toggleable text row of a popup menu without the look-and-feel. Under the mouse it
 * draws a dark rounded fill. Its text colour follows the toggle state and brightens under hover.
 * While it has keyboard focus and is unticked, it draws a one-pixel frame. The constructor only
 * stores the font, the justification as flags, and the first and last flags that paint reads.
 */
#include "editor/Atoms/PopupMenuButton.h"

#include "brelix-ui/lookandfeel/ColourLookup.h"
#include "brelix-ui/animation/MouseOver.h"
#include "editor/Palette.h"

namespace Atoms
{
namespace
{
constexpr float cornerSize = 2.0f;
constexpr float hoverBrightening = 0.4f;
} // namespace

PopupMenuButton::PopupMenuButton (const juce::String& text, const juce::Font& fontToUse,
                                  juce::Justification justificationToUse, bool first, bool last)
    : juce::TextButton (text), font (fontToUse), justification (justificationToUse.getFlags()),
      isFirst (first), isLast (last)
{
}

void PopupMenuButton::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto hovered = brelix::isMouseOverComponent (*this);
    const auto ticked = getToggleState();

    if (hovered)
    {
        juce::Path fill;
        // Top corners are rounded only for the first row and bottom corners only for the last, so
        // middle rows fill square and the rows stack into one box.
        fill.addRoundedRectangle (0.0f, 0.0f, (float)bounds.getWidth(), (float)bounds.getHeight(), cornerSize,
                                  cornerSize, isFirst, isFirst, isLast, isLast);
        g.setColour (Palette::darkGrey);
        g.fillPath (fill);
    }

    auto textColour =
        ticked ? findColourWithFallbacks (this, { juce::TextButton::textColourOnId }, Palette::textGrey)
               : Palette::darkGrey;

    if (hovered)
        textColour = textColour.brighter (hoverBrightening);

    g.setColour (textColour);
    g.setFont (font);
    g.drawText (getButtonText(), bounds, juce::Justification (justification), false);

    if (hasKeyboardFocus (false) && ! ticked)
    {
        g.setColour (Palette::darkGrey);
        g.drawRect (bounds, 1);
    }
}
} // namespace Atoms
