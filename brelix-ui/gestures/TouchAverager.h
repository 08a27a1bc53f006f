#pragma once

#include "brelix-ui/gestures/TouchList.h"

namespace brelix
{
/** Reports the mean of the pointers' moves at a fixed rate while any pointer is down, and the mean of
    the released pointers once all are up. Feed it through a MouseToTouchAdapter on getTouchList().
    Message thread only. */
class TouchAverager : private TouchList::Listener, private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The mean of count moves since the last reset. */
        virtual void averaged (int count, const TouchRecord& mean) = 0;

        /** All pointers are up: the mean of the released pointers. */
        virtual void averagerReset (const TouchRecord& releasedMean) = 0;
    };

    explicit TouchAverager (int intervalMs = 50);
    ~TouchAverager() override;

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    TouchList& getTouchList() noexcept { return touches; }

    void reset();

private:
    void touchMoved (TouchRecord&) override;
    void touchEnded (TouchRecord&) override;
    void timerCallback() override;

    void fold (TouchRecord& into, int& count, const TouchRecord& touch);

    TouchList touches;
    int intervalMs;
    TouchRecord moves, releases;
    int numMoves = 0, numReleases = 0;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (TouchAverager)
};
} // namespace brelix
