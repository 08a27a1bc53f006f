/*
 * Tests for brelix::ConsecutiveClickAggregator, which takes mouseDown, mouseDrag and mouseUp and
 * reports to Listeners as pressStarted, pressed, dragged and released, each with a click count.
 * Recorder logs each call as its name and count. The fixture clicks on a 1000 x 1000 component,
 * sets a 20 ms timeout and pumps the message loop until getNumPending is zero. The cases show
 * pressStarted arriving at once, while pressed and released of a sequence arrive once with its
 * final count, either when maxClicks is reached, on a drag, or after the timeout.
 */
#include "brelix-ui/gestures/ConsecutiveClickAggregator.h"

#include "support/MessageLoop.h"
#include "support/PointerEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::ConsecutiveClickAggregator;
using brelix::TouchEvent;

struct Recorder : ConsecutiveClickAggregator::Listener
{
    void pressStarted (const TouchEvent& e) override { add ("pressStarted", e); }
    void pressed (const TouchEvent& e) override { add ("pressed", e); }
    void dragged (const TouchEvent& e) override { add ("dragged", e); }
    void released (const TouchEvent& e) override { add ("released", e); }

    // Logging the click count means "pressed 2" records one report of a double click.
    void add (const char* what, const TouchEvent& e)
    {
        calls.add (juce::String (what) + " " + juce::String (e.event.getNumberOfClicks()));
        // The event is copied, so tests can read its positions after the callback returns.
        last = std::make_unique<TouchEvent> (e);
    }

    juce::StringArray calls;
    std::unique_ptr<TouchEvent> last;
};

// Headless the display has 300 dpi: the default 3 mm between presses are about 35 px.
struct ConsecutiveClickAggregatorTest : testing::Test
{
    ConsecutiveClickAggregatorTest()
    {
        component.setBounds (0, 0, 1000, 1000);
        // Keeps each wait for a sequence to time out short.
        aggregator.timeoutMs = 20;
        aggregator.addListener (&recorder);
    }

    // Presses at the current time and releases 5 ms later at the same point, then moves the clock
    // on 10 ms. Whether successive clicks join one sequence is left to the positions the callers
    // pass.
    void click (juce::Component& target, juce::Point<float> p)
    {
        aggregator.mouseDown (test_support::pressEvent (target, p, time));
        aggregator.mouseUp (test_support::pointerEvent (target, p, p, time + 5, time));
        time += 10;
    }

    // True once no sequence is pending; callers ASSERT it so that a stuck sequence stops the test.
    bool waitUntilSettled()
    {
        return test_support::dispatchMessagesUntil ([this] { return aggregator.getNumPending() == 0; });
    }

    juce::Component component;
    ConsecutiveClickAggregator aggregator;
    Recorder recorder;
    juce::int64 time = 1000;
};

TEST_F (ConsecutiveClickAggregatorTest, ReportsEachSequenceOnceWithItsFinalCount)
{
    struct Case
    {
        int clicks, maxClicks;
        const char* atOnce;
        const char* afterTimeout;
    };

    // With three allowed, one or two clicks wait for the timeout, while a third reaches the
    // maximum and reports at once. With two allowed, the third click starts a new sequence that
    // reports a single click after the timeout.
    for (const auto& c :
         { Case { 1, 3, "pressStarted 1", "pressStarted 1,pressed 1,released 1" },
           Case { 2, 3, "pressStarted 1", "pressStarted 1,pressed 2,released 2" },
           Case { 3, 3, "pressStarted 1,pressed 3,released 3", "pressStarted 1,pressed 3,released 3" },
           Case { 2, 2, "pressStarted 1,pressed 2,released 2", "pressStarted 1,pressed 2,released 2" },
           Case { 3, 2, "pressStarted 1,pressed 2,released 2,pressStarted 1",
                  "pressStarted 1,pressed 2,released 2,pressStarted 1,pressed 1,released 1" } })
    {
        SCOPED_TRACE (testing::Message() << c.clicks << " clicks, at most " << c.maxClicks);
        // The log is cleared for each case while the aggregator is shared; the settled wait of the
        // case before ensures nothing pending carries over.
        recorder.calls.clear();
        aggregator.maxClicks = c.maxClicks;

        // Clicks 5 px apart stay well inside the roughly 35 px allowed between presses, so they
        // join one sequence.
        for (int i = 0; i < c.clicks; ++i)
            click (component, { 100.0f + 5 * i, 100 });

        EXPECT_EQ (recorder.calls.joinIntoString (","), c.atOnce);
        ASSERT_TRUE (waitUntilSettled());
        EXPECT_EQ (recorder.calls.joinIntoString (","), c.afterTimeout);
    }
}

TEST_F (ConsecutiveClickAggregatorTest, ReleasedCarriesTheSequencePositionsOnScreen)
{
    // With the component at (200, 300), local (10, 20) becomes (210, 320) on screen, and (12, 21)
    // becomes (212, 321).
    component.setTopLeftPosition (200, 300);
    aggregator.mouseDown (test_support::pressEvent (component, { 10, 20 }, 0));
    aggregator.mouseUp (test_support::pointerEvent (component, { 12, 21 }, { 10, 20 }, 5, 0));
    ASSERT_TRUE (waitUntilSettled());

    ASSERT_NE (recorder.last, nullptr);
    EXPECT_EQ (recorder.last->screenDownPosition, juce::Point<int> (210, 320));
    EXPECT_EQ (recorder.last->screenPosition, juce::Point<int> (212, 321));
}

TEST_F (ConsecutiveClickAggregatorTest, APressFarAwayStartsAnotherSequence)
{
    // 50 px apart is beyond the roughly 35 px tolerance, so two sequences are pending. The
    // second's pressStarted is logged before either sequence reports.
    click (component, { 100, 100 });
    click (component, { 150, 100 });

    EXPECT_EQ (aggregator.getNumPending(), 2);
    ASSERT_TRUE (waitUntilSettled());
    EXPECT_EQ (recorder.calls.joinIntoString (","),
               "pressStarted 1,pressStarted 1,pressed 1,released 1,pressed 1,released 1");
}

TEST_F (ConsecutiveClickAggregatorTest, ADragDeliversThePressAtOnce)
{
    aggregator.mouseDown (test_support::pressEvent (component, { 100, 100 }, 0));
    // A 1 px drag without the extra arguments reports nothing yet.
    aggregator.mouseDrag (test_support::pointerEvent (component, { 101, 100 }, { 100, 100 }, 3, 0));
    EXPECT_EQ (recorder.calls.joinIntoString (","), "pressStarted 1") << "no movement reported yet";

    // Once the drag with the extra arguments arrives, the press is delivered at once, followed by
    // the drag. The release then ends the sequence without waiting for the timeout.
    aggregator.mouseDrag (test_support::pointerEvent (component, { 110, 100 }, { 100, 100 }, 5, 0, 1, true));
    aggregator.mouseUp (test_support::pointerEvent (component, { 110, 100 }, { 100, 100 }, 8, 0, 1, true));

    EXPECT_EQ (recorder.calls.joinIntoString (","), "pressStarted 1,pressed 1,dragged 1,released 1");
    EXPECT_EQ (aggregator.getNumPending(), 0);
}

TEST_F (ConsecutiveClickAggregatorTest, AReleaseOfNoSequencePassesUnchanged)
{
    // A release with a count of 4 and no sequence behind it is passed on with its own count.
    aggregator.mouseUp (test_support::pointerEvent (component, { 10, 10 }, { 10, 10 }, 5, 0, 4));
    EXPECT_EQ (recorder.calls.joinIntoString (","), "released 4");
}

TEST_F (ConsecutiveClickAggregatorTest, ASequenceOfADeletedComponentIsDropped)
{
    auto doomed = std::make_unique<juce::Component>();
    doomed->setBounds (0, 0, 100, 100);
    // The component is deleted before the timeout, so pressed and released are dropped. The
    // pending sequence must still clear, or waitUntilSettled would fail.
    click (*doomed, { 10, 10 });
    doomed.reset();

    ASSERT_TRUE (waitUntilSettled());
    EXPECT_EQ (recorder.calls.joinIntoString (","), "pressStarted 1");
}
} // namespace
