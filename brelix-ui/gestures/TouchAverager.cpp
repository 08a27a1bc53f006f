/*
 * Folds each move and each release into its own running mean. The first fold starts a one-shot
 * timer that reports the move mean, and a report that finds no pointer down also resets.
 */
#include "brelix-ui/gestures/TouchAverager.h"

namespace brelix
{
TouchAverager::TouchAverager (int interval) : intervalMs (interval)
{
    touches.addListener (this);
}

TouchAverager::~TouchAverager()
{
    touches.removeListener (this);
}

void TouchAverager::reset()
{
    stopTimer();
    // Listeners get the release mean before it is cleared.
    listeners.call ([this] (Listener& l) { l.averagerReset (releases); });
    numMoves = numReleases = 0;
    moves = {};
    releases = {};
}

void TouchAverager::touchMoved (TouchRecord& touch)
{
    fold (moves, numMoves, touch);
}

void TouchAverager::touchEnded (TouchRecord& touch)
{
    fold (releases, numReleases, touch);
}

void TouchAverager::fold (TouchRecord& into, int& count, const TouchRecord& touch)
{
    // count++ passes 0 for the first fold, so that fold copies the touch.
    into.merge (touch, count++);

    if (! isTimerRunning())
        startTimer (intervalMs);
}

void TouchAverager::timerCallback()
{
    stopTimer();
    listeners.call ([this] (Listener& l) { l.averaged (numMoves, moves); });

    if (touches.getNumActive() == 0)
        reset();
}
} // namespace brelix
