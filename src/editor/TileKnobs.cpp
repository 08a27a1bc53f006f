#include "editor/TileKnobs.h"

#include "editor/TextStyles.h"

#include <cmath>

namespace TileKnobs
{
brelix::RotarySliderVeskarV1::Options makeOptions (std::optional<double> arcOrigin)
{
    brelix::RotarySliderVeskarV1::Options options;
    options.arcOrigin = arcOrigin;
    options.shadow = juce::DropShadow (juce::Colour (0x33000000), 24, { 0, 4 });
    options.ringGap = 4.0f;
    options.ringThickness = 2.0f;
    return options;
}

void setUpText (juce::Slider& knob, std::function<juce::String (double)> valueToText)
{
    if (auto* rotary = dynamic_cast<brelix::RotarySliderVeskarV1*> (&knob))
        rotary->setValueFont (TextStyles::get()[3]);

    knob.textFromValueFunction = std::move (valueToText);

    auto parse = knob.valueFromTextFunction;
    knob.valueFromTextFunction = [parse] (const juce::String& text)
    {
        const auto read = [&parse] (const juce::String& t) { return parse ? parse (t) : t.getDoubleValue(); };

        // Text that JUCE reads as NaN counts as no number at all: 0, which the range then limits. The
        // parameter's own reading would give its default instead, and a NaN must never pass.
        if (std::isnan (text.getDoubleValue()))
            return read ("0");

        const auto value = read (text);
        return std::isnan (value) ? read ("0") : value;
    };
    knob.updateText();
}
} // namespace TileKnobs
