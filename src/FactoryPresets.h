#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

/** One entry of the preset box: its name and what choosing it does to the parameter state. */
struct FactoryPreset
{
    juce::String name;
    std::function<void (juce::AudioProcessorValueTreeState&)> apply;
};

inline constexpr int numFactoryPresets = 14;

/** "Default" (index 0), then the embedded presets in their order. */
const std::array<FactoryPreset, numFactoryPresets>& getFactoryPresets();

/** Sets every parameter to its default, each inside a change gesture, with the band link off
    meanwhile so that neither band shift drags the other; the rest of the state stays. */
void resetToDefaultPreset (juce::AudioProcessorValueTreeState& parameterState);

/** Applies embedded preset `index` like a host state; a preset that cannot be read applies nothing. */
std::function<void (juce::AudioProcessorValueTreeState&)> loadEmbeddedPreset (int index);
