#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Suspends a processor's processing for its lifetime and then restores the suspension it found,
    so that guards nest. The wrappers output silence while a processor is suspended. */
class ScopedProcessingSuspension
{
public:
    explicit ScopedProcessingSuspension (juce::AudioProcessor& processorToSuspend)
        : processor (processorToSuspend)
    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        wasSuspended = processor.isSuspended();
        processor.suspendProcessing (true);
    }

    ~ScopedProcessingSuspension()
    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        processor.suspendProcessing (wasSuspended);
    }

private:
    juce::AudioProcessor& processor;
    bool wasSuspended = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedProcessingSuspension)
};
