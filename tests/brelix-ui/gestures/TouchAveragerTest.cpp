/*
 * Tests brelix::TouchAverager with two fingers on one component. Listeners get averaged, with the
 * finger count and the mean position of the moves, and then averagerReset, with the mean position
 * where the fingers were released.
 */
#include "brelix-ui/gestures/TouchAverager.h"

#include "support/MessageLoop.h"
#include "support/PointerEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::TouchEvent;
using test_support::pointerEvent;

struct Recorder : brelix::TouchAverager::Listener
{
    void averaged (int count, const brelix::TouchRecord& mean) override
    {
        calls.add ("averaged " + juce::String (count) + " at " + mean.latest().position.toString());
    }

    void averagerReset (const brelix::TouchRecord& releasedMean) override
    {
        calls.add ("reset at " + releasedMean.latest().position.toString());
    }

    juce::StringArray calls;
};

TEST (TouchAverager, ReportsTheMeanOfMovesThenOfReleases)
{
    juce::Component component;
    component.setBounds (0, 0, 1000, 1000);
    brelix::TouchAverager averager (5);
    Recorder recorder;
    averager.addListener (&recorder);
    auto& touches = averager.getTouchList();

    touches.press (TouchEvent (test_support::pressEvent (component, { 100, 100 }, 0)));
    touches.press (TouchEvent (test_support::pressEvent (component, { 300, 100 }, 1)));
    touches.drag (TouchEvent (pointerEvent (component, { 100, 200 }, { 100, 100 }, 10, 0)));
    touches.drag (TouchEvent (pointerEvent (component, { 300, 200 }, { 300, 100 }, 11, 1)));
    // Counted up to, not waited for exactly, and the messages left delivered: a call too many shows.
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return recorder.calls.size() >= 1; }));
    // Any messages still queued are delivered, so an extra call would raise the count checked
    // next.
    test_support::dispatchPendingMessages();
    EXPECT_EQ (recorder.calls.size(), 1);
    // The mean of (100, 200) and (300, 200) is (200, 200).
    EXPECT_EQ (recorder.calls[0], "averaged 2 at 200, 200");

    touches.release (TouchEvent (pointerEvent (component, { 100, 300 }, { 100, 100 }, 20, 0)));
    touches.release (TouchEvent (pointerEvent (component, { 300, 300 }, { 300, 100 }, 21, 1)));
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return recorder.calls.size() >= 3; }));
    test_support::dispatchPendingMessages();
    EXPECT_EQ (recorder.calls.size(), 3);
    // Releasing reports the last mean of the moves once more before resetting.
    EXPECT_EQ (recorder.calls[1], "averaged 2 at 200, 200") << "no move since";
    // The reset carries the mean of the release points (100, 300) and (300, 300), which is (200,
    // 300).
    EXPECT_EQ (recorder.calls[2], "reset at 200, 300");
}
} // namespace
