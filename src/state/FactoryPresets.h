#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

/** What choosing a preset does to the parameter state; bandLink is the state's band link. */
using ApplyPreset =
    std::function<void (juce::AudioProcessorValueTreeState& parameterState, juce::Value bandLink)>;

/** One entry of the preset box: its name and what choosing it does. */
struct FactoryPreset
{
    juce::String name;
    ApplyPreset apply;
};

inline constexpr int numFactoryPresets = 14;

/** "Default" (index 0), then the embedded presets in their order. */
const std::array<FactoryPreset, numFactoryPresets>& getFactoryPresets();

/** Sets every parameter to its default, each inside a change gesture, with the band link off
    meanwhile so that neither band shift drags the other; the rest of the state stays. */
void resetToDefaultPreset (juce::AudioProcessorValueTreeState& parameterState, juce::Value bandLink);

/** Applies embedded preset `index` like a host state; a preset that cannot be read applies nothing. */
ApplyPreset loadEmbeddedPreset (int index);
