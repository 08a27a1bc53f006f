/*
 * Checks SizeLimits, which holds a minimum and maximum for each axis, kept between 0 and 999999,
 * plus optional relative fractions that are later resolved against an area. The single table test
 * builds a fresh SizeLimits inside each row's lambda and compares the resulting Range, so no row
 * sees another's state. The rows cover clamping, the static add and combineAcross helpers,
 * intersect, stack and addBorder, which build on those helpers, and the order applyRelative then
 * restoreAbsolute. The last test pins down which relative limit an absolute setter clears.
 */
#include "brelix-ui/layout/SizeLimits.h"

#include "brelix-ui/layout/LayoutPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
using brelix::Layout::Axis;
using brelix::Layout::SizeLimits;
using Range = SizeLimits::Range;

// Used to show that add and addBorder saturate at the int limit instead of wrapping.
constexpr auto intMax = std::numeric_limits<int>::max();

// Sets the minimum before the maximum, so a maximum below the minimum lowers it: withWidth (50,
// 20) gives { 20, 20 }. The trailing true also clears that side's relative limit, as the last test
// shows.
SizeLimits withWidth (int minimum, int maximum)
{
    SizeLimits limits;
    limits.setLimit (Axis::width, false, minimum, true);
    limits.setLimit (Axis::width, true, maximum, true);
    return limits;
}

TEST (SizeLimits, DefaultsAndCollapsedValue)
{
    // A default SizeLimits spans 0 to 999999 on both axes, while collapsed() pins both axes to 0.
    const SizeLimits defaults;
    const auto collapsed = SizeLimits::collapsed();

    for (const auto axis : { Axis::width, Axis::height })
    {
        EXPECT_EQ (defaults.getRange (axis), (Range { 0, 999999 }));
        EXPECT_EQ (defaults.getAbsoluteRange (axis), (Range { 0, 999999 }));
        EXPECT_FALSE (defaults.hasRelative (axis));
        EXPECT_EQ (collapsed.getRange (axis), (Range { 0, 0 }));
        EXPECT_EQ (collapsed.getAbsoluteRange (axis), (Range { 0, 0 }));
        EXPECT_FALSE (collapsed.hasRelative (axis));
    }
}

TEST (SizeLimits, Operations)
{
    // One table row: a name for the failure trace, a lambda that builds its own limits and returns
    // a Range, and the Range it must produce.
    struct Row
    {
        const char* name;
        std::function<Range()> compute;
        Range expected;
    };

    const Row rows[] = {
        { "maximum 1000000 is stored as 999999",
          []
          {
              SizeLimits l;
              // 999999 is the largest stored value, so anything above it is clamped to it.
              l.setLimit (Axis::width, true, 1000000, true);
              return l.getAbsoluteRange (Axis::width);
          },
          { 0, 999999 } },
        { "minimum -3 is stored as 0",
          []
          {
              SizeLimits l;
              l.setLimit (Axis::height, false, -3, true);
              return l.getRange (Axis::height);
          },
          { 0, 999999 } },
        { "minimum 2000000 stays within the largest maximum",
          []
          {
              SizeLimits l;
              // The minimum is capped at the largest maximum, and the default maximum of 999999
              // then keeps them equal.
              l.setLimit (Axis::width, false, 2000000, true);
              return l.getAbsoluteRange (Axis::width);
          },
          { 999999, 999999 } },
        { "a maximum below the minimum lowers it",
          [] { return withWidth (50, 20).getRange (Axis::width); },
          { 20, 20 } },
        { "a minimum above the maximum raises it",
          []
          {
              // Raising the minimum to 30 past the maximum of 20 pulls the maximum up with it,
              // giving { 30, 30 }.
              auto l = withWidth (10, 20);
              l.setLimit (Axis::width, false, 30, true);
              return l.getRange (Axis::width);
          },
          { 30, 30 } },
        { "a negative maximum stays",
          [] { return withWidth (-5, -5).getAbsoluteRange (Axis::width); },
          { -5, -5 } },
        { "add",
          [] {
              // Minima add to 15, while 999999 + 20 stays 999999 because an unlimited maximum does
              // not grow.
              return SizeLimits::add ({ 10, 999999 }, { 5, 20 });
          },
          { 15, 999999 } },
        { "add saturates the minimum and raises the maximum to it",
          [] {
              // intMax - 5 + 10 saturates at intMax, and the maximum is raised to match so the
              // range stays ordered.
              return SizeLimits::add ({ intMax - 5, 999999 }, { 10, 20 });
          },
          { intMax, intMax } },
        { "combineAcross, disjoint",
          [] {
              // Across an axis the larger minimum and the larger maximum win: max (10, 30) = 30
              // and max (20, 40) = 40.
              return SizeLimits::combineAcross ({ 10, 20 }, { 30, 40 });
          },
          { 30, 40 } },
        { "combineAcross, nested",
          [] {
              return SizeLimits::combineAcross ({ 10, 50 }, { 30, 40 });
          },
          { 30, 50 } },
        { "intersect with a containing range changes nothing",
          []
          {
              auto l = withWidth (20, 80);
              l.intersect (Axis::width, { 10, 90 });
              return l.getRange (Axis::width);
          },
          { 20, 80 } },
        { "intersect with a fixed size outside the range",
          []
          {
              auto l = withWidth (20, 80);
              // A fixed 100 outside 20..80 ends at the nearest allowed size, 80.
              l.intersect (Axis::width, { 100, 100 });
              return l.getRange (Axis::width);
          },
          { 80, 80 } },
        { "stack adds along the axis",
          []
          {
              auto l = withWidth (10, 20);
              // Horizontal stacking uses add on the width: 10 + 5 = 15, and 20 + 999999 stays at
              // 999999.
              l.stack (brelix::Layout::Orientation::horizontal, withWidth (5, 999999));
              return l.getRange (Axis::width);
          },
          { 15, 999999 } },
        { "stack combines across the axis",
          []
          {
              auto l = withWidth (10, 20);
              // Vertical stacking uses combineAcross on the width: max (10, 15) = 15 and max (20,
              // 18) = 20.
              l.stack (brelix::Layout::Orientation::vertical, withWidth (15, 18));
              return l.getRange (Axis::width);
          },
          { 15, 20 } },
        { "addBorder, unlimited maximum stays unlimited",
          []
          {
              auto l = withWidth (10, 999995);
              // The second and fourth border values, 3 and 4, widen the range by 7: 10 becomes 17,
              // and 999995 + 7 goes past 999999 and is clamped to it.
              l.addBorder ({ 0, 3, 0, 4 });
              return l.getAbsoluteRange (Axis::width);
          },
          { 17, 999999 } },
        { "addBorder, negative border",
          []
          {
              auto l = withWidth (10, 20);
              // A border of -15 takes 10 below zero, so it is clamped to 0, and 20 - 15 gives 5.
              l.addBorder ({ 0, -10, 0, -5 });
              return l.getRange (Axis::width);
          },
          { 0, 5 } },
        { "addBorder saturates",
          []
          {
              SizeLimits l;
              // Two borders of intMax saturate instead of overflowing.
              l.addBorder ({ 0, intMax, 0, intMax });
              return l.getRange (Axis::width);
          },
          { intMax, intMax } },
        { "applyRelative with an empty area changes nothing",
          []
          {
              SizeLimits l;
              l.setRelativeLimit (Axis::width, false, 0.5f);
              // The area has width 100 but height 0, and the test expects it to count as empty, so
              // nothing is applied.
              l.applyRelative ({ 0, 0, 100, 0 });
              return l.getRange (Axis::width);
          },
          { 0, 999999 } },
        { "applyRelative: minimum first, then the maximum no lower than it",
          []
          {
              SizeLimits l;
              l.setRelativeLimit (Axis::width, false, 0.5f);
              l.setRelativeLimit (Axis::width, true, 0.3f);
              // The minimum resolves first to 0.5 * 100 = 50, then the maximum of 0.3 * 100 = 30
              // is raised to 50.
              l.applyRelative ({ 0, 0, 100, 10 });
              return l.getRange (Axis::width);
          },
          { 50, 50 } },
        { "applyRelative keeps the minimum within the maximum",
          []
          {
              auto l = withWidth (0, 40);
              l.setRelativeLimit (Axis::width, false, 0.5f);
              // The relative minimum of 50 is held to the absolute maximum of 40.
              l.applyRelative ({ 0, 0, 100, 10 });
              return l.getRange (Axis::width);
          },
          { 40, 40 } },
        { "applyRelative uses the height for the height",
          []
          {
              SizeLimits l;
              l.setRelativeLimit (Axis::height, true, 0.25f);
              // A height fraction resolves against the area's height: 0.25 * 40 = 10.
              l.applyRelative ({ 0, 0, 100, 40 });
              return l.getRange (Axis::height);
          },
          { 0, 10 } },
        { "fractions above 1 are lowered to 1",
          []
          {
              SizeLimits l;
              // The fraction 3.0 is treated as 1, so the minimum becomes the full width of 100.
              l.setRelativeLimit (Axis::width, false, 3.0f);
              l.applyRelative ({ 0, 0, 100, 10 });
              return l.getRange (Axis::width);
          },
          { 100, 999999 } },
        { "restoreAbsolute brings back the absolute limits",
          []
          {
              auto l = withWidth (10, 30);
              l.setRelativeLimit (Axis::width, false, 0.5f);
              l.setRelativeLimit (Axis::width, true, 0.8f);
              l.applyRelative ({ 0, 0, 100, 10 });
              // Undoes the resolved 50..80 and brings back the absolute 10..30 set before it.
              l.restoreAbsolute();
              return l.getRange (Axis::width);
          },
          { 10, 30 } },
    };

    for (const auto& row : rows)
    {
        // Labels any failure with the row's name, since the loop body is the same for all rows.
        SCOPED_TRACE (row.name);
        EXPECT_EQ (row.compute(), row.expected);
    }
}

TEST (SizeLimits, AbsoluteSetterClearsOnlyItsOwnRelativeLimit)
{
    SizeLimits limits;
    limits.setRelativeLimit (Axis::width, false, 0.5f);
    limits.setRelativeLimit (Axis::width, true, 0.7f);

    // With a false last argument the relative minimum of 0.5 survives.
    limits.setLimit (Axis::width, false, 10, false);
    EXPECT_EQ (limits.getRelativeLimit (Axis::width, false), 0.5f);

    // Only the minimum's relative limit is cleared; the maximum's 0.7 keeps hasRelative true.
    limits.setLimit (Axis::width, false, 10, true);
    EXPECT_EQ (limits.getRelativeLimit (Axis::width, false), SizeLimits::unset);
    EXPECT_TRUE (limits.hasRelative (Axis::width));

    // Clearing the maximum's relative limit as well leaves no relative limit on the width.
    limits.setLimit (Axis::width, true, 10, true);
    EXPECT_FALSE (limits.hasRelative (Axis::width));
}
} // namespace
