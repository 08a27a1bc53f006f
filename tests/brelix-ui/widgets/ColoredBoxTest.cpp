/*
 * Checks that ColoredBox paints its whole bounds in the colour stored under backgroundColourId.
 * The constructor sets that colour, and it is looked up again on every paint.
 */
#include "brelix-ui/widgets/ColoredBox.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
TEST (ColoredBox, FillsItsWholeAreaWithTheColourOfItsColourId)
{
    const auto initial = juce::Colour (0xff2080c0);
    const auto later = juce::Colour (0x80ff4000);

    brelix::ColoredBox box (initial);
    box.setBounds (5, 7, 30, 20);
    EXPECT_EQ (box.findColour (brelix::ColoredBox::backgroundColourId), initial);

    // At scale 2 the image doubles, and the fill must still reach every edge pixel.
    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto image = test_support::paintToImage (box, scale);
        // The ink covers the whole image, so no border or margin is left unpainted.
        EXPECT_EQ (test_support::inkBounds (image), image.getBounds());
        EXPECT_TRUE (test_support::pixelNear (image, 0, 0, initial));
        EXPECT_TRUE (test_support::pixelNear (image, image.getWidth() - 1, image.getHeight() - 1, initial));
    }

    // The colour is read at paint time, so a later change shows.
    box.setColour (brelix::ColoredBox::backgroundColourId, later);
    const auto image = test_support::paintToImage (box);
    EXPECT_TRUE (test_support::pixelNear (image, 15, 10, later));
}
} // namespace
