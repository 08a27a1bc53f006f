/*
 * Tests ScaleDescription, which maps plain values to normalised positions and back, piecewise
 * linear through a table of breakpoints. Each table row pairs a value with a position. The cases
 * cover clamping, tables whose positions do not start at 0, repeated positions, empty and
 * single-breakpoint tables, and breakpoint lookups outside the table.
 */
#include "brelix-ui/parameters/ScaleDescription.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Table = std::vector<brelix::ScaleDescription::Breakpoint>;

// Each breakpoint is a plain value followed by its normalised position.
const Table frequencyTable { { 20.0f, 0.0f }, { 1000.0f, 0.5f }, { 20000.0f, 1.0f } };

// Each case names its situation, gives a table and a mapping to apply, and states the expected
// result.
struct ScaleCase
{
    const char* what;
    Table table;
    std::function<float (const brelix::ScaleDescription&)> map;
    float expected;
};

TEST (ScaleDescription, MapsThroughTheTable)
{
    const auto toNormalised = [] (float v)
    { return [v] (const brelix::ScaleDescription& s) { return s.toNormalised (v); }; };
    const auto fromNormalised = [] (float n)
    { return [n] (const brelix::ScaleDescription& s) { return s.fromNormalised (n); }; };

    // Worked example: 510 lies halfway between 20 and 1000, so it maps halfway between 0 and 0.5,
    // which is 0.25.
    const ScaleCase cases[] {
        { "breakpoint value", frequencyTable, toNormalised (1000.0f), 0.5f },
        { "between breakpoints", frequencyTable, toNormalised (510.0f), 0.25f },
        { "position between breakpoints", frequencyTable, fromNormalised (0.75f), 10500.0f },
        { "above the last value", frequencyTable, toNormalised (30000.0f), 1.0f },
        { "position above 1 reads as 1", frequencyTable, fromNormalised (1.5f), 20000.0f },
        { "position below 0 reads as 0", frequencyTable, fromNormalised (-0.5f), 20.0f },
        { "below a first breakpoint that starts above 0",
          { { 10.0f, 0.2f }, { 20.0f, 0.8f } },
          toNormalised (5.0f),
          0.0f },
        { "at the first value of such a table",
          { { 10.0f, 0.2f }, { 20.0f, 0.8f } },
          toNormalised (10.0f),
          0.0f },
        { "position outside the table's range",
          { { 10.0f, 0.2f }, { 20.0f, 0.8f } },
          fromNormalised (0.1f),
          0.0f },
        { "equal positions give the first value",
          { { 10.0f, 0.0f }, { 20.0f, 0.5f }, { 30.0f, 0.5f }, { 40.0f, 1.0f } },
          fromNormalised (0.5f),
          20.0f },
        { "empty table, position", {}, fromNormalised (0.5f), 0.0f },
        { "empty table, positive value", {}, toNormalised (3.0f), 1.0f },
        { "one breakpoint, position", { { 5.0f, 0.5f } }, fromNormalised (0.5f), 0.0f },
        { "one breakpoint, value above", { { 5.0f, 0.5f } }, toNormalised (6.0f), 1.0f },
    };

    // Each case builds its own ScaleDescription from its table before applying its mapping.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (c.map (brelix::ScaleDescription (c.table)), c.expected) << c.what;
}

TEST (ScaleDescription, MissingBreakpointsReadAsZeroAtMinusOne)
{
    const brelix::ScaleDescription scale (frequencyTable, "Hz");

    // Index 3 is one past the last of three breakpoints and -1 is before the first; both give
    // value 0 at position -1.
    EXPECT_EQ (scale.getBreakpoint (3), brelix::ScaleDescription::Breakpoint (0.0f, -1.0f));
    EXPECT_EQ (scale.getBreakpoint (-1), brelix::ScaleDescription::Breakpoint (0.0f, -1.0f));
    EXPECT_EQ (scale.getMinimum(), 20.0f);
    EXPECT_EQ (scale.getMaximum(), 20000.0f);
    // Breakpoint 0 sits at position 0 and breakpoint 2 at position 1, so the first is not above
    // zero and the last is not below one.
    EXPECT_FALSE (scale.isNormalisedAboveZero (0));
    EXPECT_TRUE (scale.isNormalisedAboveZero (1));
    EXPECT_FALSE (scale.isNormalisedBelowOne (2));
    // A scale with no breakpoints reports a maximum of 0.
    EXPECT_EQ (brelix::ScaleDescription().getMaximum(), 0.0f);
}
} // namespace
