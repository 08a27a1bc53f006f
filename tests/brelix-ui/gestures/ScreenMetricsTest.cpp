/*
 * Tests brelix's conversions between pixels and millimetres in both directions, given the display
 * scale and dots per inch. When no display exists, the conversion falls back to a scale of 1 at
 * 300 dpi.
 */
#include "brelix-ui/gestures/ScreenMetrics.h"

#include <gtest/gtest.h>

namespace
{
TEST (ScreenMetrics, ConvertsWithScaleAndDensity)
{
    struct Case
    {
        double pixels, scale, dpi, millimetres;
    };

    // All four cases fit mm = px x scale / dpi x 25.4. For example, 48 px at scale 2 and 96 dpi is
    // 96 / 96 inch, which is 25.4 mm.
    for (const auto& c : { Case { 96.0, 1.0, 96.0, 25.4 }, Case { 96.0, 2.0, 192.0, 25.4 },
                           Case { 48.0, 2.0, 96.0, 25.4 }, Case { 300.0, 1.0, 300.0, 25.4 } })
    {
        SCOPED_TRACE (testing::Message() << c.pixels << " px, scale " << c.scale << ", " << c.dpi << " dpi");
        EXPECT_NEAR (brelix::pixelsToMillimetres (c.pixels, c.scale, c.dpi), c.millimetres, 1e-9);
        EXPECT_NEAR (brelix::millimetresToPixels (c.millimetres, c.scale, c.dpi), c.pixels, 1e-9);
    }
}

TEST (ScreenMetrics, WithoutDisplayAssumesScaleOneAt300Dpi)
{
    ASSERT_EQ (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr);

    // With no primary display, 300 px at the assumed 300 dpi is one inch, 25.4 mm.
    EXPECT_NEAR (brelix::pixelsToMillimetres (300.0, { 10, 20 }), 25.4, 1e-9);
    EXPECT_NEAR (brelix::millimetresToPixels (25.4, { 10, 20 }), 300.0, 1e-9);
}
} // namespace
