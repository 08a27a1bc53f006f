/*
 * Times one animation from its first update. update turns the time past the delay into linear
 * progress in [0, 1], passes it through the time curve to the value callback, and latches finished
 * at the end, so later updates do nothing. Calling complete is left to the driver.
 */
#include "brelix-ui/animation/Animation.h"

#include <algorithm>

namespace brelix::animation
{
Animation::Animation (int delay, int duration, std::function<float (float)> curve,
                      std::function<void (float)> valueCallback, std::function<void()> completionCallback)
    : delayMs (std::max (delay, 0)), durationMs (std::max (duration, 0)), timeCurve (std::move (curve)),
      onValue (std::move (valueCallback)), onComplete (std::move (completionCallback))
{
}

bool Animation::update (double nowMs)
{
    if (finished)
        return false;

    if (! startMs.has_value())
        startMs = nowMs;

    // With a delay of 100 and a duration of 400, first updated at 1000: the update at 1300 has
    // elapsed 200 and linear 0.5.
    const auto elapsed = nowMs - *startMs - delayMs;

    if (elapsed < 0.0)
        return false;

    const auto linear = durationMs > 0.0 ? std::min (elapsed / durationMs, 1.0) : 1.0;
    const auto reachedEnd = linear >= 1.0;
    finished = reachedEnd;

    onValue (timeCurve ((float)linear));
    return reachedEnd;
}

void Animation::complete()
{
    if (onComplete != nullptr)
        onComplete();
}
} // namespace brelix::animation
