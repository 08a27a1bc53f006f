#pragma once

#include "brelix-ui/RotarySliderVeskarV1.h"

#include <functional>
#include <optional>

/** What the control tiles' knobs share. */
namespace TileKnobs
{
/** The tiles' knob look: a soft shadow under the disc and a thin ring around it. The arc starts at
    arcOrigin, or at the parameter's minimum when none is given. */
brelix::RotarySliderVeskarV1::Options makeOptions (std::optional<double> arcOrigin);

/** Gives a knob that is attached to a parameter its value font, and its own value-to-text function
    in place of the attachment's. Typed text that reads as NaN (JUCE parses "nan") is taken like any
    other text that is not a number, so NaN never reaches the parameter. Call after attaching. */
void setUpText (juce::Slider& knob, std::function<juce::String (double)> valueToText);
} // namespace TileKnobs
