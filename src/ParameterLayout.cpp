#include "ParameterLayout.h"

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

juce::NormalisableRange<float> linearRange (float start, float end)
{
    return { start, end, 0.0f, 1.0f, false };
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const juce::ParameterID& id, const juce::String& name,
                                                      float start, float end, float defaultValue,
                                                      int decimals, const juce::String& label)
{
    return std::make_unique<juce::AudioParameterFloat> (id, name, linearRange (start, end), defaultValue,
                                                        makeFloatAttributes (decimals, label));
}

std::unique_ptr<juce::AudioParameterBool> makeBool (const juce::ParameterID& id, const juce::String& name,
                                                    bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (id, name, defaultValue);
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
        std::make_unique<juce::AudioParameterChoice> (ParameterIds::soloBand, "Solo Band", soloChoices, 0),
        makeBool (ParameterIds::bypass, "Bypass", false),
        makeBool (ParameterIds::carrierEnabled, "Carrier On/Off", false),
        std::make_unique<juce::AudioParameterChoice> (ParameterIds::carrierSource, "Carrier Source",
                                                      carrierChoices, 0));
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

float resolutionToHz (float position)
{
    return resolutionHzRange.convertFrom0to1 (resolutionPositionRange.convertTo0to1 (position));
}

float hzToResolution (float hz)
{
    return resolutionPositionRange.convertFrom0to1 (resolutionHzRange.convertTo0to1 (hz));
}
