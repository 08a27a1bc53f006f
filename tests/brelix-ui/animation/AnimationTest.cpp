/*
 * Drives one Animation through scripted update times and checks, for each update, the values
 * passed to its value callback, what update() returns and what isFinished() reports. The value
 * buffer is cleared before each step so that only that update's values are compared, and the
 * completion callback must fire only when complete() is called explicitly.
 */
#include "brelix-ui/animation/Animation.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using brelix::animation::Animation;

struct Step
{
    double timeMs;
    std::vector<float> expectedValues; // reported by this update
    bool expectedEnd;
};

struct Case
{
    const char* name;
    int delayMs, durationMs;
    std::vector<Step> steps;
};
} // namespace

TEST (Animation, WaitsForItsDelayThenReportsTheCurveAndEndsAfterTheFinalValue)
{
    // Squaring shows that the value goes through the time curve.
    const auto square = [] (float x) { return x * x; };

    // In the first case the origin is 1000 and the delay 100, so the curve starts at 1100. At 1250
    // the time fraction is 150 / 200 = 0.75, which squares to 0.5625. Once the end step has
    // passed, an update reports nothing and returns false.
    const Case cases[] = {
        { "delay then duration",
          100,
          200,
          { { 1000, {}, false }, // the first update is the time origin
            { 1099, {}, false },
            { 1100, { 0.0f }, false },
            { 1200, { 0.25f }, false },
            { 1250, { 0.5625f }, false },
            { 1300, { 1.0f }, true },
            { 1400, {}, false } } },
        { "late frame clamps to the end", 0, 100, { { 0, { 0.0f }, false }, { 250, { 1.0f }, true } } },
        { "duration 0 ends at its first update", 0, 0, { { 50, { 1.0f }, true }, { 60, {}, false } } },
        { "negative times count as 0", -20, -5, { { 50, { 1.0f }, true } } },
        { "duration 0 after a delay",
          30,
          0,
          { { 0, {}, false }, { 29, {}, false }, { 30, { 1.0f }, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<float> values;
        int completions = 0;
        Animation animation (
            c.delayMs, c.durationMs, square, [&] (float v) { values.push_back (v); }, [&] { ++completions; });
        bool ended = false;

        for (const auto& step : c.steps)
        {
            SCOPED_TRACE (step.timeMs);
            values.clear();
            EXPECT_EQ (animation.update (step.timeMs), step.expectedEnd);
            EXPECT_EQ (values, step.expectedValues);
            // isFinished() stays true from the ending step on, even though later updates return
            // false.
            ended = ended || step.expectedEnd;
            EXPECT_EQ (animation.isFinished(), ended);
        }

        // Completion is the updater's call, so it comes after the final value.
        EXPECT_EQ (completions, 0);
        animation.complete();
        EXPECT_EQ (completions, 1);
    }
}
