#include "editor/Atoms/Resizer.h"

#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
TEST (ResizerTest, DrawsThreeGripLinesInItsOwnColourOrLightGrey)
{
    juce::Component target;
    Atoms::Resizer resizer (&target, nullptr);
    resizer.setBounds (0, 0, 50, 50);

    // Lines from (15 i, 51) to (51, 15 i), i = 0, 1, 2, where x + y is 51, 66 and 81: pixels (25, 25),
    // (33, 33) and (40, 40) sit on them; (29, 29) lies between the first two, the corner is empty.
    const auto plain = test_support::paintToImage (resizer);
    EXPECT_TRUE (test_support::pixelNear (plain, 33, 33, juce::Colour (0xffd3d3d3)));
    EXPECT_TRUE (test_support::pixelNear (plain, 25, 25, juce::Colour (0xffd3d3d3)));
    EXPECT_TRUE (test_support::pixelNear (plain, 40, 40, juce::Colour (0xffd3d3d3)));
    EXPECT_EQ (plain.getPixelAt (29, 29).getAlpha(), 0);
    EXPECT_EQ (plain.getPixelAt (5, 5).getAlpha(), 0);

    resizer.setColour (Atoms::Resizer::gripColourId, juce::Colour (0xff333740));
    EXPECT_TRUE (
        test_support::pixelNear (test_support::paintToImage (resizer), 33, 33, juce::Colour (0xff333740)));
}
} // namespace
