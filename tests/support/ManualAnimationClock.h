#pragma once

#include "brelix-ui/animation/VBlankUpdater.h"

namespace test_support
{
/** While it lives, every animation updater reads this clock (starting at 0 ms) and advances only
    when update() or advanceTo() stands in for a vertical blank. */
class ManualAnimationClock
{
public:
    ManualAnimationClock()
    {
        brelix::animation::VBlankUpdater::setClockForTesting ([this] { return nowMs; });
    }

    ~ManualAnimationClock() { brelix::animation::VBlankUpdater::setClockForTesting ({}); }

    ManualAnimationClock (const ManualAnimationClock&) = delete;
    ManualAnimationClock& operator= (const ManualAnimationClock&) = delete;

    /** Moves the clock without a frame. */
    void setTime (double ms) { nowMs = ms; }

    /** One frame of every updater at the current time. */
    void update() const { brelix::animation::VBlankUpdater::updateAllForTesting(); }

    void advanceTo (double ms)
    {
        setTime (ms);
        update();
    }

private:
    double nowMs = 0.0;
};
} // namespace test_support
