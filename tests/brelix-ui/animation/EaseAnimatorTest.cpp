/*
 * Scripts EaseAnimator through ease-in and ease-out requests on a manually set clock and compares
 * its progress, state and reports against a reference built from the ease time curve. Each row
 * sets the clock, may make a request, runs one frame, and compares getEasedValue(), getState() and
 * the last report with the settings' easing of the expected progress. The scripts assume the
 * default timings: a 0.4 s rise, a 1.0 s hold after leaving and a 0.4 s fall. The second test
 * changes these timings and the easing.
 */
#include "brelix-ui/animation/EaseAnimator.h"

#include "brelix-ui/animation/Easings.h"
#include "support/ManualAnimationClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using brelix::EaseAnimator;

enum class Request
{
    none,
    easeIn,
    easeOut
};

struct Row
{
    double timeMs;
    Request request;
    // This is the progress before the settings' easing is applied; the test passes it through
    // settings.easing before comparing.
    float expectedProgress;
    int expectedState;
    float tolerance = 1.0e-5f;
    bool reachedAtOnce = false; // also checked right after the request, before the next frame
};

constexpr auto exact = 1.0e-5f;

struct Script
{
    const char* name;
    std::vector<Row> rows;
};

// The animation's curve in time; the settings' easing then shapes the value.
const auto timeCurve = brelix::animation::Easings::createEase();

// This is the progress of a rise that starts at from and covers the rest of the way to 1 over
// durationMs. For example, from 0.25 over 300 ms, the value at 150 ms is 0.25 + 0.75 * ease(0.5).
float rising (float from, double elapsedMs, double durationMs)
{
    return from + (1.0f - from) * timeCurve ((float)(elapsedMs / durationMs));
}

// This is the progress of the default 400 ms fall, elapsedMs after it starts at 1.
float falling (double elapsedMs)
{
    return 1.0f - timeCurve ((float)(elapsedMs / 400.0));
}

// The whole ms of the default fall (from 1400 ms) where the progress comes closest to the target.
double fallTimeAt (float targetProgress)
{
    auto best = 0.0;

    // Scans all 401 whole milliseconds and keeps the first one with the smallest distance, so ties
    // go to the earlier time.
    for (int ms = 0; ms <= 400; ++ms)
        if (std::abs (falling (ms) - targetProgress) < std::abs (falling (best) - targetProgress))
            best = ms;

    return 1400.0 + best;
}

std::vector<Script> makeScripts()
{
    using enum Request;
    const auto idle = EaseAnimator::idle, easingIn = EaseAnimator::easingIn,
               easingInThenOut = EaseAnimator::easingInThenOut, easedIn = EaseAnimator::easedIn;

    // Entered at 0, left at 400 once eased in: the fall runs from 1400 to 1800.
    const std::vector<Row> riseAndLeave {
        { 0, easeIn, 0.0f, easingIn },
        { 200, none, rising (0.0f, 200, 400), easingIn },
        { 399, none, rising (0.0f, 399, 400), easingIn },
        { 400, none, 1.0f, easedIn },
        { 400, easeOut, 1.0f, idle },
    };
    // Prepends the shared rise-and-leave rows, so each script continues from the same state: eased
    // in, then left at 400 ms.
    const auto withRiseAndLeave = [&] (std::vector<Row> rest)
    {
        auto rows = riseAndLeave;
        rows.insert (rows.end(), rest.begin(), rest.end());
        return rows;
    };

    // quarter is the progress actually reached at that whole millisecond, not exactly 0.25, so the
    // rows compare against it.
    const auto quarterTime = fallTimeAt (0.25f);
    const auto quarter = falling (quarterTime - 1400.0);
    // One millisecond into the fall the progress is still close enough to 1 that an ease-in jumps
    // straight to easedIn, as the script for that threshold checks.
    const auto nearlyUpTime = 1401.0;
    const auto nearlyUp = falling (1.0);

    // In the last script, the second ease-in at 200 ms keeps the rise begun at 100 ms. Its
    // expected progress is therefore rising(0, 100, 400), and the rise ends at 500 ms.
    return {
        { "rise 0.4 s, hold 1.0 s, fall 0.4 s", withRiseAndLeave ({ { 1399, none, 1.0f, idle },
                                                                    { 1400, none, 1.0f, idle },
                                                                    { 1600, none, falling (200), idle },
                                                                    { 1800, none, 0.0f, idle },
                                                                    { 3000, none, 0.0f, idle } }) },
        { "entering during the hold reports 1 at once and cancels the fall",
          withRiseAndLeave ({ { 1000, easeIn, 1.0f, easedIn, exact, true },
                              { 1600, none, 1.0f, easedIn },
                              { 3000, none, 1.0f, easedIn } }) },
        // The remaining share of 0.4 s from about 0.25 is about 0.3 s; a few ms of slack cover the
        // whole-ms rounding of the time where the fall is caught.
        { "entering during the fall continues from there over the remaining time",
          withRiseAndLeave ({ { quarterTime, none, quarter, idle },
                              { quarterTime, easeIn, quarter, easingIn },
                              { quarterTime + 150, none, rising (quarter, 150, 300), easingIn, 0.01f },
                              { quarterTime + 295, none, rising (quarter, 295, 300), easingIn, 0.01f },
                              { quarterTime + 305, none, 1.0f, easedIn } }) },
        { "leaving during the ease-in lets it finish, then holds and falls",
          { { 0, easeIn, 0.0f, easingIn },
            { 200, easeOut, rising (0.0f, 200, 400), easingInThenOut },
            { 400, none, 1.0f, idle },
            { 1399, none, 1.0f, idle },
            { 1600, none, falling (200), idle },
            { 1800, none, 0.0f, idle } } },
        { "entering again before the ease-in finishes drops the pending fall",
          { { 0, easeIn, 0.0f, easingIn },
            { 100, easeOut, rising (0.0f, 100, 400), easingInThenOut },
            { 200, easeIn, rising (0.0f, 200, 400), easingIn },
            { 400, none, 1.0f, easedIn },
            { 3000, none, 1.0f, easedIn } } },
        { "entering within 0.0025 of 1 reports 1 at once",
          withRiseAndLeave ({ { nearlyUpTime, none, nearlyUp, idle },
                              { nearlyUpTime, easeIn, 1.0f, easedIn, exact, true },
                              { 3000, none, 1.0f, easedIn } }) },
        { "requests that change nothing",
          { { 0, easeOut, 0.0f, idle },
            { 100, easeIn, 0.0f, easingIn },
            { 200, easeIn, rising (0.0f, 100, 400), easingIn },
            { 500, none, 1.0f, easedIn },
            { 600, easeIn, 1.0f, easedIn } } },
    };
}
} // namespace

TEST (EaseAnimator, FollowsTheScriptedRequests)
{
    juce::Component component;
    // These are the default settings, whose timings the scripts above assume.
    const EaseAnimator::Settings settings;

    for (const auto& script : makeScripts())
    {
        SCOPED_TRACE (script.name);
        // Each script gets a fresh clock and animator, so no time or state carries over between
        // scripts.
        test_support::ManualAnimationClock clock;
        std::vector<float> reports;
        EaseAnimator animator (
            component, [&] (float v) { reports.push_back (v); }, settings);
        EXPECT_TRUE (reports.empty());

        for (const auto& row : script.rows)
        {
            SCOPED_TRACE (testing::Message() << "at " << row.timeMs << " ms");
            const auto reportsBefore = reports.size();

            // The clock is set before the request so that the request sees the row's time as now,
            // and the following update delivers a frame at that same time.
            clock.setTime (row.timeMs);

            if (row.request == Request::easeIn)
                animator.requestEaseIn();
            else if (row.request == Request::easeOut)
                animator.requestEaseOut();

            const auto expectedValue = settings.easing (row.expectedProgress);
            const auto check = [&]
            {
                EXPECT_NEAR (animator.getEasedValue(), expectedValue, row.tolerance);
                EXPECT_EQ (animator.getState(), row.expectedState);

                // The last report is checked only when one exists, because a row may come before
                // any frame has reported.
                if (! reports.empty())
                {
                    EXPECT_NEAR (reports.back(), expectedValue, row.tolerance);
                }
            };

            // Rows marked reachedAtOnce must report during the request itself, before
            // clock.update() runs a frame.
            if (row.reachedAtOnce)
            {
                EXPECT_GT (reports.size(), reportsBefore);
                check();
            }

            clock.update();
            check();
        }
    }
}

TEST (EaseAnimator, SettingsShapeTheTimesAndTheValue)
{
    juce::Component component;
    test_support::ManualAnimationClock clock;
    EaseAnimator::Settings settings;
    // With these settings the rise waits 0.1 s and runs 0.2 s, so on this clock it starts at 100
    // ms and ends at 300 ms.
    settings.easeInDelay = 0.1;
    settings.easeInDuration = 0.2;
    settings.easeOutDelay = 0.0;
    settings.easeOutDuration = 0.0;
    settings.easing = [] (float p) { return p * p; };

    std::vector<float> reports;
    EaseAnimator animator (
        component, [&] (float v) { reports.push_back (v); }, settings);

    animator.requestEaseIn();
    // Frames at 0 and 99 ms both fall inside the 100 ms delay, so no value is reported yet.
    clock.advanceTo (0);
    clock.advanceTo (99);
    EXPECT_TRUE (reports.empty());

    clock.advanceTo (200);
    // At 200 ms the rise is 100 ms into its 200 ms, and the reported value is the settings'
    // squaring of that progress.
    const auto progress = rising (0.0f, 100, 200);
    ASSERT_FALSE (reports.empty());
    EXPECT_NEAR (reports.back(), progress * progress, 1.0e-6);

    clock.advanceTo (300);
    EXPECT_EQ (reports.back(), 1.0f);

    // No hold and no duration: the fall ends at its first frame.
    animator.requestEaseOut();
    // Advancing to the same time still delivers a frame, and with zero hold and zero duration the
    // fall completes within it.
    clock.advanceTo (300);
    EXPECT_EQ (reports.back(), 0.0f);
    EXPECT_EQ (animator.getState(), EaseAnimator::idle);
}
