#pragma once

#include "brelix-ui/widgets/IconButton.h"

#include <memory>
#include <optional>

/** Gives the label no border and no squeezing, the font (text style 0 when none is given) and the
    text colour. */
void styleLabel (juce::Label& label, juce::Colour colour, const std::optional<juce::Font>& font = {});

/** As above, with the text colour defaulting to Palette::iconGrey. */
void styleLabel (juce::Label& label, const std::optional<juce::Font>& font = {},
                 const std::optional<juce::Colour>& colour = {});

/** The colour darker when the flag is set and brighter otherwise: a hover colour that stands out
    from the colour it replaces. */
juce::Colour adjustBrightnessForState (juce::Colour colour, bool state);

/** Sets the button's on and off icon colours, and derives its hover colours from them as
    adjustBrightnessForState does for the button's current toggle state. */
void setIconButtonColours (brelix::IconButton& button, juce::Colour onColour, juce::Colour offColour);

/** The colour unchanged, or, when dimmed, as a grey of its brightness and alpha, darkened more for
    a coloured input than for a greyish one. */
juce::Colour dimColour (juce::Colour colour, bool dim);

/** The power symbol drawn with a 1.5-unit stroke: an open ring with a bar through its gap, filling
    the bounds including its stroke. The drawable's fill is left as JUCE's default. */
std::unique_ptr<juce::DrawablePath> makePowerIconPath (juce::Rectangle<float> bounds);
