#pragma once

#include "brelix-ui/animation/VBlankUpdater.h"

namespace test_support
{
/** While it lives, every animation updater reads a clock that moves on by one step at each read. An
    updater reads it at each of its updates, whether or not an animation is left to run: on every
    vertical blank while it is attached (from the blank that starts an animation until a message
    after the last one ended) and once per updater in VBlankUpdater::updateAllForTesting(). While one
    updater runs, an animation's course counts the display's frames instead of the time a busy
    machine took to deliver them: the same values in the same order on every run. Any other updater
    that runs meanwhile moves the clock on as well. */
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
