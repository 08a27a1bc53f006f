#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Identifiers of the eleven host parameters, in host order. */
namespace ParameterIds
{
extern const juce::ParameterID lowBandShift;
extern const juce::ParameterID lowBandOnOff;
extern const juce::ParameterID highBandShift;
extern const juce::ParameterID highBandOnOff;
extern const juce::ParameterID resolution;
extern const juce::ParameterID splitFreq;
extern const juce::ParameterID dryWet;
extern const juce::ParameterID soloBand;
extern const juce::ParameterID bypass;
extern const juce::ParameterID carrierEnabled;
extern const juce::ParameterID carrierSource;
} // namespace ParameterIds

/** The processor's parameter state: tree type "Processor", no undo manager, the eleven parameters
    in host order. */
juce::AudioProcessorValueTreeState createParametersValueTree (juce::AudioProcessor& processor);

/** The normalised value a parameter takes for any float a host or a file gives it, the one rule
    for all eleven: NaN gives the default, anything outside 0..1 (the infinities too) the nearer end.
    The parameters apply it before they store a value or make a text of it. */
float sanitiseNormalisedValue (float normalised, float defaultNormalised) noexcept;

/** Label and value-to-text for a float parameter: fixed notation with decimals places, or the value
    truncated toward zero when decimals is 0. */
juce::AudioParameterFloatAttributes makeFloatAttributes (int decimals, const juce::String& label);

/** The resolution parameter is a 1..100 position on a skewed 160..1200 Hz scale. */
float resolutionToHz (float position);
float hzToResolution (float hz);
