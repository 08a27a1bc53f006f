#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The plug-in state chunk: the parameter state's tree in the binary juce::ValueTree format.

    Both calls do their work on the message thread and block the caller meanwhile, unless the
    caller is the message thread or the host serves its state calls on its own thread (Pro Tools),
    in which case they work at once. */

/** Writes the parameter state's tree into destData, replacing what it held. beforeWriting, when
    given, runs first on the thread that writes, to bring pending changes into the tree. */
void storeProcessorState (juce::AudioProcessorValueTreeState& parameterState, juce::MemoryBlock& destData,
                          const std::function<void()>& beforeWriting = {});

/** Makes newTree the parameter state when it is a "Processor" tree with the current "chunkVersion";
    anything else changes nothing. The running instance keeps its "EDITOR" child (taking over only
    the loaded "LastHeight") and its "sampleRateTooLow", which only a prepare may change. */
void loadProcessorState (juce::AudioProcessorValueTreeState& parameterState, juce::ValueTree newTree);

/** Decides whether the host wants its state calls served on the calling thread. */
using HostStateThreadCheck = bool (*)();

/** Replaces the host check of the two calls above (tests drive both branches with it); nullptr
    restores JUCE's detection of Pro Tools. */
void setHostStateThreadCheck (HostStateThreadCheck check) noexcept;
