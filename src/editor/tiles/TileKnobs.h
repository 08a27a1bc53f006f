#pragma once

#include "brelix-ui/widgets/RotarySliderVeskarV1.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

/** What the control tiles' knobs share. */
namespace TileKnobs
{
/** The tiles' knob look: a soft shadow under the disc and a thin ring around it. The arc starts at
    arcOrigin, or at the parameter's minimum when none is given. */
brelix::RotarySliderVeskarV1::Options makeOptions (std::optional<double> arcOrigin);

/** Gives a knob that is attached to the parameter its value font, its own value-to-text function
    and its reading of typed text, both in place of the attachment's. Typed numbers may carry unit,
    the unit the knob's value is in (none when empty), and are limited to the knob's range; text
    that is no number (ValueText::read) leaves the value as it is, as Escape does. Call after
    attaching. */
void setUpText (juce::Slider& knob, const juce::String& unit,
                std::function<juce::String (double)> valueToText);
} // namespace TileKnobs
