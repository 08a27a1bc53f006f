/*
 * Tests for brelix::GestureTracker, fed through its TouchList. The fixture presses, drags and
 * releases fingers on a 2000 x 1000 component at the screen origin. Each finger is found by its
 * press time in downs, so that later events carry the right down position and down time. Recorder
 * logs listener calls with the tracker's kind. The tests cover how distance and speed choose
 * touching, drag or swipe, two fingers pinching or dragging together, holds firing only while the
 * touch stays still, and no hold for an unknown source type.
 */
#include "brelix-ui/gestures/GestureTracker.h"

#include "support/MessageLoop.h"
#include "support/PointerEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::GestureTracker;
using brelix::TouchEvent;
using test_support::pointerEvent;

struct Recorder : GestureTracker::Listener
{
    void gestureStarted (GestureTracker&) override { calls.add ("started"); }
    void gestureUpdated (GestureTracker& g) override { calls.add ("updated " + juce::String (g.getKind())); }
    void gestureHeld (GestureTracker& g) override { calls.add ("held " + juce::String (g.getKind())); }
    void gestureEnded (GestureTracker&) override { calls.add ("ended"); }

    juce::StringArray calls;
};

/** Fingers on a component at the screen origin (screen and component positions agree). A finger is
    known by its press time. */
struct GestureTrackerTest : testing::Test
{
    GestureTrackerTest()
    {
        component.setBounds (0, 0, 2000, 1000);
        tracker.addListener (&recorder);
    }

    // sourceType defaults to 0; an unknown value such as 7 starts no hold.
    void press (juce::Point<float> p, juce::int64 timeMs, int sourceType = 0)
    {
        // Stored so that drag and release can pass this finger's down position.
        downs[timeMs] = p;
        tracker.getTouchList().press (
            TouchEvent (test_support::pressEvent (component, p, timeMs), sourceType));
    }

    void drag (juce::int64 downTimeMs, juce::Point<float> p, juce::int64 timeMs)
    {
        tracker.getTouchList().drag (
            TouchEvent (pointerEvent (component, p, downs[downTimeMs], timeMs, downTimeMs)));
    }

    void release (juce::int64 downTimeMs, juce::Point<float> p, juce::int64 timeMs)
    {
        tracker.getTouchList().release (
            TouchEvent (pointerEvent (component, p, downs[downTimeMs], timeMs, downTimeMs)));
    }

    juce::Component component;
    GestureTracker tracker;
    Recorder recorder;
    std::map<juce::int64, juce::Point<float>> downs;
};

// Headless the display has 300 dpi: 1 mm is about 11.8 px; the defaults are tap 2 mm, drag 6 mm and
// swipe 150 mm/s.
TEST_F (GestureTrackerTest, FastFarMovesSwipeAndSlowOrShortOnesDrag)
{
    struct Case
    {
        const char* what;
        float dx, dy;
        juce::int64 durationMs;
        int kind;
    };

    // At about 11.8 px per mm, 200 px is about 16.9 mm, beyond the 6 mm drag distance. In 50 ms
    // that is about 339 mm/s, and in 100 ms about 169 mm/s, both above 150 mm/s, so both are
    // swipes. Over 2000 ms it is about 8.5 mm/s, so a drag. 40 px, about 3.4 mm, is fast but short
    // of 6 mm, so it stays a drag. 20 px, about 1.7 mm, is within the 2 mm tap tolerance.
    for (const auto& c : { Case { "fast and far", 200, 0, 50, GestureTracker::swipe },
                           Case { "fast and far, vertical", 0, 200, 100, GestureTracker::swipe },
                           Case { "slow", 200, 0, 2000, GestureTracker::drag },
                           Case { "fast, short", 40, 0, 10, GestureTracker::drag },
                           Case { "within the tap tolerance", 20, 0, 10, GestureTracker::touching } })
    {
        SCOPED_TRACE (c.what);
        press ({ 500, 500 }, 1000);
        drag (1000, { 500 + c.dx, 500 + c.dy }, 1000 + c.durationMs);

        EXPECT_EQ (tracker.getKind(), c.kind);
        EXPECT_EQ (tracker.getStartPosition(), juce::Point<int> (500, 500));

        if (c.kind != GestureTracker::touching)
        {
            // As the cases show, the direction is 4 for a rightward move and 2 for a downward one.
            EXPECT_EQ (tracker.getDirection(), c.dx > 0 ? 4 : 2);
            EXPECT_EQ (tracker.getCurrentPosition(), juce::Point<float> (500 + c.dx, 500 + c.dy).toInt());
        }

        release (1000, { 500 + c.dx, 500 + c.dy }, 1000 + c.durationMs);
        EXPECT_EQ (tracker.getKind(), GestureTracker::none) << "the end of a gesture resets it";
    }
}

// Two fingers 100 px apart spread to 300 px apart along x, so the scale rises above 1 and the
// pinch axis is 1.
TEST_F (GestureTrackerTest, FingersMovingApartPinch)
{
    press ({ 400, 300 }, 0);
    press ({ 500, 300 }, 1);
    drag (0, { 300, 300 }, 100);
    drag (1, { 600, 300 }, 101);

    EXPECT_EQ (tracker.getKind(), GestureTracker::pinch);
    EXPECT_EQ (tracker.getPinchAxis(), 1);
    EXPECT_GT (tracker.getScale(), 1.0);
    EXPECT_EQ (tracker.getMaxTouches(), 2);

    release (0, { 300, 300 }, 120);
    release (1, { 600, 300 }, 121);
    // The two fingers make one gesture, started and ended once. Kind 1 is logged on the first
    // update and 4 once the spread becomes a pinch.
    EXPECT_EQ (recorder.calls.joinIntoString (","), "started,updated 1,updated 4,updated 4,ended");
    // Scale and the touch count both reset when the last finger lifts.
    EXPECT_EQ (tracker.getScale(), 1.0);
    EXPECT_EQ (tracker.getMaxTouches(), 0);
}

TEST_F (GestureTrackerTest, FingersMovingTogetherDrag)
{
    press ({ 400, 300 }, 0);
    press ({ 500, 300 }, 1);
    // Small steps, so that neither finger gets ahead of the other by the pinch distance.
    for (int step = 1; step <= 10; ++step)
    {
        drag (0, { 400, 300.0f - 20 * step }, 100 * step);
        drag (1, { 500, 300.0f - 20 * step }, 100 * step + 1);
    }

    EXPECT_EQ (tracker.getKind(), GestureTracker::drag);
    EXPECT_EQ (tracker.getDirection(), 1);
    // The position is the fingers' centroid: x (400 + 500) / 2 = 450, and y 300 - 10 * 20 = 100.
    // The direction is 1 for this upward move.
    EXPECT_EQ (tracker.getCurrentPosition(), juce::Point<int> (450, 100));
}

TEST_F (GestureTrackerTest, HoldFiresOnlyWhileStillTouching)
{
    // The same 5 ms delay for every entry, so the source type of the press does not matter.
    tracker.holdDelay = { 5, 5, 5 };

    press ({ 500, 500 }, 0);
    // The hold fires from the message loop while the finger has not moved.
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([this] { return tracker.hasHoldFired(); }));
    EXPECT_EQ (recorder.calls.joinIntoString (","), "started,updated 1,held 1");
    release (0, { 500, 500 }, 10);

    recorder.calls.clear();
    press ({ 500, 500 }, 100);
    // The drag is delivered before the loop is pumped, so the touch has already become a drag
    // (kind 2) by the time a hold could fire.
    drag (100, { 700, 500 }, 2000);

    // Pump well past the hold delay: a probe timer of ten times the delay marks the time.
    auto probeFired = false;
    juce::Timer::callAfterDelay (50, [&probeFired] { probeFired = true; });
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&probeFired] { return probeFired; }));

    EXPECT_FALSE (tracker.hasHoldFired());
    // The log has no "held" entry, because the touch was no longer touching.
    EXPECT_EQ (recorder.calls.joinIntoString (","), "started,updated 1,updated 2");
}

TEST_F (GestureTrackerTest, UnknownSourceTypeStartsNoHold)
{
    tracker.holdDelay = { 5, 5, 5 };
    // Source type 7 is outside the defaults, so no hold starts even after ten times the delay, and
    // the kind stays touching.
    press ({ 500, 500 }, 0, 7);

    auto probeFired = false;
    juce::Timer::callAfterDelay (50, [&probeFired] { probeFired = true; });
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&probeFired] { return probeFired; }));

    EXPECT_EQ (tracker.getKind(), GestureTracker::touching);
    EXPECT_FALSE (tracker.hasHoldFired());
}
} // namespace
