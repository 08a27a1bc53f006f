/*
 * Tests for BasicArranger, which places a section's children along a row or a column. A table of
 * arrangements checks exact child bounds, covering growth order, minima and maxima, spacers,
 * cross-axis justification and relative sizes. Further tests check that relative limits are
 * resolved only during layout, and the limits and content bounds a row reports. A randomised test
 * compares the usual growth with the pixel-by-pixel mode on nested sections. ChildSetup functions
 * configure each child, and Arrangement builds a root with the arranger and one child per setup,
 * then lays it out.
 */
#include "brelix-ui/layout/BasicArranger.h"

#include "brelix-ui/layout/Section.h"

#include "brelix-ui/layout/LayoutPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using brelix::Layout::Axis;
using brelix::Layout::BasicArranger;
using brelix::Layout::Section;
using brelix::Layout::SizeLimits;
using brelix::Layout::Visibility;
namespace Orientation = brelix::Layout::Orientation;
using Range = SizeLimits::Range;
using Rect = juce::Rectangle<int>;
using ChildSetup = std::function<void (Section&)>;

const ChildSetup plain = [] (Section&) {};

ChildSetup minWidth (int width)
{
    return [=] (Section& s) { s.setMinWidth (width); };
}

ChildSetup widthRange (int minimum, int maximum)
{
    return [=] (Section& s)
    {
        s.setMinWidth (minimum);
        s.setMaxWidth (maximum);
    };
}

const ChildSetup collapsed = [] (Section& s) { s.setVisibility (Visibility::collapsed); };

// The Settings fields here are orientation, size reference, spacer minimum, spacer maximum and
// spacer placement. row gives the spacer a fixed size by passing the same value as its minimum and
// maximum.
BasicArranger::Settings row (int spacerPlacement = 0, int spacerSize = 0,
                             int reference = BasicArranger::wholeArea)
{
    return { Orientation::horizontal, reference, spacerSize, spacerSize, spacerPlacement };
}

/** A root with the arranger and one child per setup; sets the root's bounds to the area. */
struct Arrangement
{
    // Children are named by their index at the time they are added: "0", "1" and so on.
    Arrangement (const BasicArranger::Settings& settings, const std::vector<ChildSetup>& setups)
    {
        root.setArranger (std::make_unique<BasicArranger> (settings));
        for (const auto& setup : setups)
            setup (*root.addSection (juce::String (root.getSections().size())));
    }

    // Setting the root's bounds runs the arranger. The children's bounds are then read back in the
    // order they were added.
    std::vector<Rect> arrange (Rect area)
    {
        root.setBounds (area);
        std::vector<Rect> result;
        for (auto* child : root.getSections())
            result.push_back (child->getBounds());
        return result;
    }

    Section root { "root" };
};

TEST (BasicArranger, Arrangements)
{
    struct Row
    {
        const char* name;
        BasicArranger::Settings settings;
        std::vector<ChildSetup> children;
        Rect area;
        std::vector<Rect> expected;
    };

    // Worked cases. 101 px splits 50/51, with the odd pixel going to the second child. With minima
    // 10 and 50 in 120 px, the first child grows by 40 px to reach 50, then the last 20 px split
    // evenly, giving 60/60. With collapsed children, the zero-size section is centred across the
    // row, at y 5. In "spacers all around", the 80 free pixels split over three spacers as 26, 27
    // and 27. A relative width of 0.5 takes 150 of 300 px on the whole area, but 100 of the 200 px
    // left after the other child's 100 px minimum on remainingArea.
    const Row rows[] = {
        { "growth starts at the second child",
          row(),
          { plain, plain },
          { 0, 0, 101, 10 },
          { { 0, 0, 50, 10 }, { 50, 0, 51, 10 } } },
        { "the larger minimum waits for the smaller to catch up",
          row(),
          { minWidth (10), minWidth (50) },
          { 0, 0, 120, 10 },
          { { 0, 0, 60, 10 }, { 60, 0, 60, 10 } } },
        { "a full child leaves the growth",
          row(),
          { minWidth (50), widthRange (10, 20) },
          { 0, 0, 100, 10 },
          { { 0, 0, 80, 10 }, { 80, 0, 20, 10 } } },
        { "minima overflow the area",
          row(),
          { minWidth (80), minWidth (70) },
          { 5, 0, 100, 10 },
          { { 5, 0, 80, 10 }, { 85, 0, 70, 10 } } },
        { "maxima end the row short, unjustified along it",
          row(),
          { widthRange (0, 20), widthRange (0, 30) },
          { 0, 0, 100, 10 },
          { { 0, 0, 20, 10 }, { 20, 0, 30, 10 } } },
        { "no spacer before a collapsed child",
          row (BasicArranger::inBetween, 10),
          { plain, collapsed, plain },
          { 0, 0, 100, 10 },
          { { 0, 0, 45, 10 }, { 45, 5, 0, 0 }, { 55, 0, 45, 10 } } },
        { "a collapsed first child does not stop the spacer before the second",
          row (BasicArranger::inBetween, 10),
          { collapsed, plain, plain },
          { 0, 0, 100, 10 },
          { { 0, 5, 0, 0 }, { 10, 0, 40, 10 }, { 60, 0, 40, 10 } } },
        { "spacers before and after",
          row (BasicArranger::before | BasicArranger::after, 10),
          { plain, plain },
          { 0, 0, 100, 10 },
          { { 10, 0, 40, 10 }, { 50, 0, 40, 10 } } },
        { "spacers all around, stretching",
          { Orientation::horizontal, BasicArranger::wholeArea, 0, 999999, 7 },
          { widthRange (0, 10), widthRange (0, 10) },
          { 0, 0, 100, 10 },
          { { 26, 0, 10, 10 }, { 63, 0, 10, 10 } } },
        { "centred across the row",
          row(),
          { [] (Section& s) { s.setMaxHeight (20); } },
          { 5, 7, 100, 40 },
          { { 5, 17, 100, 20 } } },
        { "justified to the bottom of the row",
          row(),
          { [] (Section& s)
            {
                s.setMaxHeight (20);
                s.setJustification (juce::Justification::bottomLeft);
            } },
          { 0, 0, 100, 40 },
          { { 0, 20, 100, 20 } } },
        { "justified to the right of the column",
          { Orientation::vertical, BasicArranger::wholeArea, 0, 0, 0 },
          { [] (Section& s)
            {
                s.setMaxWidth (30);
                s.setJustification (juce::Justification::topRight);
            },
            plain },
          { 0, 0, 100, 40 },
          { { 70, 0, 30, 20 }, { 0, 20, 100, 20 } } },
        { "relative to the whole area",
          row(),
          { minWidth (100), [] (Section& s) { s.setRelativeWidth (0.5f); } },
          { 0, 0, 300, 10 },
          { { 0, 0, 150, 10 }, { 150, 0, 150, 10 } } },
        { "relative to the area left after the others' minima",
          row (0, 0, BasicArranger::remainingArea),
          { minWidth (100), [] (Section& s) { s.setRelativeWidth (0.5f); } },
          { 0, 0, 300, 10 },
          { { 0, 0, 200, 10 }, { 200, 0, 100, 10 } } },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        Arrangement arrangement (r.settings, r.children);
        EXPECT_EQ (arrangement.arrange (r.area), r.expected);
    }
}

// The 0.5 relative width becomes a fixed 100 px range for the duration of the layout callback.
// Afterwards the child's own range is back to its stored one.
TEST (BasicArranger, RelativeLimitsHoldOnlyWhileArranging)
{
    Arrangement arrangement (row (0, 0, BasicArranger::remainingArea),
                             { minWidth (100), [] (Section& s) { s.setRelativeWidth (0.5f); } });
    auto* relative = arrangement.root.getSections()[1];

    Range duringLayout;
    // Captures the range as it stands while the arranger is placing this child.
    relative->addLayoutCallback ([&] (Section& s) { duringLayout = s.getLimits().getRange (Axis::width); });
    arrangement.arrange ({ 0, 0, 300, 10 });

    EXPECT_EQ (duringLayout, (Range { 100, 100 }));
    EXPECT_EQ (relative->getLimits().getRange (Axis::width), (Range { 0, 999999 }));
}

// The collapsed child adds no size and no spacer of its own, so only one 5 px spacer is counted.
// The row's height range runs from the largest minimum, 40, up to the unlimited 999999, since the
// first child has no height maximum.
TEST (BasicArranger, LimitsAndContentOfARow)
{
    Arrangement arrangement (row (BasicArranger::inBetween, 5), { widthRange (10, 20), collapsed,
                                                                  [] (Section& s)
                                                                  {
                                                                      s.setMinSize (30, 40);
                                                                      s.setMaxSize (50, 60);
                                                                  } });

    auto* arranger = arrangement.root.getArranger();
    const auto children = arrangement.root.getSections();
    const auto limits = arranger->getSizeLimits (children);
    EXPECT_EQ (limits.getRange (Axis::width), (Range { 10 + 5 + 30, 20 + 5 + 50 }));
    EXPECT_EQ (limits.getRange (Axis::height), (Range { 40, 999999 }));

    children[0]->setBounds ({ 0, 0, 15, 8 });
    children[2]->setBounds ({ 0, 0, 35, 45 });
    // The spacer's own bounds count: its minimum in both directions.
    EXPECT_EQ (arranger->getContentBounds (children), Rect (0, 0, 15 + 5 + 35, 45));
}

//==============================================================================
/** Restores the usual growth when it goes. */
struct ScopedPixelByPixelGrowth
{
    explicit ScopedPixelByPixelGrowth (bool on) { BasicArranger::setPixelByPixelGrowthForTesting (on); }
    ~ScopedPixelByPixelGrowth() { BasicArranger::setPixelByPixelGrowthForTesting (false); }
};

// Gives a section random limits on one axis, and sometimes a maximum, relative limit, margin or
// visibility. Every call consumes random numbers in the same order, so a seed always builds the
// same tree.
void randomiseLimits (Section& s, juce::Random& random)
{
    const auto axis = random.nextBool() ? Axis::width : Axis::height;

    // Clustered minima make children wait for each other; sometimes a section has none.
    if (random.nextInt (4) != 0)
        s.setDimensionLimit (axis, false, random.nextInt (4) * 25 + random.nextInt (3));
    if (random.nextInt (3) == 0)
        s.setDimensionLimit (random.nextBool() ? Axis::width : Axis::height, true, random.nextInt (300));
    if (random.nextInt (5) == 0)
        s.setRelativeDimensionLimit (axis, random.nextBool(), random.nextFloat() * 1.2f);
    if (random.nextInt (6) == 0)
        s.setMargin ({ random.nextInt (5), random.nextInt (5), random.nextInt (5), random.nextInt (5) });
    if (random.nextInt (8) == 0)
        s.setVisibility (random.nextBool() ? Visibility::collapsed : Visibility::hidden);

    const int justifications[] = { juce::Justification::centred, juce::Justification::topLeft,
                                   juce::Justification::bottomRight, juce::Justification::centredRight };
    s.setJustification (justifications[random.nextInt (4)]);
}

// Orientation and size reference are chosen from 0 or 1 and placement from 0 to 7. A random spacer
// minimum is paired with either an unlimited maximum or a maximum up to 29 px above it.
void randomiseArranger (Section& s, juce::Random& random)
{
    const auto spacerMinimum = random.nextInt (3) == 0 ? random.nextInt (20) : 0;
    s.setArranger (std::make_unique<BasicArranger> (BasicArranger::Settings {
        random.nextInt (2), random.nextInt (2), spacerMinimum,
        random.nextBool() ? SizeLimits::unlimited : spacerMinimum + random.nextInt (30),
        random.nextInt (8) }));
}

void collectBounds (const Section& s, std::vector<Rect>& bounds)
{
    bounds.push_back (s.getBounds());
    for (auto* child : s.getSections())
        collectBounds (*child, bounds);
}

// Each trial builds a random two-level tree and lays it out twice: first with the pixel-by-pixel
// oracle, then with the usual growth. The bounds of every section in the tree must agree.
TEST (BasicArranger, SharesSpaceLikeOnePixelPerTurn)
{
    juce::Random random (19);

    for (int trial = 0; trial < 400; ++trial)
    {
        Section root ("root");
        randomiseArranger (root, random);

        for (int i = random.nextInt ({ 1, 9 }); --i >= 0;)
        {
            auto* child = root.addSection ("c");
            randomiseLimits (*child, random);

            if (random.nextInt (4) == 0)
            {
                randomiseArranger (*child, random);
                for (int j = random.nextInt ({ 1, 4 }); --j >= 0;)
                    randomiseLimits (*child->addSection ("g"), random);
            }
        }

        // Now and then a very wide area, where the free space is large.
        const auto wide = random.nextInt (10) == 0;
        const Rect area (random.nextInt (50), random.nextInt (50), wide ? 999999 : random.nextInt (1500),
                         random.nextInt (1500));

        std::vector<Rect> expected, actual;
        {
            // Kept in its own scope, so the destructor restores the usual growth before the second
            // layout.
            const ScopedPixelByPixelGrowth oracle (true);
            root.setBounds (area);
            collectBounds (root, expected);
        }
        // Resetting to an empty rectangle first makes the next setBounds a change of bounds, not a
        // repeat of the area just laid out.
        root.setBounds ({});
        root.setBounds (area);
        collectBounds (root, actual);

        ASSERT_EQ (actual, expected) << "trial " << trial << ", area " << area.toString();
    }
}
} // namespace
