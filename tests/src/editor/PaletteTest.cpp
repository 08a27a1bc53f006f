/*
 * Checks fixed palette colour values, and checks that the tooltip shadow's declared extent bounds
 * what the shadow actually paints. A table compares ARGB values. Then a rectangle's shadow is
 * drawn into a blank image, and the inked area is tested against the box grown by the extent.
 */
#include "editor/Palette.h"

#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
struct NamedColour
{
    const char* name;
    juce::Colour actual;
    juce::uint32 expected;
};

TEST (Palette, DerivedColoursHaveTheirValues)
{
    const NamedColour cases[] = {
        { "textGreyDark", Palette::textGreyDark, 0xff737a7f }, { "white80", Palette::white80, 0xccffffff },
        { "white50", Palette::white50, 0x80ffffff },           { "white30", Palette::white30, 0x4cffffff },
        { "white15", Palette::white15, 0x26ffffff },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.actual.getARGB(), c.expected) << c.name;
}

TEST (Palette, TooltipShadowExtentCoversTheBlurAroundTheOffsetRectangle)
{
    EXPECT_EQ (Palette::tooltipShadow.colour.getARGB(), 0x80000000u);
    EXPECT_EQ (Palette::tooltipShadowExtent, juce::BorderSize<int> (0, 7, 10, 3));

    // The shadow drawn for a rectangle reaches beyond it by at most the extent on each side.
    const juce::Rectangle<int> box (20, 20, 40, 20);
    juce::Image image (juce::Image::ARGB, 100, 80, true);
    {
        juce::Graphics g (image);
        Palette::tooltipShadow.drawForRectangle (g, box);
    }
    const auto ink = test_support::inkBounds (image);
    const auto reach = Palette::tooltipShadowExtent.addedTo (box);
    EXPECT_TRUE (reach.contains (ink)) << ink.toString() << " outside " << reach.toString();
    // These two checks show that the shadow really spills past the box on the left and at the
    // bottom, so an empty image cannot pass the containment test.
    EXPECT_LT (ink.getX(), box.getX());
    EXPECT_GT (ink.getBottom(), box.getBottom());
}
} // namespace
