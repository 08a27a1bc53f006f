#pragma once

#include <functional>
#include <optional>

namespace brelix::animation
{
/** Waits for a delay, then reports a value that runs from timeCurve (0) to timeCurve (1) over a
    duration, then completes. Times are whole milliseconds; the time origin is the first update,
    so an animation starts with the next frame after it was handed to its updater.

    A VBlankUpdater drives it: owners keep it in a std::shared_ptr and the updater holds it weakly,
    so releasing the owner's pointer cancels it. */
class Animation
{
public:
    /** Negative times count as 0: a duration of 0 reports its final value and reaches its end at
        the first update after the delay. */
    Animation (int delayMs, int durationMs, std::function<float (float)> timeCurve,
               std::function<void (float)> onValue, std::function<void()> onComplete);

    /** Advances to nowMs: past the delay, reports timeCurve (linear progress) to the value callback.
        Returns true once, at the update that reported the final value. */
    bool update (double nowMs);

    /** Calls the completion callback; the updater does this after the final value unless the
        animation was cancelled in between. */
    void complete();

    bool isFinished() const { return finished; }

private:
    const double delayMs, durationMs;
    std::function<float (float)> timeCurve;
    std::function<void (float)> onValue;
    std::function<void()> onComplete;
    std::optional<double> startMs;
    bool finished = false;
};
} // namespace brelix::animation
