/*
 * Tests brelix::DrawHelpers: its static path builders, its stack of on and off looks, and the
 * painters a ToggleButton takes as its paint function. Path tests inspect elements through shapeOf
 * and hit-test points just inside corners. Painter tests render a PaintedToggle or a bare Graphics
 * to an image, then probe single pixels with pixelNear and the bounds of non-transparent pixels
 * with inkBounds and inkIn. Colours are set through numeric colour ids whose roles are noted where
 * they are set, checking how state-specific ids fall back to base ids and how disabled or hovered
 * states change them.
 */
#include "brelix-ui/drawing/DrawHelpers.h"
#include "brelix-ui/lookandfeel/StyleIdentifiers.h"
#include "brelix-ui/widgets/ToggleButton.h"
#include "support/ComponentPixels.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

using brelix::DrawHelpers;
using test_support::inkBounds;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
// JUCE draws arcs as runs of short lines, so a curve shows as more than four vertices.
struct PathShape
{
    // subPaths counts each startNewSubPath and closes each closePath. vertices counts each
    // sub-path start plus every other element, so a closed plain rectangle gives 1, 1 and 4.
    int subPaths = 0, closes = 0, vertices = 0;
};

// Every element that is neither a sub-path start nor a close is counted as one vertex, whatever
// kind of segment it is.
PathShape shapeOf (const juce::Path& path)
{
    PathShape shape;

    for (juce::Path::Iterator i (path); i.next();)
    {
        if (i.elementType == juce::Path::Iterator::startNewSubPath)
        {
            ++shape.subPaths;
            ++shape.vertices;
        }
        else if (i.elementType == juce::Path::Iterator::closePath)
            ++shape.closes;
        else
            ++shape.vertices;
    }

    return shape;
}

// Each edge must lie within 0.001 of the expected one. Returning an AssertionResult lets a failure
// print both rectangles.
testing::AssertionResult boundsNear (const juce::Path& path, juce::Rectangle<float> expected)
{
    const auto bounds = path.getBounds();
    const auto near = [] (float a, float b) { return std::abs (a - b) < 1.0e-3f; };

    if (near (bounds.getX(), expected.getX()) && near (bounds.getY(), expected.getY()) &&
        near (bounds.getRight(), expected.getRight()) && near (bounds.getBottom(), expected.getBottom()))
        return testing::AssertionSuccess();

    return testing::AssertionFailure()
           << "path bounds " << bounds.toString() << ", expected " << expected.toString();
}
} // namespace

// With all four radii zero, the bounds are exactly the given rectangle, and points half a pixel
// inside each corner are filled.
TEST (DrawHelpers, RoundedRectanglePathWithoutRadiiIsThePlainRectangleAsOneClosedSubPath)
{
    const auto path = DrawHelpers::createRoundedRectanglePath (3.0f, 4.0f, 30.0f, 20.0f, 0, 0, 0, 0);
    const auto shape = shapeOf (path);

    EXPECT_EQ (path.getBounds(), juce::Rectangle<float> (3.0f, 4.0f, 30.0f, 20.0f));
    EXPECT_EQ (shape.subPaths, 1);
    EXPECT_EQ (shape.closes, 1);
    EXPECT_EQ (shape.vertices, 4);

    for (const auto& corner :
         { juce::Point (3.5f, 4.5f), { 32.5f, 4.5f }, { 32.5f, 23.5f }, { 3.5f, 23.5f } })
        EXPECT_TRUE (path.contains (corner)) << corner.toString();
}

TEST (DrawHelpers, RoundedRectanglePathRoundsOnlyTheCornersWithARadius)
{
    // Each corner in turn gets radius 8: the point half a pixel inside that corner is cut off, the
    // other three corners stay sharp, and the bounds stay the rectangle's.
    const juce::Rectangle<float> area (10.0f, 10.0f, 40.0f, 30.0f);
    const juce::Point<float> cornersInside[] = {
        { 10.5f, 10.5f }, { 49.5f, 10.5f }, { 49.5f, 39.5f }, { 10.5f, 39.5f }
    };

    for (int rounded = 0; rounded < 4; ++rounded)
    {
        SCOPED_TRACE (rounded);
        // Radii 0 to 3 are the corners in cornersInside's order: top-left, top-right,
        // bottom-right, bottom-left. The contains check below holds only with that order.
        float radii[4] = {};
        radii[rounded] = 8.0f;

        const auto path = DrawHelpers::createRoundedRectanglePath (area.getX(), area.getY(), area.getWidth(),
                                                                   area.getHeight(), radii[0], radii[1],
                                                                   radii[2], radii[3]);
        const auto shape = shapeOf (path);

        EXPECT_TRUE (boundsNear (path, area));
        EXPECT_EQ (shape.subPaths, 1);
        EXPECT_EQ (shape.closes, 1);
        // Four sharp corners give four vertices. The arc adds several short segments, so a single
        // rounded corner pushes the count above six.
        EXPECT_GT (shape.vertices, 6);

        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ (path.contains (cornersInside[corner]), corner != rounded) << corner;

        // The corner follows a circle of radius 8 inside the corner: on its diagonal, 7 from the
        // circle's centre is inside the path and 9 is outside.
        const auto toCorner = cornersInside[rounded] - area.getCentre();
        const juce::Point<float> direction (toCorner.x > 0 ? 1.0f : -1.0f, toCorner.y > 0 ? 1.0f : -1.0f);
        const auto circleCentre = cornersInside[rounded] + direction * 0.5f - direction * 8.0f;
        const auto diagonal = direction * juce::MathConstants<float>::sqrt2 * 0.5f;
        EXPECT_TRUE (path.contains (circleCentre + diagonal * 7.0f));
        EXPECT_FALSE (path.contains (circleCentre + diagonal * 9.0f));
    }
}

TEST (DrawHelpers, ConnectedRectangleSquaresTheCornersOnConnectedEdges)
{
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    struct Case
    {
        int flags;
        bool sharp[4];
    };

    const Case cases[] = {
        { 0, { false, false, false, false } },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, { true, true, true, true } },
        { juce::Button::ConnectedOnLeft, { true, false, false, true } },
        { juce::Button::ConnectedOnTop, { true, true, false, false } },
        { juce::Button::ConnectedOnBottom, { false, false, true, true } },
    };

    const DrawHelpers helpers;
    // At radius 2 the point (0.3, 0.3) lies 1.7 · √2 ≈ 2.4 from the arc centre (2, 2), outside the
    // arc, so a rounded corner is visible to contains.
    ASSERT_GE (helpers.getLook (true).cornerRadius, 2.0f);
    const juce::Rectangle<float> area (0.0f, 0.0f, 40.0f, 20.0f);
    const juce::Point<float> cornersInside[] = {
        { 0.3f, 0.3f }, { 39.7f, 0.3f }, { 39.7f, 19.7f }, { 0.3f, 19.7f }
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flags);
        // The radius asserted above is getLook(true)'s, matching the true passed here.
        const auto path = helpers.createConnectedRectanglePath (area, c.flags, true);

        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ (path.contains (cornersInside[corner]), c.sharp[corner]) << corner;

        // Only square corners: no arc, just the four corner points.
        const auto allSharp =
            std::all_of (std::begin (c.sharp), std::end (c.sharp), [] (bool b) { return b; });
        // A path has exactly four vertices only when no corner has an arc, which is when all four
        // corners are sharp.
        EXPECT_EQ (shapeOf (path).vertices == 4, allSharp);
    }
}

TEST (DrawHelpers, ConfigurationStackPushesACopyPopsItAndNeverPopsTheLastEntry)
{
    DrawHelpers helpers;
    const auto on = helpers.getLook (true);
    const auto off = helpers.getLook (false);

    // The first entry's off look is its on look at half brightness.
    EXPECT_EQ (off.background, on.background.withMultipliedBrightness (0.5f));
    EXPECT_EQ (off.outlineDown, on.outlineDown.withMultipliedBrightness (0.5f));
    EXPECT_EQ (off.cornerRadius, on.cornerRadius);

    {
        // The pushed entry starts as a copy, so the looks read the same until setLook changes
        // them.
        DrawHelpers::ScopedConfiguration scope (helpers);
        EXPECT_EQ (helpers.getLook (true).background, on.background);

        auto changed = on;
        changed.background = juce::Colours::red;
        // Setting the on look leaves the off look of the same entry untouched.
        helpers.setLook (true, changed);
        EXPECT_EQ (helpers.getLook (true).background, juce::Colours::red);
        EXPECT_EQ (helpers.getLook (false).background, off.background);
    }

    // Leaving the scope pops the pushed entry, so the earlier on look returns.
    EXPECT_EQ (helpers.getLook (true).background, on.background);

    {
        // The stack is reset under the scope, which then finds only one entry left to pop.
        DrawHelpers::ScopedConfiguration scope (helpers);
        // Assigning a fresh DrawHelpers leaves a single entry. The scope's pop then does nothing,
        // so blue is still there afterwards.
        helpers = DrawHelpers();
        auto changed = on;
        changed.background = juce::Colours::blue;
        helpers.setLook (true, changed);
    }

    EXPECT_EQ (helpers.getLook (true).background, juce::Colours::blue);
}

TEST (DrawHelpers, OutlineColourPrefersDownOverHighlighted)
{
    const DrawHelpers helpers;

    for (const auto on : { true, false })
    {
        const auto look = helpers.getLook (on);
        // The first argument selects the down colour whether or not the second, highlighted, is
        // set. The highlighted outline shows only when not down.
        EXPECT_EQ (helpers.getOutlineColour (true, true, on), look.outlineDown);
        EXPECT_EQ (helpers.getOutlineColour (true, false, on), look.outlineDown);
        EXPECT_EQ (helpers.getOutlineColour (false, true, on), look.outlineHighlighted);
        EXPECT_EQ (helpers.getOutlineColour (false, false, on), look.outline);
    }
}

TEST (DrawHelpers, TextPathShrinksOnlyWhatIsTooBigAndPlacesItByTheJustification)
{
    const juce::Font font (juce::Font::getDefaultSansSerifFontName(), 20.0f, juce::Font::plain);
    const juce::String text ("Switch");
    // A 1000 x 1000 box with flags 0 gives the text's unscaled bounds, used as the reference size
    // for every case below.
    const auto natural =
        DrawHelpers::createTextPath (text, font, { 0.0f, 0.0f, 1000.0f, 1000.0f }, 0).getBounds();
    ASSERT_GT (natural.getWidth(), 20.0f);

    // The box has 40 of slack across and 30 down, so for any natural width W: left = 10, centreX =
    // 10 + (W + 40) / 2 − W / 2 = 30, right = 50; top = 20, centreY = 35, bottom = 50.
    const juce::Rectangle<float> roomy (10.0f, 20.0f, natural.getWidth() + 40.0f,
                                        natural.getHeight() + 30.0f);

    struct Case
    {
        int flags;
        float x, y;
    };

    const auto left = roomy.getX(), right = roomy.getRight() - natural.getWidth(),
               centreX = roomy.getCentreX() - natural.getWidth() * 0.5f;
    const auto top = roomy.getY(), bottom = roomy.getBottom() - natural.getHeight(),
               centreY = roomy.getCentreY() - natural.getHeight() * 0.5f;

    // Flags 0 centre on both axes. Left with right places the text as right alone does, and top
    // with bottom as bottom does.
    const Case cases[] = {
        { 0, centreX, centreY },
        { juce::Justification::left, left, centreY },
        { juce::Justification::right, right, centreY },
        { juce::Justification::top, centreX, top },
        { juce::Justification::bottom, centreX, bottom },
        { juce::Justification::left | juce::Justification::right, right, centreY },
        { juce::Justification::top | juce::Justification::bottom, centreX, bottom },
        { juce::Justification::left | juce::Justification::top, left, top },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flags);
        const auto bounds = DrawHelpers::createTextPath (text, font, roomy, c.flags).getBounds();

        EXPECT_NEAR (bounds.getWidth(), natural.getWidth(), 1.0f);
        EXPECT_NEAR (bounds.getHeight(), natural.getHeight(), 1.0f);
        EXPECT_NEAR (bounds.getX(), c.x, 1.0f);
        EXPECT_NEAR (bounds.getY(), c.y, 1.0f);
    }

    // Too wide: scaled down to the target's width, keeping its proportions.
    const juce::Rectangle<float> narrow (5.0f, 5.0f, natural.getWidth() * 0.5f, natural.getHeight() * 2.0f);
    const auto shrunk =
        DrawHelpers::createTextPath (text, font, narrow, juce::Justification::left).getBounds();
    EXPECT_NEAR (shrunk.getWidth(), narrow.getWidth(), 1.0f);
    EXPECT_NEAR (shrunk.getHeight(), natural.getHeight() * 0.5f, 1.0f);
    EXPECT_NEAR (shrunk.getX(), narrow.getX(), 1.0f);
}

namespace
{
// The expected outline colour and the expected colour of an empty stretch of track.
const juce::Colour grey (0xff9c9c9c);
const juce::Colour transparent (0x00000000);

/** A toggle drawn by one of the painters, with both texts set. */
struct PaintedToggle
{
    PaintedToggle (brelix::Components::ToggleButton::PaintFunction painter, int width, int height)
    {
        button.paintFunction = painter;
        button.setSize (width, height);
    }

    juce::Image paint (bool on, float scale = 1.0f)
    {
        // The state is set without notification, then the button is rendered at the given scale.
        button.setToggleState (on, juce::dontSendNotification);
        return paintToImage (button, scale);
    }

    brelix::Components::ToggleButton button { "On", "Off" };
};

/** The ink inside part of an image, in image pixels. */
juce::Rectangle<int> inkIn (const juce::Image& image, juce::Rectangle<int> area)
{
    // inkBounds measures the sub-image from its own origin, so the result is moved back into
    // whole-image coordinates.
    return inkBounds (image.getClippedImage (area)).translated (area.getX(), area.getY());
}
} // namespace

TEST (DrawHelpers, SwitchWithoutColourIdsHasATransparentTrackGreyOutlineAndWhiteKnobAtTheTopWhenOn)
{
    // 30 x 50: the track is 20 wide (0.4 of the height), the knob 16 x 18 (0.4 of 46), 2 in from the
    // track's sides, and no captions since the switch is not wider than tall.
    PaintedToggle toggle (&DrawHelpers::paintSwitch, 30, 50);

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // Converts a position in logical units to image pixels at the current scale, for example
        // px(25) = 50 at scale 2.
        const auto px = [scale] (float v) { return juce::roundToInt (v * scale); };

        for (const auto on : { true, false })
        {
            SCOPED_TRACE (on);
            const auto image = toggle.paint (on, scale);
            test_support::saveSnapshot (image, juce::String ("Switch-plain-") + (on ? "on" : "off") + "-x" +
                                                   juce::String (scale));

            // On, the knob spans 2 to 20 and the track point at 40 is empty. Off, the knob spans
            // 30 to 48 and the point at 10 is empty.
            const auto knobTop = on ? 2.0f : 48.0f - 18.0f;
            const auto otherEnd = on ? 40.0f : 10.0f;

            // These probe the outline on the track's left edge, its right edge at column 19 and
            // its top edge.
            EXPECT_TRUE (pixelNear (image, 0, px (25.0f), grey));
            EXPECT_TRUE (pixelNear (image, px (20.0f) - 1, px (25.0f), grey));
            EXPECT_TRUE (pixelNear (image, px (10.0f), 0, grey));
            EXPECT_TRUE (pixelNear (image, px (10.0f), px (otherEnd), transparent));
            // The first probe is the knob's middle, 9 below its top. The second is near its
            // top-left corner, 1 inside both its left edge and its top.
            EXPECT_TRUE (pixelNear (image, px (10.0f), px (knobTop + 9.0f), juce::Colours::white));
            EXPECT_TRUE (pixelNear (image, px (3.0f), px (knobTop + 1.0f), juce::Colours::white));

            // Inside the track's outline, the only ink is the knob, exactly its rectangle.
            const auto knob = juce::Rectangle<float> (2.0f, knobTop, 16.0f, 18.0f) * scale;
            // The region starts 1 in from each track edge, which leaves the outline out, so any
            // ink there must be the knob.
            EXPECT_EQ (
                inkIn (image, (juce::Rectangle<float> (1.0f, 1.0f, 18.0f, 48.0f) * scale).toNearestInt())
                    .toString(),
                knob.toNearestInt().toString());
            // Columns 20 to 30, right of the track, must be empty because a switch that is not
            // wider than tall draws no captions.
            EXPECT_TRUE (
                test_support::isBlank (image.getClippedImage ({ px (20.0f), 0, px (10.0f), px (50.0f) })));
        }
    }
}

TEST (DrawHelpers, DisabledSwitchKeepsItsHuesAtHalfBrightness)
{
    const juce::Colour background (0xff3080c0), outline (0xffe04020), knob (0xff40d060);

    for (const auto disableParent : { false, true })
    {
        SCOPED_TRACE (disableParent);
        juce::Component parent;
        PaintedToggle toggle (&DrawHelpers::paintSwitch, 30, 50);
        parent.addAndMakeVisible (toggle.button);
        // The ids are background, outline and knob, as the comments in the next test name them.
        toggle.button.setColour (0x200001, background);
        toggle.button.setColour (0x200002, outline);
        toggle.button.setColour (0x200201, knob);
        (disableParent ? static_cast<juce::Component&> (parent) : toggle.button).setEnabled (false);

        const auto image = toggle.paint (true);
        // The probes are the outline at the left edge, the track below the knob at (10, 40) and
        // the knob at (10, 10), since it sits at the top when on.
        EXPECT_TRUE (pixelNear (image, 0, 25, outline.withMultipliedBrightness (0.5f)));
        EXPECT_TRUE (pixelNear (image, 10, 40, background.withMultipliedBrightness (0.5f)));
        EXPECT_TRUE (pixelNear (image, 10, 10, knob.withMultipliedBrightness (0.5f)));
    }
}

TEST (DrawHelpers, SwitchColoursFollowTheStateSpecificIdsBeforeTheBaseId)
{
    PaintedToggle toggle (&DrawHelpers::paintSwitch, 30, 50);
    toggle.button.setColour (0x200001, juce::Colours::blue);   // background, any state
    toggle.button.setColour (0x200106, juce::Colours::yellow); // background while off
    toggle.button.setColour (0x200201, juce::Colours::red);    // knob while on, and off without its own

    // On: the background falls back to the base id (blue) and the knob uses its id (red).
    auto image = toggle.paint (true);
    EXPECT_TRUE (pixelNear (image, 10, 40, juce::Colours::blue));
    EXPECT_TRUE (pixelNear (image, 10, 10, juce::Colours::red));

    // Off moves the knob to the bottom, so (10, 10) shows the off background, yellow, and (10, 40)
    // shows the knob.
    image = toggle.paint (false);
    EXPECT_TRUE (pixelNear (image, 10, 10, juce::Colours::yellow));
    EXPECT_TRUE (pixelNear (image, 10, 40, juce::Colours::red));

    // Once the off-specific knob id is set, it takes precedence over the shared knob colour.
    toggle.button.setColour (0x200202, juce::Colours::green); // knob while off
    image = toggle.paint (false);
    EXPECT_TRUE (pixelNear (image, 10, 40, juce::Colours::green));
}

TEST (DrawHelpers, SwitchCaptionsAppearOnlyWhenWiderThanTallOnTopAndBottom)
{
    // 50 is exactly as wide as tall and must draw no caption. 51 is the narrowest that draws one,
    // and 120 is roomy.
    for (const auto width : { 50, 51, 120 })
    {
        SCOPED_TRACE (width);
        PaintedToggle toggle (&DrawHelpers::paintSwitch, width, 50);
        const auto image = toggle.paint (true);
        // The 20-wide track plus a gap of 5 puts the caption area at column 25.
        const juce::Rectangle<int> captions (25, 0, width - 25, 50); // right of the 20 wide track and the gap

        if (width <= 50)
        {
            EXPECT_TRUE (test_support::isBlank (image.getClippedImage (captions)));
            continue;
        }

        // The on text in the top 0.4 of the height, the off text in the bottom 0.4, both in white.
        const auto onInk = inkIn (image, { 25, 0, width - 25, 20 });
        const auto offInk = inkIn (image, { 25, 30, width - 25, 20 });
        EXPECT_FALSE (onInk.isEmpty());
        EXPECT_FALSE (offInk.isEmpty());
        EXPECT_TRUE (test_support::isBlank (image.getClippedImage ({ 25, 21, width - 25, 8 })));
        // The caption starts at the left of its area, its on text reaches the top row and its off
        // text the bottom row.
        EXPECT_LE (onInk.getX(), 26);
        EXPECT_LE (onInk.getY(), 1);
        EXPECT_GE (offInk.getBottom(), 49);

        // Glyph interiors are white; anti-aliased edges are white at lower alpha.
        for (const auto& ink : { onInk, offInk })
        {
            bool sawOpaqueWhite = false;

            for (int y = ink.getY(); y < ink.getBottom(); ++y)
                for (int x = ink.getX(); x < ink.getRight(); ++x)
                    sawOpaqueWhite |= pixelNear (image, x, y, juce::Colours::white, 8);

            EXPECT_TRUE (sawOpaqueWhite);
        }
    }
}

TEST (DrawHelpers, ToggleOutlineTurnsToTheHoverColourWhileTheMouseIsOver)
{
    PaintedToggle toggle (&DrawHelpers::paintToggle, 60, 24);
    toggle.button.setColour (0x200002, juce::Colours::blue);  // outline, any state
    toggle.button.setColour (0x200103, juce::Colours::red);   // hover outline while on
    toggle.button.setColour (0x200108, juce::Colours::green); // hover outline while off

    // The scoped mouse is placed over the button, or over nothing, for each case.
    test_support::ScopedMouseOver mouse;

    struct Case
    {
        bool on, hovered;
        juce::Colour outline;
    };

    for (const auto& c : { Case { true, false, juce::Colours::blue }, Case { true, true, juce::Colours::red },
                           Case { false, true, juce::Colours::green } })
    {
        SCOPED_TRACE (juce::String (c.on ? "on" : "off") + (c.hovered ? ", hovered" : ""));
        mouse.moveTo (c.hovered ? &toggle.button : nullptr);
        const auto image = toggle.paint (c.on);

        // The probes are the middle of the left edge and the middle of the bottom edge.
        EXPECT_TRUE (pixelNear (image, 0, 12, c.outline));
        EXPECT_TRUE (pixelNear (image, 30, 23, c.outline));
    }
}

TEST (DrawHelpers, ToggleShowsTheTextOfItsStateCentredInTheTextColour)
{
    PaintedToggle toggle (&DrawHelpers::paintToggle, 120, 30);
    // A one-letter on text and a longer off text make the width difference between the two states
    // visible.
    toggle.button.setTexts ("I", "Off state");
    // Id 0x200000 is the text colour.
    toggle.button.setColour (0x200000, juce::Colours::yellow);

    // A 2-pixel border is excluded so that only text ink is measured.
    const auto onInk = inkIn (toggle.paint (true), { 2, 2, 116, 26 });
    const auto offInk = inkIn (toggle.paint (false), { 2, 2, 116, 26 });

    EXPECT_LT (onInk.getWidth(), offInk.getWidth());
    EXPECT_NEAR (onInk.getCentreX(), 60, 2);
    EXPECT_NEAR (offInk.getCentreX(), 60, 2);
    EXPECT_NEAR (offInk.getCentreY(), 15, 3);

    // With both texts empty, the area inside the border has no ink.
    toggle.button.setTexts ({}, {});
    EXPECT_TRUE (test_support::isBlank (toggle.paint (true).getClippedImage ({ 2, 2, 116, 26 })));
}

TEST (DrawHelpers, ShadowFadesDownFromTheTopAndInFromTheSidesAtHalfStrength)
{
    // An opaque white toggle with a black shadow 10 pixels wide.
    PaintedToggle toggle (&DrawHelpers::paintToggle, 80, 40);
    toggle.button.setTexts ({}, {});
    // 0x200001 is the background and 0x200003 the shadow colour; the shadow width comes from the
    // component property.
    toggle.button.setColour (0x200001, juce::Colours::white);
    toggle.button.setColour (0x200003, juce::Colours::black);
    toggle.button.getProperties().set (brx::ShadowWidthInPxId, 10);

    const auto image = toggle.paint (true);
    const auto brightness = [&image] (int x, int y) { return image.getPixelAt (x, y).getBrightness(); };

    // Darker nearer the edge: the top row at y = 2 is darker than y = 6, and the same holds inward
    // from each side. The middle stays the plain background.
    EXPECT_LT (brightness (40, 2), brightness (40, 6));
    EXPECT_TRUE (pixelNear (image, 40, 20, juce::Colours::white));
    EXPECT_LT (brightness (2, 20), brightness (6, 20));
    EXPECT_LT (brightness (77, 20), brightness (73, 20));
    // The sides start at half the shadow's alpha, the top at its full alpha.
    EXPECT_GT (brightness (1, 20), brightness (40, 1) + 0.2f);
}

TEST (DrawHelpers, ImageCentredIsHalvedUntilItFitsAndFilledWithTheCurrentBrush)
{
    // A 64 x 64 icon goes into a 20 x 20 area at 16 x 16 (halved twice), centred, in the brush colour.
    juce::Image icon (juce::Image::ARGB, 64, 64, true);
    // The icon is opaque black. The brush colour replaces it when drawn, so the orange check below
    // shows it is filled, not copied.
    juce::Graphics (icon).fillAll (juce::Colours::black);

    juce::Image canvas (juce::Image::ARGB, 30, 30, true);
    {
        juce::Graphics g (canvas);
        g.setColour (juce::Colours::orange);
        DrawHelpers::drawImageCentred (g, icon, { 5.0f, 5.0f, 20.0f, 20.0f });
    }

    // 64 halves to 32 and then 16, which fits in 20. It is centred at 5 + (20 − 16) / 2 = 7.
    EXPECT_EQ (inkBounds (canvas).toString(), juce::Rectangle<int> (7, 7, 16, 16).toString());
    EXPECT_TRUE (pixelNear (canvas, 15, 15, juce::Colours::orange));

    // An image that fits keeps its size.
    juce::Image small (juce::Image::ARGB, 6, 4, true);
    juce::Graphics (small).fillAll (juce::Colours::black);
    canvas.clear (canvas.getBounds());
    {
        juce::Graphics g (canvas);
        DrawHelpers::drawImageCentred (g, small, { 0.0f, 0.0f, 30.0f, 30.0f });
    }
    // 6 x 4 fits unscaled in 30 x 30 and lands at ((30 − 6) / 2, (30 − 4) / 2) = (12, 13).
    EXPECT_EQ (inkBounds (canvas).toString(), juce::Rectangle<int> (12, 13, 6, 4).toString());
}

TEST (DrawHelpers, TriangleIsFittedCentredScaledAndFlippedWhenPointingDown)
{
    for (const auto down : { false, true })
    {
        SCOPED_TRACE (down);
        juce::Image canvas (juce::Image::ARGB, 40, 20, true);
        {
            juce::Graphics g (canvas);
            DrawHelpers::drawTriangle (g, { 0.0f, 0.0f, 40.0f, 20.0f }, juce::Colours::red, 0.5f, 1.0f, down);
        }

        // Fitted: 20 x 20 in the middle; halved about its centre: 10 x 10 from (15, 5).
        const auto ink = inkBounds (canvas, 128);
        EXPECT_NEAR (ink.getX(), 15, 1);
        EXPECT_NEAR (ink.getRight(), 25, 1);
        EXPECT_NEAR (ink.getY(), 5, 1);
        EXPECT_NEAR (ink.getBottom(), 15, 1);

        // The base is the wide end: near its corner there is ink, near the apex's row there is none.
        const auto baseY = down ? 6 : 13;
        const auto apexY = down ? 13 : 6;
        EXPECT_TRUE (pixelNear (canvas, 17, baseY, juce::Colours::red));
        EXPECT_TRUE (pixelNear (canvas, 17, apexY, juce::Colours::transparentBlack));
    }
}

TEST (DrawHelpers, ButtonShapeIsFilledShadedOnUnconnectedEdgesAndOutlinedInTheChosenLook)
{
    const DrawHelpers helpers;

    struct Case
    {
        bool on, highlighted;
        int connected;
    };

    for (const auto& c :
         { Case { true, false, 0 }, Case { false, true, 0 },
           Case { true, false, juce::Button::ConnectedOnTop | juce::Button::ConnectedOnLeft } })
    {
        SCOPED_TRACE (juce::String (c.on ? "on" : "off") + ", connected " + juce::String (c.connected));
        const auto look = helpers.getLook (c.on);
        // A shadow wider than 2 pixels covers the row and column one pixel in, which are probed
        // below.
        ASSERT_GT (look.shadowWidth, 2.0f);

        juce::Image canvas (juce::Image::ARGB, 60, 30, true);
        {
            juce::Graphics g (canvas);
            helpers.drawButtonShape (g, { 0.0f, 0.0f, 60.0f, 30.0f }, false, c.highlighted, c.on,
                                     c.connected);
        }

        const auto outline = helpers.getOutlineColour (false, c.highlighted, c.on);
        // The middle shows the background, and the outermost top and left pixels show the outline
        // for this state.
        EXPECT_TRUE (pixelNear (canvas, 30, 15, look.background));
        EXPECT_TRUE (pixelNear (canvas, 30, 0, outline));
        EXPECT_TRUE (pixelNear (canvas, 0, 15, outline));

        // An edge counts as shaded when the pixel one step inside it differs from the background.
        // Only unconnected edges get shading, and the right edge is never connected in these
        // cases.
        const auto topShaded = ! pixelNear (canvas, 30, 1, look.background);
        const auto leftShaded = ! pixelNear (canvas, 1, 15, look.background);
        const auto rightShaded = ! pixelNear (canvas, 58, 15, look.background);
        EXPECT_EQ (topShaded, (c.connected & juce::Button::ConnectedOnTop) == 0);
        EXPECT_EQ (leftShaded, (c.connected & juce::Button::ConnectedOnLeft) == 0);
        EXPECT_TRUE (rightShaded);
    }
}
