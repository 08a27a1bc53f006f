/*
 * Tests for brelix::Icon and brelix::recolourDrawable. Each test builds an Icon from SVG text,
 * draws it into a fresh transparent ARGB image and checks single pixels or the ink bounds with the
 * support helpers. The tests cover parsing with and without a tint, and invalid or null text
 * giving a null drawable that every operation accepts. They also cover deep copies through clone,
 * copy construction and assignment, how scale combines with RectanglePlacement flags, empty target
 * areas, and how recolouring treats outlines, gradients, transparent fills and text.
 */
#include "brelix-ui/drawing/Icon.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

using test_support::isBlank;
using test_support::pixelNear;

namespace
{
// A 20 x 20 square in its own colour, filling its whole view box.
constexpr auto squareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">
  <rect x="0" y="0" width="20" height="20" fill="#20c040"/></svg>)";

// svgColour repeats the rect's own fill in squareSvg, so an untinted draw shows it. tint and
// otherTint are two further colours that tell which colour a recolouring applied.
const juce::Colour svgColour (0xff20c040), tint (0xffd03070), otherTint (0xff3070d0);

// Draws the icon centred into a size x size ARGB image cleared to transparent, so any pixel the
// icon leaves alone reads as transparent black. With the default 40, the square's 20-unit view box
// is fitted to the whole image, so (20, 20) is its centre.
juce::Image drawIntoImage (brelix::Icon& icon, int size = 40)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    icon.draw (g, juce::Rectangle<float> ((float)size, (float)size), juce::RectanglePlacement::centred);
    return image;
}

// Samples the middle of the default 40 x 40 drawing, well inside the square and away from its
// anti-aliased edges.
juce::Colour centreColourOf (brelix::Icon& icon)
{
    return drawIntoImage (icon).getPixelAt (20, 20);
}
} // namespace

// The plain Colour overload and the std::optional one must tint alike. With no colour, the SVG's
// own fill and a scale of 1 remain.
TEST (Icon, ParsesSvgAndTintsWhenGivenAColour)
{
    brelix::Icon plain (squareSvg);
    brelix::Icon tinted (squareSvg, tint);
    brelix::Icon tintedFromOptional (squareSvg, std::optional<juce::Colour> (tint));

    // ASSERT, not EXPECT: without a drawable the pixel checks below would prove nothing.
    ASSERT_NE (plain.drawable, nullptr);
    EXPECT_EQ (plain.scale, 1.0f);
    // A tolerance of 1 per channel allows for rounding when the fill is blended into the image.
    EXPECT_TRUE (pixelNear (drawIntoImage (plain), 20, 20, svgColour, 1));
    EXPECT_TRUE (pixelNear (drawIntoImage (tinted), 20, 20, tint, 1));
    EXPECT_TRUE (pixelNear (drawIntoImage (tintedFromOptional), 20, 20, tint, 1));
}

TEST (Icon, InvalidSvgGivesANullDrawableThatEverythingToleratesAndNothingDraws)
{
    // Empty text, non-XML text, XML that is not SVG and a null pointer must all give a null
    // drawable. The cast gives the initializer list a single element type, since a bare nullptr
    // would not deduce to const char*.
    for (const auto* text :
         { "", "not svg at all", "<html><body/></html>", static_cast<const char*> (nullptr) })
    {
        brelix::Icon icon (text, tint);
        // Streaming the text names the failing case; a null pointer cannot be streamed, so it gets
        // a label instead.
        EXPECT_EQ (icon.drawable, nullptr) << (text != nullptr ? text : "null text");

        // Each of these calls must accept a null drawable.
        icon.recolour (otherTint);
        icon.recolour (tint, otherTint);
        auto copy = icon.clone();
        brelix::Icon assigned (squareSvg);
        // Assigning an icon without a drawable over one that has a drawable must leave none, as
        // checked below.
        assigned = icon;
        EXPECT_EQ (copy.drawable, nullptr);
        EXPECT_EQ (assigned.drawable, nullptr);
        EXPECT_TRUE (isBlank (drawIntoImage (icon)));
    }
}

// Copies must own separate drawables: recolouring the original afterwards must not reach them, and
// the scale must travel with them.
TEST (Icon, CopiesAreDeepAndSelfAssignmentKeepsTheDrawable)
{
    brelix::Icon original (squareSvg);
    // A non-default scale shows whether copies keep it. The centred placement used by
    // drawIntoImage ignores scale (see the placement test below), so the centre pixel still lies
    // inside the square.
    original.scale = 0.25f;

    auto cloned = original.clone();
    brelix::Icon copyConstructed (original);
    // Starting from an invalid icon, the assignment must create a drawable where there was none.
    brelix::Icon assigned ("", tint);
    assigned = original;

    // Recoloured only after all three copies exist, so a shared drawable would turn them tinted
    // too.
    original.recolour (tint);
    EXPECT_EQ (centreColourOf (original), tint);

    for (auto* copy : { &cloned, &copyConstructed, &assigned })
    {
        ASSERT_NE (copy->drawable, nullptr);
        // Different pointers show a deep copy rather than a shared drawable.
        EXPECT_NE (copy->drawable.get(), original.drawable.get());
        EXPECT_EQ (copy->scale, 0.25f);
        EXPECT_TRUE (pixelNear (drawIntoImage (*copy), 20, 20, svgColour, 1));
    }

    // Self-assignment through a reference must neither drop the drawable nor undo the tint.
    auto& sameIcon = original;
    original = sameIcon;
    ASSERT_NE (original.drawable, nullptr);
    EXPECT_EQ (centreColourOf (original), tint);
}

TEST (Icon, ScaleAppliesOnlyWithAResizeLimitingPlacement)
{
    brelix::Icon icon (squareSvg);
    icon.scale = 0.5f;

    // Each expected rectangle is the square's ink in the 40 x 40 image. For doNotResize, the
    // natural size of 20 is halved to 10 and centred at (40 - 10) / 2 = 15. For
    // onlyIncreaseInSize, 40 is halved to 20 and centred at 10.
    const std::pair<int, juce::Rectangle<int>> cases[] = {
        // Fitted into 40 x 40: the scale is ignored.
        { juce::RectanglePlacement::centred, { 0, 0, 40, 40 } },
        // Natural size 20, halved about the centre.
        { juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize, { 15, 15, 10, 10 } },
        // May only shrink: 40 would grow, so natural size, then halved.
        { juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
          { 15, 15, 10, 10 } },
        // May only grow: fits to 40, then halved.
        { juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyIncreaseInSize,
          { 10, 10, 20, 20 } },
    };

    for (const auto& [flags, expected] : cases)
    {
        // A fresh transparent image per case, so ink from an earlier case cannot widen the bounds.
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        {
            // The inner scope ends the Graphics before the image is measured.
            juce::Graphics g (image);
            icon.draw (g, { 40.0f, 40.0f }, juce::RectanglePlacement (flags));
        }
        // Coverage above half hides the anti-aliased rim of the square.
        EXPECT_EQ (test_support::inkBounds (image, 127), expected) << "placement flags " << flags;
    }
}

TEST (Icon, DrawingIntoAnEmptyAreaDrawsNothing)
{
    brelix::Icon icon (squareSvg);
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (image);
        // A zero-size target at the image centre: the icon must not fall back to its natural size
        // there.
        icon.draw (g, { 20.0f, 20.0f, 0.0f, 0.0f }, juce::RectanglePlacement::centred);
    }
    EXPECT_TRUE (isBlank (image));
}

TEST (RecolourDrawable, KeepsUnfilledShapesUnfilledAndCountsPartlyVisibleGradientsAsVisible)
{
    // Four 20 x 20 cells in a 40 x 40 view box, inside a group:
    // top left: outline only; top right: gradient with one visible stop;
    // bottom left: gradient with no visible stop; bottom right: transparent fill colour.
    constexpr auto svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
      <defs>
        <linearGradient id="partly" x1="0" y1="0" x2="1" y2="0">
          <stop offset="0" stop-color="#ff0000" stop-opacity="0"/>
          <stop offset="1" stop-color="#00ff00" stop-opacity="1"/>
        </linearGradient>
        <linearGradient id="hidden" x1="0" y1="0" x2="1" y2="0">
          <stop offset="0" stop-color="#ff0000" stop-opacity="0"/>
          <stop offset="1" stop-color="#00ff00" stop-opacity="0"/>
        </linearGradient>
      </defs>
      <g>
        <rect x="4" y="4" width="12" height="12" fill="none" stroke="#000000" stroke-width="4"/>
        <rect x="20" y="0" width="20" height="20" fill="url(#partly)"/>
        <rect x="0" y="20" width="20" height="20" fill="url(#hidden)"/>
        <rect x="20" y="20" width="20" height="20" fill="#ff0000" fill-opacity="0"/>
      </g>
    </svg>)svg";

    brelix::Icon icon (svg);
    ASSERT_NE (icon.drawable, nullptr);
    // tint acts as the fill colour and otherTint as the stroke colour, as the checks below show.
    brelix::recolourDrawable (*icon.drawable, tint, otherTint);

    const auto image = drawIntoImage (icon);
    test_support::saveSnapshot (image, "RecolourDrawable");
    // The 40-unit view box maps one-to-one onto the 40 x 40 image. The outline rect spans 4 to 16
    // with a stroke width of 4, so the stroke covers x 2 to 6 on its left edge, and (4, 10) lies
    // on it.
    EXPECT_TRUE (pixelNear (image, 4, 10, otherTint, 1));                        // outline: stroke colour
    // (10, 10) lies inside the stroke, whose inner edge is at 6 to 14; fill="none" must stay
    // unfilled after recolouring.
    EXPECT_TRUE (pixelNear (image, 10, 10, juce::Colours::transparentBlack, 0)); // inside stays unfilled
    // (22, 10) is near the gradient's start, where its stop is fully transparent. Solid tint there
    // shows the whole gradient became a plain fill, because one of its stops is visible.
    EXPECT_TRUE (pixelNear (image, 22, 10, tint, 1));                            // gradient became plain fill
    // The gradient with no visible stop, and the fill with zero opacity at (30, 30) below, must
    // both stay invisible.
    EXPECT_TRUE (pixelNear (image, 10, 30, juce::Colours::transparentBlack, 0));
    EXPECT_TRUE (pixelNear (image, 30, 30, juce::Colours::transparentBlack, 0));
}

TEST (RecolourDrawable, TextTakesTheFillColour)
{
    juce::DrawableText text;
    text.setText ("Ab");
    text.setColour (juce::Colours::black);
    // DrawableText has a single colour, and recolourDrawable sets it to the fill colour.
    brelix::recolourDrawable (text, tint, otherTint);
    EXPECT_EQ (text.getColour(), tint);
}
