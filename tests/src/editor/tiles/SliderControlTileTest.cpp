/*
 * Tests a slider control tile built directly on the processor's resolution parameter, plus
 * ControlTileBase. The tile's title comes from the parameter name, and its knob and title colours
 * switch with the active flag. Further tests cover the layout of knob and title, empty layouts in
 * tiles too small for them, and activeStateChanged firing once per real change. The last test
 * checks which background corners makeBackgroundPath rounds for each style value.
 */
#include "editor/tiles/SliderControlTile.h"

#include "src/editor/tiles/TileTesting.h"
#include "support/ComponentPixels.h"

namespace
{
using namespace tile_testing;

class SliderControlTileTest : public EditorFixture
{
};

TEST_F (SliderControlTileTest, TitleIsTheParameterNameAndColoursFollowTheActiveFlag)
{
    SliderControlTile tile (processor.getResolutionParameter(), ControlTileBase::inner, resolutionValueToText,
                            {}, "tip");
    // getName(1000) allows up to 1000 characters, so the whole name is expected.
    EXPECT_EQ (tile.getTitleLabel().getText(), processor.getResolutionParameter().getName (1000));
    EXPECT_EQ (tile.getKnob().getTooltip(), "tip");

    for (const bool active : { true, false, true })
    {
        tile.setActive (active);
        // When inactive, the thumb keeps its colour but its alpha drops from 0xff to 0x99, while
        // the title switches to another opaque colour.
        EXPECT_EQ (tile.getKnob().findColour (juce::Slider::thumbColourId),
                   juce::Colour (active ? 0xff8b9399 : 0x998b9399));
        EXPECT_EQ (tile.getTitleLabel().findColour (juce::Label::textColourId),
                   juce::Colour (active ? 0xff80878c : 0xff585d61));
    }
}

TEST_F (SliderControlTileTest, LaysOutKnobAndTitleAndPaintsTheBackground)
{
    SliderControlTile tile (processor.getResolutionParameter(), ControlTileBase::inner, resolutionValueToText,
                            {}, "");
    tile.setBounds (0, 0, 103, 180);

    // Title 13 high at 15 above the bottom, the knob's 60-high cell 35 above the title, before the
    // knob grows by its shadow margin.
    EXPECT_EQ (tile.getTitleLabel().getBounds(), juce::Rectangle<int> (16, 152, 71, 13));
    // Title and cell are both inset 16 from each side: 103 - 2 * 16 = 71 wide.
    const auto cell = juce::Rectangle<int> (16, 57, 71, 60);
    // The expected knob bounds come from the same helper that grows the cell by its shadow margin,
    // so the margin is not hard-coded here.
    EXPECT_EQ (tile.getKnob().getBounds(), brelix::expandedBoundsForKnob (tile.getKnob().getOptions(), cell));

    const auto image = test_support::paintToImage (tile);
    // Samples at (5, 5) and on the left edge show the background filling the tile.
    EXPECT_TRUE (test_support::pixelNear (image, 5, 5, juce::Colour (0xff292b2e)));
    EXPECT_TRUE (test_support::pixelNear (image, 0, 90, juce::Colour (0xff292b2e)));
}

TEST_F (SliderControlTileTest, TooSmallTilesLayOutEmpty)
{
    // Each size must leave the title empty, and painting must still succeed. For 31 wide, the
    // 16-pixel inset on each side leaves no width.
    for (const auto size :
         { juce::Point<int> (31, 180), juce::Point<int> (103, 29), juce::Point<int> (0, 0) })
    {
        SliderControlTile tile (processor.getResolutionParameter(), ControlTileBase::inner,
                                resolutionValueToText, {}, "");
        // setSize runs the layout through the resize.
        tile.setSize (size.x, size.y);
        EXPECT_TRUE (tile.getTitleLabel().getBounds().isEmpty()) << size.toString();
        test_support::paintToImage (tile);
    }
}

TEST (ControlTileBase, SetActiveCallsBackOnlyOnChangesAndCornersFollowTheStyle)
{
    // This counts activeStateChanged calls, so the test can see when setActive notifies.
    struct CountingTile : ControlTileBase
    {
        using ControlTileBase::ControlTileBase;
        void activeStateChanged() override { ++calls; }
        int calls = 0;
    };

    CountingTile tile (ControlTileBase::inner);
    // Tiles start active, so setting true again is no change and gives no callback. The first
    // false then gives one call, and a repeated false none.
    EXPECT_TRUE (tile.isActive());
    tile.setActive (true);
    EXPECT_EQ (tile.calls, 0);
    tile.setActive (false);
    tile.setActive (false);
    EXPECT_EQ (tile.calls, 1);
    EXPECT_FALSE (tile.isActive());

    // A point just inside the corner of a 4-pixel radius lies outside the rounded corner; with 2 it
    // is inside.
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 50.0f);
    // For radius 4 the corner circle is centred at (4, 4), and (0.8, 0.8) lies 3.2 * sqrt 2 ≈ 4.53
    // from it, beyond 4.
    const juce::Point<float> topLeft (0.8f, 0.8f), topRight (99.2f, 0.8f), bottomRight (99.2f, 49.2f),
        bottomLeft (0.8f, 49.2f);

    struct Case
    {
        int style;
        bool topLeft, topRight, bottomRight, bottomLeft;
    };

    // Per these cases, style bit 1 squares the left corners and bit 2 the right ones. Style 3
    // squares all four, and the extra bit in 7 changes nothing.
    for (const auto& c : { Case { 2, false, true, true, false }, Case { 1, true, false, false, true },
                           Case { 3, true, true, true, true }, Case { 7, true, true, true, true } })
    {
        const auto path = ControlTileBase::makeBackgroundPath (c.style, area);
        EXPECT_EQ (path.contains (topLeft), c.topLeft) << c.style;
        EXPECT_EQ (path.contains (topRight), c.topRight) << c.style;
        EXPECT_EQ (path.contains (bottomRight), c.bottomRight) << c.style;
        EXPECT_EQ (path.contains (bottomLeft), c.bottomLeft) << c.style;
    }
}
} // namespace
