/*
 * Shared styling helpers: label setup with a font and colour fallback, hover colours derived from
 * brightness, icon-button colouring, dimming of inactive colours, and a stroked power-icon
 * drawable. Both styleLabel overloads end in one call to brelix::setupLabel; the second only fills
 * in the default colour. setIconButtonColours reads the toggle state when it is called, so its
 * hover colours follow later toggles only if it is called again.
 */
#include "editor/Styling.h"

#include "brelix-ui/widgets/LabelFunctions.h"
#include "editor/Palette.h"
#include "editor/TextStyles.h"

void styleLabel (juce::Label& label, juce::Colour colour, const std::optional<juce::Font>& font)
{
    // Without a font, text style 0 (Nunito Sans, 18) is used.
    brelix::setupLabel (label, font.value_or (TextStyles::get()[0]), colour);
}

void styleLabel (juce::Label& label, const std::optional<juce::Font>& font,
                 const std::optional<juce::Colour>& colour)
{
    styleLabel (label, colour.value_or (Palette::iconGrey), font);
}

juce::Colour adjustBrightnessForState (juce::Colour colour, bool state)
{
    // For example, a colour with brightness 0.5 becomes 0.4 when the flag is set and 0.6
    // otherwise.
    return colour.withMultipliedBrightness (state ? 0.8f : 1.2f);
}

void setIconButtonColours (brelix::IconButton& button, juce::Colour onColour, juce::Colour offColour)
{
    const bool on = button.getToggleState();
    button.setColour (brelix::IconButton::iconOnColourId, onColour);
    button.setColour (brelix::IconButton::iconColourId, offColour);
    // Both hover colours use the same current toggle state, so an on button's hover colours are
    // both darker and an off button's are both brighter.
    button.setColour (brelix::IconButton::iconOnHighlightedColourId, adjustBrightnessForState (onColour, on));
    button.setColour (brelix::IconButton::iconHighlightedColourId, adjustBrightnessForState (offColour, on));
}

juce::Colour dimColour (juce::Colour colour, bool dim)
{
    if (! dim)
        return colour;

    // Saturation up to 0.1 reads as grey already and needs less darkening to look inactive.
    const float darkening = colour.getSaturation() > 0.1f ? 0.4f : 0.2f;
    // A colour with saturation 0.6 turns grey and is darkened by 0.4; one with saturation 0.05 is
    // darkened by only 0.2.
    return colour.withSaturation (0.0f).darker (darkening);
}

std::unique_ptr<juce::DrawablePath> makePowerIconPath (juce::Rectangle<float> bounds)
{
    // Half the stroke on each side keeps the stroked symbol inside the bounds.
    constexpr float strokeThickness = 1.5f;
    constexpr float inset = strokeThickness / 2.0f;
    // The ring's gap spans 40 degrees either side of twelve o'clock.
    constexpr float arcStart = 0.69813174f;
    constexpr float arcEnd = 5.585054f;

    // For 20×16 bounds, w = 18.5 and h = 14.5, so the radius is 7.25 and the centre falls at the
    // bounds' centre. jmax keeps bounds thinner than the stroke from giving a negative radius.
    const float w = juce::jmax (0.0f, bounds.getWidth() - strokeThickness);
    const float h = juce::jmax (0.0f, bounds.getHeight() - strokeThickness);
    const float radius = juce::jmin (w, h) / 2.0f;
    const juce::Point<float> centre (bounds.getX() + inset + w / 2.0f, bounds.getY() + inset + h / 2.0f);

    juce::Path path;
    // JUCE measures arc angles in radians clockwise from twelve o'clock, so the ring runs from the
    // right side of the gap round to its left side.
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, arcStart, arcEnd, true);
    // The bar runs from the top of the circle down to the centre, through the ring's gap.
    path.startNewSubPath (centre.x, centre.y - radius);
    path.lineTo (centre);

    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (path);
    drawable->setStrokeType (juce::PathStrokeType (strokeThickness));
    return drawable;
}
