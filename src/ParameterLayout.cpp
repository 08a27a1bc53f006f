#include "ParameterLayout.h"

#include <cmath>

namespace ParameterIds
{
const juce::ParameterID lowBandShift ("lowBandShift", 1);
const juce::ParameterID lowBandOnOff ("lowBandOnOff", 1);
const juce::ParameterID highBandShift ("highBandShift", 1);
const juce::ParameterID highBandOnOff ("highBandOnOff", 1);
const juce::ParameterID resolution ("resolution", 1);
const juce::ParameterID splitFreq ("splitFreq", 1);
const juce::ParameterID dryWet ("dryWet", 1);
const juce::ParameterID soloBand ("soloBand", 1);
const juce::ParameterID bypass ("bypass", 1);
const juce::ParameterID carrierEnabled ("carrierEnabled", 1);
const juce::ParameterID carrierSource ("carrierSource", 1);
} // namespace ParameterIds

namespace
{
const juce::NormalisableRange<float> resolutionPositionRange{ 1.0f, 100.0f, 0.0f, 1.0f };
// The skew spreads the low, more often useful resolutions over more of the control's travel.
const juce::NormalisableRange<float> resolutionHzRange{ 160.0f, 1200.0f, 0.0f, 0.76439f };

/** A linear range whose conversions pass every proportion through sanitiseNormalisedValue: what a
    host sends is then usable before it is stored, shown as text or handed to the engine. */
juce::NormalisableRange<float> linearRange (float start, float end, float defaultValue)
{
    const auto defaultProportion = (defaultValue - start) / (end - start);

    return { start, end,
             [defaultProportion] (float rangeStart, float rangeEnd, float proportion) {
                 return rangeStart +
                        (rangeEnd - rangeStart) * sanitiseNormalisedValue (proportion, defaultProportion);
             },
             [defaultProportion] (float rangeStart, float rangeEnd, float value) {
                 return sanitiseNormalisedValue ((value - rangeStart) / (rangeEnd - rangeStart),
                                                 defaultProportion);
             } };
}

/** Replaces a value JUCE stored as given (a switch keeps any float) by its usable form. Called from
    the parameter's change hook, which JUCE runs before any listener hears of the change. */
void replaceUnusableValue (juce::AudioProcessorParameter& parameter)
{
    const auto value = parameter.getValue();
    const auto usable = sanitiseNormalisedValue (value, parameter.getDefaultValue());

    // Written so that a NaN, which equals nothing, is replaced too.
    if (! (usable == value))
        parameter.setValue (usable);
}

/** A switch that never holds a NaN or infinite value and shows texts of usable values only. */
class SwitchParameter final : public juce::AudioParameterBool
{
public:
    using juce::AudioParameterBool::AudioParameterBool;

private:
    void valueChanged (bool) override { replaceUnusableValue (*this); }

    juce::String getText (float normalised, int) const override
    {
        const juce::AudioProcessorParameter& parameter = *this;
        return sanitiseNormalisedValue (normalised, parameter.getDefaultValue()) >= 0.5f ? TRANS ("On")
                                                                                         : TRANS ("Off");
    }
};

/** A choice that never holds an index outside its choices and names a choice for any value. */
class ChoiceParameter final : public juce::AudioParameterChoice
{
public:
    using juce::AudioParameterChoice::AudioParameterChoice;

private:
    void valueChanged (int index) override
    {
        // JUCE snaps a NaN to the integer its bits give: 0 (each choice's default) for a plain NaN,
        // anything for one with a payload. No other value leaves the choices.
        if (! juce::isPositiveAndBelow (index, choices.size()))
        {
            juce::AudioProcessorParameter& parameter = *this;
            parameter.setValue (parameter.getDefaultValue());
        }
    }

    juce::String getText (float normalised, int) const override
    {
        const juce::AudioProcessorParameter& parameter = *this;
        const auto usable = sanitiseNormalisedValue (normalised, parameter.getDefaultValue());
        return choices[juce::roundToInt (convertFrom0to1 (usable))];
    }
};

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::ParameterID& id, const juce::String& name,
                                                      float start, float end, float defaultValue,
                                                      int decimals, const juce::String& label)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, linearRange (start, end, defaultValue),
                                                        defaultValue, makeFloatAttributes (decimals, label));
}

std::unique_ptr<juce::AudioParameterBool> makeBool (const juce::ParameterID& id, const juce::String& name,
                                                    bool defaultValue)
{
    return std::make_unique<SwitchParameter> (id, name, defaultValue);
}

std::unique_ptr<juce::AudioParameterChoice> makeChoice (const juce::ParameterID& id, const juce::String& name,
                                                        const juce::StringArray& choices)
{
    return std::make_unique<ChoiceParameter> (id, name, choices, 0);
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    constexpr float maxShiftSemitones = 36.0f;
    const juce::StringArray soloChoices{ "None", "Low Band Solo", "High Band Solo" };
    // Only the first two carriers exist; the remaining slots keep older states' indices valid.
    const juce::StringArray carrierChoices{ "Noise", "Sidechain", "n/a", "n/a", "n/a", "n/a", "n/a" };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (
        makeFloat (ParameterIds::lowBandShift, "Low Band Shift", -maxShiftSemitones, maxShiftSemitones, 0.0f,
                   1, "st"),
        makeBool (ParameterIds::lowBandOnOff, "Low Band On/Off", true),
        makeFloat (ParameterIds::highBandShift, "High Band Shift", -maxShiftSemitones, maxShiftSemitones,
                   0.0f, 1, "st"),
        makeBool (ParameterIds::highBandOnOff, "High Band On/Off", true),
        makeFloat (ParameterIds::resolution, "Resolution", 1.0f, 100.0f, hzToResolution (280.0f), 1, "Hz"),
        makeFloat (ParameterIds::splitFreq, "Split Frequency", 20.0f, 20000.0f, 640.0f, 1, "Hz"),
        makeFloat (ParameterIds::dryWet, "Dry/Wet", 0.0f, 100.0f, 100.0f, 0, "%"),
        makeChoice (ParameterIds::soloBand, "Solo Band", soloChoices),
        makeBool (ParameterIds::bypass, "Bypass", false),
        makeBool (ParameterIds::carrierEnabled, "Carrier On/Off", false),
        makeChoice (ParameterIds::carrierSource, "Carrier Source", carrierChoices));
    return layout;
}
} // namespace

juce::AudioProcessorValueTreeState createParametersValueTree (juce::AudioProcessor& processor)
{
    return juce::AudioProcessorValueTreeState (processor, nullptr, "Processor", createLayout());
}

juce::AudioParameterFloatAttributes makeFloatAttributes (int decimals, const juce::String& label)
{
    return juce::AudioParameterFloatAttributes().withLabel (label).withStringFromValueFunction (
        [decimals] (float value, int)
        {
            if (decimals > 0)
                return juce::String (value, decimals);

            return juce::String (static_cast<juce::int64> (value));
        });
}

float sanitiseNormalisedValue (float normalised, float defaultNormalised) noexcept
{
    if (std::isnan (normalised))
        return defaultNormalised;

    return juce::jlimit (0.0f, 1.0f, normalised);
}

float resolutionToHz (float position)
{
    return resolutionHzRange.convertFrom0to1 (resolutionPositionRange.convertTo0to1 (position));
}

float hzToResolution (float hz)
{
    return resolutionPositionRange.convertFrom0to1 (resolutionHzRange.convertTo0to1 (hz));
}
