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
        const auto value = parse ? parse (text) : text.getDoubleValue();

        if (std::isnan (value))
            return parse ? parse ("0") : 0.0;

        return value;
    };
    knob.updateText();
}
} // namespace TileKnobs
