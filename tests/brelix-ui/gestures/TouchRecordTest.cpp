/*
 * Tests for TouchRecord, which follows one pointer's points over time. Each added point updates
 * the step direction, the total distance, the distance per direction and the speed. History can
 * keep every point or only the first and latest. merge folds several records into one whose ends
 * are the means of theirs. startAt builds a record from a press on a 1000 by 1000 component.
 */
#include "brelix-ui/gestures/TouchRecord.h"

#include "brelix-ui/gestures/ScreenMetrics.h"
#include "support/PointerEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::TouchRecord;

struct TouchRecordTest : testing::Test
{
    TouchRecordTest() { component.setBounds (0, 0, 1000, 1000); }

    // keepHistory defaults to false, which keeps only the two ends of the path.
    TouchRecord startAt (juce::Point<int> p, juce::int64 timeMs, bool keepHistory = false)
    {
        return TouchRecord (brelix::TouchEvent (test_support::pressEvent (component, p.toFloat(), timeMs)),
                            keepHistory);
    }

    juce::Component component;
};

// A step whose horizontal and vertical parts are equal counts as horizontal: (3, -3) is right and
// (-3, 3) is left. Negative y is up, and a zero step has direction none.
TEST_F (TouchRecordTest, StepsCountInTheirDirectionWithTiesHorizontal)
{
    struct Case
    {
        int dx, dy, direction;
    };

    for (const auto& c : { Case { 3, -3, TouchRecord::right }, Case { -3, 3, TouchRecord::left },
                           Case { 0, -5, TouchRecord::up }, Case { 1, 5, TouchRecord::down },
                           Case { -5, 0, TouchRecord::left }, Case { 0, 0, TouchRecord::none } })
    {
        SCOPED_TRACE (testing::Message() << "step (" << c.dx << ", " << c.dy << ")");
        auto t = startAt ({ 100, 100 }, 0);
        // Every step comes 100 ms after the press. For (3, -3) the length is about 4.243 px, so
        // the speed is 4.243 / 0.1 ≈ 42.43 px per second.
        t.addPoint ({ 100, { 100 + c.dx, 100 + c.dy } });

        const auto length = std::hypot (c.dx, c.dy);
        EXPECT_EQ (t.direction, c.direction);
        EXPECT_DOUBLE_EQ (t.distance, length);
        // perDirection is indexed by direction. The none slot, index 0, gets nothing from a zero
        // step.
        EXPECT_DOUBLE_EQ (t.perDirection[(size_t)c.direction], c.direction == 0 ? 0.0 : length);
        EXPECT_DOUBLE_EQ (t.speed, length / 0.1);
        EXPECT_EQ (t.latest().position, juce::Point<int> (100 + c.dx, 100 + c.dy));
    }
}

// A point that repeats the last position counts as rest. The speed drops to zero once more than
// 200 ms have passed since the last move.
TEST_F (TouchRecordTest, ARestingPointerSlowsToZeroAfterAFifthOfASecond)
{
    auto t = startAt ({ 0, 0 }, 0);
    t.addPoint ({ 100, { 50, 0 } });
    t.addPoint ({ 250, { 50, 0 } });
    // 50 px in 100 ms gives 500 px/s, and this value is kept 150 ms after the move.
    EXPECT_DOUBLE_EQ (t.speed, 500.0) << "150 ms still is no rest";

    // 201 ms after the move at 100 ms, so the speed becomes zero.
    t.addPoint ({ 301, { 50, 0 } });
    EXPECT_EQ (t.speed, 0.0);
    EXPECT_EQ (t.history.size(), 2u);
    EXPECT_EQ (t.latest().time, 100) << "resting leaves the history alone";
}

// In both modes the ends, the distance and the average speed agree. Only the number of stored
// points differs.
TEST_F (TouchRecordTest, HistoryKeepsEveryPointOrOnlyTheEnds)
{
    for (const auto keep : { true, false })
    {
        auto t = startAt ({ 0, 0 }, 0, keep);
        t.addPoint ({ 10, { 10, 0 } });
        t.addPoint ({ 20, { 20, 0 } });

        EXPECT_EQ (t.history.size(), keep ? 3u : 2u);
        EXPECT_EQ (t.first().position, juce::Point<int> (0, 0));
        EXPECT_EQ (t.latest().position, juce::Point<int> (20, 0));
        EXPECT_NEAR (t.getDistanceMillimetres(), brelix::pixelsToMillimetres (20.0, { 20, 0 }), 1e-9);
        // The path takes 20 ms, so the average speed is the distance divided by 0.02 s.
        EXPECT_NEAR (t.getAverageSpeedMillimetres(), t.getDistanceMillimetres() / 0.02, 1e-9);
    }
}

// a runs from (100, 100) at 0 ms to (200, 100) at 100 ms. b runs from (300, 200) at 10 ms to (400,
// 200) at 150 ms. The merged ends are the means of their ends: (200, 150) and (300, 150).
TEST_F (TouchRecordTest, MergeOfTwoIsTheirMean)
{
    auto a = startAt ({ 100, 100 }, 0);
    a.addPoint ({ 100, { 200, 100 } });
    auto b = startAt ({ 300, 200 }, 10);
    b.addPoint ({ 150, { 400, 200 } });
    b.ended = true;

    TouchRecord merged;
    merged.merge (a, 0);
    merged.merge (b, 1);

    EXPECT_EQ (merged.first().position, juce::Point<int> (200, 150));
    EXPECT_EQ (merged.latest().position, juce::Point<int> (300, 150));
    // The times are not averaged: the merged record starts at the earlier first time, 0, and ends
    // at the later latest time, 150.
    EXPECT_EQ (merged.first().time, 0);
    EXPECT_EQ (merged.latest().time, 150);
    EXPECT_DOUBLE_EQ (merged.distance, 100.0);
    // a moves 100 px in 0.1 s, which is 1000 px/s. b moves 100 px in 0.14 s, about 714.3 px/s.
    // Their mean is about 857.1 px/s.
    EXPECT_DOUBLE_EQ (merged.speed, (1000.0 + 100.0 / 0.14) / 2);
    EXPECT_EQ (merged.getDominantDirection(), TouchRecord::right);
    // One ended input does not make the merged record ended while a is still active.
    EXPECT_FALSE (merged.ended);
}

// a moves 50 px left and b moves 50 px right, so neither direction wins.
TEST_F (TouchRecordTest, MergeOfOpposedTouchesHasNoCommonDirection)
{
    auto a = startAt ({ 100, 100 }, 0);
    a.addPoint ({ 100, { 50, 100 } });
    auto b = startAt ({ 300, 100 }, 10);
    b.addPoint ({ 100, { 350, 100 } });

    TouchRecord merged;
    merged.merge (a, 0);
    merged.merge (b, 1);

    EXPECT_EQ (merged.getDominantDirection(), TouchRecord::none);
    EXPECT_EQ (merged.perDirection[0], 1.0);
}

TEST_F (TouchRecordTest, MergeKeepsTheCentreOfTouchesThatHaveNotMoved)
{
    // With the whole history kept, an unmoved touch has a single entry: it is both of its ends.
    TouchRecord merged;
    merged.merge (startAt ({ 100, 40 }, 0, true), 0);
    merged.merge (startAt ({ 300, 60 }, 5, true), 1);

    // The mean of (100, 40) and (300, 60) is (200, 50), for both ends.
    EXPECT_EQ (merged.first().position, juce::Point<int> (200, 50));
    EXPECT_EQ (merged.latest().position, juce::Point<int> (200, 50));
}
} // namespace
