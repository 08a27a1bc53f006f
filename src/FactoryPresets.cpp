/*
 * Builds the preset list once, on first use. The first entry resets every parameter to its
 * default, and each later entry loads one embedded preset, reading its tree only when it is
 * applied.
 */
#include "FactoryPresets.h"

#include "EmbeddedPresets.h"
#include "Processor.h"
#include "ProcessorState.h"

namespace
{
std::array<FactoryPreset, numFactoryPresets> makeFactoryPresets()
{
    static_assert (numFactoryPresets == EmbeddedPresets::numPresets + 1);

    std::array<FactoryPreset, numFactoryPresets> presets;
    presets[0] = { "Default", resetToDefaultPreset };

    // Embedded preset i goes in slot i + 1, behind Default; embedded preset 0, for example, is
    // entry 1.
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

void resetToDefaultPreset (juce::AudioProcessorValueTreeState& parameterState)
{
    auto& processor = dynamic_cast<Processor&> (parameterState.processor);
    auto bandLink = processor.getBandLinkEnabledValue();
    const auto wasLinked = bandLink.getValue();
    bandLink = false;

    // Each change is wrapped in its own begin and end gesture, so the host sees one complete edit
    // per parameter.
    for (auto* parameter : processor.getParameters())
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        parameter->endChangeGesture();
    }

    bandLink = wasLinked;
}

std::function<void (juce::AudioProcessorValueTreeState&)> loadEmbeddedPreset (int index)
{
    return [index] (juce::AudioProcessorValueTreeState& parameterState)
    {
        // The tree is read again on every choice, so nothing of the preset is kept between uses.
        if (auto tree = EmbeddedPresets::read (index); tree.isValid())
            loadProcessorState (parameterState, tree);
    };
}
