#pragma once

#include "brelix-ui/parameters/PlugParameterObserver.h"

namespace brelix
{
/** Polls observers at a fixed interval and triggers their notifications when their values move to
    another hundredth, for parameters whose changes arrive without any callback. Observers may be
    added and removed from the message thread while the thread runs; start it with startThread().
*/
class PlugParameterChangeAndNotifyThread : public juce::Thread
{
public:
    explicit PlugParameterChangeAndNotifyThread (double intervalMilliseconds);

    /** Stops the thread (waiting up to a second) and lets go of every observer. */
    ~PlugParameterChangeAndNotifyThread() override;

    /** From now on the thread, not the observer itself, triggers its notifications. */
    void addObserver (PlugParameterObserver::Ptr observer);

    /** The observer notifies by itself again. */
    void removeObserver (PlugParameterObserver* observer);

    void run() override;

private:
    void releaseObservers();
    void setObservedByThread (bool observed);

    juce::CriticalSection arrayLock;
    juce::ReferenceCountedArray<PlugParameterObserver> observers;
    juce::Array<float> lastValues;
    const double interval;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlugParameterChangeAndNotifyThread)
};
} // namespace brelix
