#pragma once

#include "brelix-ui/animation/VBlankUpdater.h"

namespace test_support
{
/** While it lives, every animation updater reads a clock that moves on by one step at each read, and
    an updater reads it once per vertical blank that finds an animation running. An animation's
    course then counts the display's frames instead of the time a busy machine took to deliver them:
    the same values in the same order on every run. */
class FrameStepClock
{
public:
    explicit FrameStepClock (double stepMs) : stepMs (stepMs)
    {
        brelix::animation::VBlankUpdater::setClockForTesting (
            [this]
            {
                const auto now = static_cast<double> (frames) * this->stepMs;
                ++frames;
                return now;
            });
    }

    ~FrameStepClock() { brelix::animation::VBlankUpdater::setClockForTesting ({}); }

    FrameStepClock (const FrameStepClock&) = delete;
    FrameStepClock& operator= (const FrameStepClock&) = delete;

    /** The frames that have read the clock so far. */
    int getFrames() const noexcept { return frames; }

private:
    const double stepMs;
    int frames = 0;
};
} // namespace test_support
