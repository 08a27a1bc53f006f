/*
 * Builds the preset list once, on first use, as a function-local static. Entry 0 resets every
 * parameter to its default, and each later entry loads the embedded preset one index lower. Each
 * entry's apply function receives the parameter state and the band link value.
 */
#include "state/FactoryPresets.h"

#include "state/EmbeddedPresets.h"
#include "state/ProcessorState.h"

namespace
{
std::array<FactoryPreset, numFactoryPresets> makeFactoryPresets()
{
    static_assert (numFactoryPresets == EmbeddedPresets::numPresets + 1);

    std::array<FactoryPreset, numFactoryPresets> presets;
    presets[0] = { "Default", resetToDefaultPreset };

    for (int i = 0; i < EmbeddedPresets::numPresets; ++i)
        presets[static_cast<size_t> (i) + 1] = { EmbeddedPresets::getName (i), loadEmbeddedPreset (i) };

    return presets;
}
} // namespace

const std::array<FactoryPreset, numFactoryPresets>& getFactoryPresets()
{
    static const auto presets = makeFactoryPresets();
    return presets;
}

void resetToDefaultPreset (juce::AudioProcessorValueTreeState& parameterState, juce::Value bandLink)
{
    // The link's earlier value is saved as a var and written back unchanged after the loop.
    const auto wasLinked = bandLink.getValue();
    bandLink = false;

    for (auto* parameter : parameterState.processor.getParameters())
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        parameter->endChangeGesture();
    }

    bandLink = wasLinked;
}

ApplyPreset loadEmbeddedPreset (int index)
{
    // A state carries its own band link: loading it sets the link like any other property.
    return [index] (juce::AudioProcessorValueTreeState& parameterState, juce::Value)
    {
        if (auto tree = EmbeddedPresets::read (index); tree.isValid())
            loadProcessorState (parameterState, tree);
    };
}
