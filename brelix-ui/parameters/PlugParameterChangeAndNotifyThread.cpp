#include "brelix-ui/parameters/PlugParameterChangeAndNotifyThread.h"

namespace brelix
{
namespace
{
/** Values in the same hundredth count as equal (single-precision product, truncated). */
int hundredths (float v) noexcept
{
    return static_cast<int> (100.0f * v);
}
} // namespace

PlugParameterChangeAndNotifyThread::PlugParameterChangeAndNotifyThread (double intervalMilliseconds)
    : juce::Thread ("Parameter polling"), interval (intervalMilliseconds)
{
}

PlugParameterChangeAndNotifyThread::~PlugParameterChangeAndNotifyThread()
{
    stopThread (1000);
    releaseObservers();
}

void PlugParameterChangeAndNotifyThread::addObserver (PlugParameterObserver::Ptr observer)
{
    jassert (observer != nullptr);
    const juce::ScopedLock sl (arrayLock);

    if (observer == nullptr || observers.contains (observer.get()))
        return;

    observer->setObservedByThread (true);
    observers.add (observer);
    lastValues.add (observer->getValue());
}

void PlugParameterChangeAndNotifyThread::removeObserver (PlugParameterObserver* observer)
{
    const juce::ScopedLock sl (arrayLock);
    const auto index = observers.indexOf (observer);

    if (index < 0)
        return;

    observer->clearObservedByThread();
    observers.remove (index);
    lastValues.remove (index);
}

void PlugParameterChangeAndNotifyThread::releaseObservers()
{
    const juce::ScopedLock sl (arrayLock);

    for (auto* observer : observers)
        observer->clearObservedByThread();

    observers.clear();
    lastValues.clear();
}

void PlugParameterChangeAndNotifyThread::run()
{
    // Thread::wait takes whole milliseconds; 0 would spin and -1 would wait for ever.
    const auto waitMilliseconds = juce::jmax (1, juce::roundToInt (interval));
    setObservedByThread (true);

    while (! threadShouldExit())
    {
        for (int i = 0;; ++i)
        {
            const juce::ScopedLock sl (arrayLock);

            if (i >= observers.size())
                break;

            const PlugParameterObserver::Ptr observer = observers.getUnchecked (i);
            const auto current = observer->getValue();

            // Both arrays grow and shrink together under the lock.
            if (hundredths (lastValues.getUnchecked (i)) != hundredths (current))
            {
                observer->triggerAsyncUpdate();
                lastValues.set (i, current);
            }
        }

        wait (waitMilliseconds);
    }

    // The references stay until the destructor: dropping the last one here would destroy an observer
    // on this thread while the message thread may be delivering its update.
    setObservedByThread (false);
}

void PlugParameterChangeAndNotifyThread::setObservedByThread (bool observed)
{
    const juce::ScopedLock sl (arrayLock);

    for (auto* observer : observers)
        observer->setObservedByThread (observed);
}
} // namespace brelix
