#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <stdexcept>

namespace test_support
{
inline juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

inline void loadState (juce::AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
}

/** The tree of a chunk that the plug-in wrote itself. */
inline juce::ValueTree treeOf (const juce::MemoryBlock& chunk)
{
    return juce::ValueTree::readFromData (chunk.getData(), chunk.getSize());
}

inline juce::MemoryBlock chunkOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

inline juce::RangedAudioParameter& parameterWithId (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged->getParameterID() == id)
            return *ranged;

    throw std::runtime_error ("no parameter " + id.toStdString());
}

/** Sets a normalised value snapped to one the parameter can hold, as a saved state gives it back. */
inline void setToLegalValue (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (parameter.convertFrom0to1 (normalisedValue)));
}

/** The parameter's value in its own range. */
inline float plainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}
} // namespace test_support
