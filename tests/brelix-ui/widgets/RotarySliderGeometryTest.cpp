#include "brelix-ui/widgets/RotarySliderGeometry.h"

#include <gtest/gtest.h>

namespace
{
brelix::RotaryKnobOptions makeOptions (int shadowRadius, juce::Point<int> shadowOffset = {})
{
    // The editor's knobs: 4 pixels of gap and a 2 pixel ring, so the ring square lies 5 pixels outside the
    // disc.
    return { std::nullopt, juce::DropShadow (juce::Colour (0x33000000), shadowRadius, shadowOffset), 4.0f,
             2.0f };
}

struct GeometryCase
{
    const char* name;
    int shadowRadius, width, height;
    float textHeight;
    bool hasDisc;
    juce::Rectangle<float> disc, ring;
    juce::Rectangle<int> textBox;
};

std::ostream& operator<< (std::ostream& os, const GeometryCase& c)
{
    return os << c.name;
}

class RotaryKnobGeometryTable : public testing::TestWithParam<GeometryCase>
{
};

TEST_P (RotaryKnobGeometryTable, DiscRingHitTestAndTextBox)
{
    const auto& c = GetParam();
    const brelix::RotaryKnobGeometry geometry (makeOptions (c.shadowRadius), c.width, c.height);

    EXPECT_EQ (geometry.hasDisc(), c.hasDisc);
    EXPECT_EQ (geometry.getDisc(), c.disc);
    EXPECT_EQ (geometry.ring, c.ring);
    EXPECT_EQ (geometry.getTextBoxBounds (c.textHeight), c.textBox);

    // The hit test answers exactly inside the ring's square, nowhere for a ring of size 0.
    const auto ringPixels = c.ring.toNearestInt();
    for (int y = -1; y <= c.height; ++y)
        for (int x = -1; x <= c.width; ++x)
            ASSERT_EQ (geometry.contains (x, y), ringPixels.contains (x, y)) << x << ", " << y;
}

// sqrt (60² − 14²) = 58.34: the text box spans 24.83 .. 83.17. A 30 pixel knob with a radius of 24 has
// d = −18; a chord of that size (11.3 for 14 pixels of text) would make a text box where no disc is.
INSTANTIATE_TEST_SUITE_P (
    Knobs, RotaryKnobGeometryTable,
    testing::Values (
        GeometryCase { "editorKnob",
                       24,
                       108,
                       108,
                       14.0f,
                       true,
                       { 24, 24, 60, 60 },
                       { 19, 19, 70, 70 },
                       { 25, 47, 58, 14 } },
        GeometryCase {
            "wider", 24, 120, 100, 14.0f, true, { 34, 24, 52, 52 }, { 29, 19, 62, 62 }, { 35, 43, 50, 14 } },
        GeometryCase {
            "smallerThanShadow", 24, 30, 30, 14.0f, false, {}, { 19, 19, 0, 0 }, { 15, 8, 0, 14 } },
        GeometryCase { "ringOfTwoPixels", 24, 40, 40, 14.0f, false, {}, { 19, 19, 2, 2 }, { 20, 13, 0, 14 } },
        GeometryCase { "fontTallerThanDisc",
                       10,
                       60,
                       60,
                       50.0f,
                       true,
                       { 10, 10, 40, 40 },
                       { 5, 5, 50, 50 },
                       { 30, 5, 0, 50 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (RotaryKnobGeometry, ExpandedBoundsLeaveRoomForTheShadow)
{
    struct Case
    {
        int radius;
        juce::Point<int> offset;
        juce::Rectangle<int> bounds, expected;
    };

    const Case cases[] = {
        // The editor's knobs: 24 left and right, 25 above and below.
        { 24, { 0, 4 }, { 10, 20, 60, 60 }, { -14, -5, 108, 110 } },
        // Half of x and a quarter of y, both rounded toward zero.
        { 2, { 3, 7 }, { 0, 0, 10, 10 }, { -3, -3, 16, 16 } },
        { 2, { -3, -7 }, { 0, 0, 10, 10 }, { -1, -1, 12, 12 } },
        // A shadow offset against a margin larger than itself shrinks the bounds, never below 0.
        { 0, { -30, -60 }, { 5, 5, 10, 10 }, { 20, 20, 0, 0 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (brelix::expandedBoundsForKnob (makeOptions (c.radius, c.offset), c.bounds), c.expected)
            << c.radius << " " << c.offset.toString();
}

TEST (RotaryValueAngles, FollowTheSlidersProportionBetweenItsRotaryAngles)
{
    juce::Slider slider;
    slider.setRange (0.0, 100.0);
    slider.setSkewFactorFromMidPoint (10.0);
    slider.setRotaryParameters (1.0f, 5.0f, true);

    const brelix::RotaryValueAngles angles (slider);
    EXPECT_FLOAT_EQ (angles.getAngle (0.0), 1.0f);
    EXPECT_FLOAT_EQ (angles.getAngle (10.0), 3.0f);
    EXPECT_FLOAT_EQ (angles.getAngle (100.0), 5.0f);
}

struct ArcCase
{
    const char* name;
    double origin, value, low, high;
    std::vector<brelix::ValueArcSegment> overlay; // the strokes after the whole arc in the arc colour
};

std::ostream& operator<< (std::ostream& os, const ArcCase& c)
{
    return os << c.name;
}

class ValueArcTable : public testing::TestWithParam<ArcCase>
{
};

TEST_P (ValueArcTable, HighlightsTheOverlapWithTheRange)
{
    const auto& c = GetParam();
    auto expected = c.overlay;
    expected.insert (expected.begin(), { c.origin, c.value, false, true, true });

    EXPECT_EQ (brelix::segmentValueArc (c.origin, c.value, c.low, c.high), expected);
}

constexpr bool A = false, B = true;

INSTANTIATE_TEST_SUITE_P (
    Ranges, ValueArcTable,
    testing::Values (
        ArcCase { "defaultRange", -24.0, 12.0, 0.0, 0.0, { { -24.0, 12.0, A, true, true } } },
        ArcCase { "defaultRangeFromZero", 0.0, 12.0, 0.0, 0.0, { { 0.0, 12.0, A, true, true } } },
        ArcCase { "noOverlap", 0.0, 10.0, 20.0, 30.0, { { 0.0, 10.0, A, true, true } } },
        ArcCase { "rangeBelowArc", 0.0, 10.0, -10.0, -5.0, { { 0.0, 10.0, A, true, true } } },
        ArcCase { "fullCover", 0.0, 10.0, -5.0, 15.0, { { 0.0, 10.0, B, true, true } } },
        ArcCase { "originSide",
                  0.0,
                  10.0,
                  -5.0,
                  4.0,
                  { { 0.0, 4.0, B, true, false }, { 4.0, 10.0, A, false, true } } },
        ArcCase { "valueSide",
                  0.0,
                  10.0,
                  6.0,
                  20.0,
                  { { 0.0, 6.0, A, true, false }, { 6.0, 10.0, B, false, true } } },
        // The arc uses the closed range: a value at its upper bound still ends in the highlight colour.
        ArcCase { "valueAtUpperBound",
                  0.0,
                  10.0,
                  5.0,
                  10.0,
                  { { 0.0, 5.0, A, true, false }, { 5.0, 10.0, B, false, true } } },
        ArcCase {
            "middle",
            0.0,
            10.0,
            3.0,
            7.0,
            { { 0.0, 3.0, A, true, false }, { 3.0, 7.0, B, false, false }, { 7.0, 10.0, A, false, true } } },
        ArcCase { "downwardOriginSide",
                  10.0,
                  0.0,
                  6.0,
                  20.0,
                  { { 10.0, 6.0, B, true, false }, { 6.0, 0.0, A, false, true } } },
        ArcCase {
            "downwardMiddle",
            10.0,
            0.0,
            3.0,
            7.0,
            { { 10.0, 7.0, A, true, false }, { 7.0, 3.0, B, false, false }, { 3.0, 0.0, A, false, true } } },
        ArcCase { "valueAtOriginInsideRange", 5.0, 5.0, 0.0, 10.0, { { 5.0, 5.0, A, true, true } } }),
    [] (const auto& info) { return std::string (info.param.name); });
} // namespace
