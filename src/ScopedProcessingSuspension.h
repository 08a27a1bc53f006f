#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Suspends a processor's processing while at least one guard over it lives. The wrappers output
    silence while a processor is suspended.

    The guards of one processor share a Holders record, so that their lifetimes may overlap in any
    order and on any threads: the first guard remembers the suspension it found, and the last one to
    end restores it. */
class ScopedProcessingSuspension
{
public:
    /** One processor's count of live guards; it must outlive them. */
    class Holders
    {
    public:
        explicit Holders (juce::AudioProcessor& processorToSuspend) : processor (processorToSuspend) {}

    private:
        friend class ScopedProcessingSuspension;

        juce::AudioProcessor& processor;
        // Both under the processor's callback lock, which also guards its suspended flag.
        int count = 0;
        bool foundSuspended = false;

        JUCE_DECLARE_NON_COPYABLE (Holders)
    };

    explicit ScopedProcessingSuspension (Holders& holdersToJoin);
    ~ScopedProcessingSuspension();

private:
    Holders& holders;

    JUCE_DECLARE_NON_COPYABLE (ScopedProcessingSuspension)
};
