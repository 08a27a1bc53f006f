/*
 * Tests for TouchList, which follows several pointers from press to release and tells a listener
 * about each step. Each test feeds press, drag and release events built on a 1000 by 1000
 * component. The Recorder listener appends one name per callback, so a whole callback sequence can
 * be compared as one comma-joined string. The first test follows two pointers until both are up.
 * The second checks which events are taken to belong to the one existing record.
 */
#include "brelix-ui/gestures/TouchList.h"

#include "support/PointerEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::TouchEvent;
using test_support::pointerEvent;

// Keeps the callbacks in the order they arrive, so the tests check their sequence as well as their
// count.
struct Recorder : brelix::TouchList::Listener
{
    void touchesBegan() override { calls.add ("began"); }
    void touchStarted (brelix::TouchRecord&) override { calls.add ("started"); }
    void touchMoved (brelix::TouchRecord&) override { calls.add ("moved"); }
    void touchEnded (brelix::TouchRecord&) override { calls.add ("ended"); }
    void allTouchesEnded() override { calls.add ("all ended"); }

    juce::StringArray calls;
};

struct TouchListTest : testing::Test
{
    TouchListTest()
    {
        component.setBounds (0, 0, 1000, 1000);
        // Registered before any event, so the first "began" is captured.
        touches.addListener (&recorder);
    }

    juce::Component component;
    brelix::TouchList touches;
    Recorder recorder;
};

// The second pointer is pressed at (400, 100) at 20 ms, so the drag and release that carry that
// down position and down time belong to it.
TEST_F (TouchListTest, FollowsSeveralPointersUntilTheLastIsUp)
{
    touches.press (TouchEvent (test_support::pressEvent (component, { 100, 100 }, 0)));
    touches.press (TouchEvent (test_support::pressEvent (component, { 400, 100 }, 20)));
    touches.drag (TouchEvent (pointerEvent (component, { 450, 100 }, { 400, 100 }, 50, 20)));
    // Releasing the first pointer leaves its record in the list, ended, while the other is still
    // down: two records, one active.
    touches.release (TouchEvent (pointerEvent (component, { 100, 100 }, { 100, 100 }, 60, 0)));

    ASSERT_EQ (touches.getTouches().size(), 2u);
    EXPECT_EQ (touches.getNumActive(), 1);
    EXPECT_EQ (touches.getTouches()[1].latest().position, juce::Point<int> (450, 100));
    // The merged record starts at the mean of the two presses: ((100 + 400) / 2, 100) = (250,
    // 100).
    EXPECT_EQ (touches.getMerged().first().position, juce::Point<int> (250, 100));

    touches.release (TouchEvent (pointerEvent (component, { 450, 100 }, { 400, 100 }, 70, 20)));

    // Only the release of the last active pointer clears the list and adds the single "all ended".
    EXPECT_TRUE (touches.getTouches().empty());
    EXPECT_EQ (recorder.calls.joinIntoString (","), "began,started,started,moved,ended,ended,all ended");
}

// An event goes to a record only when its down position lies within 2 px of the press and its down
// time and source type match exactly. Otherwise nothing is called and the record stays where it
// was.
TEST_F (TouchListTest, EventsOfNoRecordAreIgnored)
{
    touches.press (TouchEvent (test_support::pressEvent (component, { 100, 100 }, 0)));

    struct Case
    {
        const char* what;
        juce::Point<float> downPosition;
        juce::int64 downTime;
        int sourceType;
        bool matches;
    };

    for (const auto& c :
         { Case { "2 px off", { 102, 100 }, 0, 0, true }, Case { "3 px off", { 103, 100 }, 0, 0, false },
           Case { "3 px off diagonally", { 101, 103 }, 0, 0, false },
           Case { "other down time", { 100, 100 }, 5, 0, false },
           Case { "other source", { 100, 100 }, 0, 1, false } })
    {
        SCOPED_TRACE (c.what);
        recorder.calls.clear();
        // Moves to (150, 100) at 30 ms, keeping each case's down position and down time.
        const auto e = pointerEvent (component, { 150, 100 }, c.downPosition, 30, c.downTime);
        touches.drag (TouchEvent (e, c.sourceType));
        touches.release (TouchEvent (e, c.sourceType));

        EXPECT_EQ (recorder.calls.joinIntoString (","), c.matches ? "moved,ended,all ended" : "");

        // A matching release ends and clears the only record, so the pointer is pressed again to
        // give the next case the same starting state.
        if (c.matches)
            touches.press (TouchEvent (test_support::pressEvent (component, { 100, 100 }, 0)));
        else
            EXPECT_EQ (touches.getTouches().front().latest().position, juce::Point<int> (100, 100));
    }
}
} // namespace
