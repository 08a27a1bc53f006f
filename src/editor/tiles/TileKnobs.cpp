#include "editor/tiles/TileKnobs.h"

#include "editor/TextStyles.h"
#include "editor/ValueText.h"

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

void setUpText (juce::Slider& knob, const juce::String& unit,
                std::function<juce::String (double)> valueToText)
{
    if (auto* rotary = dynamic_cast<brelix::RotarySliderVeskarV1*> (&knob))
        rotary->setValueFont (TextStyles::get()[3]);

    knob.textFromValueFunction = std::move (valueToText);

    const ValueText::Suffix suffix { unit };
    knob.valueFromTextFunction = [&knob, suffix] (const juce::String& text)
    {
        // The slider sets whatever comes back, and only when it differs from its value: giving its
        // own value back leaves the parameter alone (no gesture, no change) and shows that value again.
        if (const auto value = ValueText::read (text, suffix))
            return juce::jlimit (knob.getMinimum(), knob.getMaximum(), *value);

        return knob.getValue();
    };
    knob.updateText();
}
} // namespace TileKnobs
