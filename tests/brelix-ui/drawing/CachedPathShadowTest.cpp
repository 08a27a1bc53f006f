/*
 * Compares brelix::CachedPathShadow pixel by pixel with juce::DropShadow::drawForPath, which
 * paints the same shadow without a cache. paintAt renders one paint callback onto an opaque grey
 * ground at a given scale and clip, and countDifferentPixels counts mismatches between two such
 * renders. The tests check exact agreement for several paths and scales, with one object reused
 * across changing paths and scales and with a first paint made under a partial clip. Together they
 * check that the cached mask is rebuilt whenever path or scale changes and that building it while
 * clipped still yields the full shadow.
 */
#include "brelix-ui/drawing/CachedPathShadow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
using brelix::CachedPathShadow;

// A shadow with radius 24, offset 4 pixels downward.
const juce::DropShadow knobShadow { juce::Colour (0x33000000), 24, { 0, 4 } };

juce::Path disc (juce::Rectangle<float> bounds)
{
    juce::Path path;
    path.addEllipse (bounds);
    return path;
}

/** An image painted at the scale on a grey ground, as a component at that scale would be. */
juce::Image paintAt (float scale, juce::Rectangle<int> clip,
                     const std::function<void (juce::Graphics&)>& paint)
{
    // The image is 200 x 160 logical units times the scale, rounded: at 1.5 it is 300 x 240
    // pixels.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (200 * scale), juce::roundToInt (160 * scale),
                       true);
    juce::Graphics g (image);
    // The ground is filled before the transform and clip, so every pixel is covered even outside
    // the clip.
    g.fillAll (juce::Colour (0xff303440));
    g.addTransform (juce::AffineTransform::scale (scale));
    // The clip is reduced after the scale transform is added, so it is given in unscaled component
    // coordinates.
    g.reduceClipRegion (clip);
    paint (g);
    return image;
}

// Compares over a's size only, so both images must have the same dimensions, as every render from
// paintAt at one scale does.
int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    int different = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            different += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return different;
}

// Each case is checked at scales 1 and 2 with a fresh cache, so the first of the two paints below
// always builds the mask from nothing.
TEST (CachedPathShadow, PaintsJuceShadowPixelsForEachPathAndScale)
{
    struct Case
    {
        const char* name;
        juce::DropShadow shadow;
        juce::Path path;
    };

    juce::Path triangle;
    triangle.addTriangle (30.5f, 20.0f, 170.25f, 60.0f, 70.0f, 130.75f);

    // The fractional disc has non-integer position and size, and the triangle's shadow is offset
    // to the left, which moves it away from the path's own bounds.
    const Case cases[] = {
        { "knob disc", knobShadow, disc ({ 40.0f, 30.0f, 92.0f, 92.0f }) },
        { "fractional disc", knobShadow, disc ({ 37.3f, 28.6f, 61.7f, 61.7f }) },
        { "negative offset", juce::DropShadow (juce::Colours::black, 5, { -2, 5 }), triangle },
    };

    const juce::Rectangle<int> everything { 0, 0, 200, 160 };

    for (const auto& c : cases)
        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at scale " + juce::String (scale));
            CachedPathShadow cached (c.shadow);
            const auto expected =
                paintAt (scale, everything, [&] (auto& g) { c.shadow.drawForPath (g, c.path); });

            // The first paint builds the mask, the second one reuses it.
            for (int paint = 0; paint < 2; ++paint)
                EXPECT_EQ (countDifferentPixels (
                               paintAt (scale, everything, [&] (auto& g) { cached.drawForPath (g, c.path); }),
                               expected),
                           0);
        }
}

// One cache is used for all four paths. Returning to the first path at the end checks that the
// cache follows the current path rather than keeping its earliest mask.
TEST (CachedPathShadow, FollowsAChangedPath)
{
    CachedPathShadow cached (knobShadow);
    const auto first = disc ({ 40.0f, 30.0f, 92.0f, 92.0f });
    const auto moved = disc ({ 50.0f, 30.0f, 92.0f, 92.0f });
    const auto smaller = disc ({ 50.0f, 30.0f, 60.0f, 60.0f });
    const juce::Rectangle<int> everything { 0, 0, 200, 160 };

    for (const auto* path : { &first, &moved, &smaller, &first })
        EXPECT_EQ (countDifferentPixels (
                       paintAt (1.0f, everything, [&] (auto& g) { cached.drawForPath (g, *path); }),
                       paintAt (1.0f, everything, [&] (auto& g) { knobShadow.drawForPath (g, *path); })),
                   0);
}

TEST (CachedPathShadow, FollowsAChangedScale)
{
    // One shadow painted as a window moves between screens or is resized by its corner.
    CachedPathShadow cached (knobShadow);
    const auto path = disc ({ 40.0f, 30.0f, 92.0f, 92.0f });
    const juce::Rectangle<int> everything { 0, 0, 200, 160 };

    // The scale goes down, to a fractional value and back up, so the cache must rebuild for each
    // change, not only for the first paint.
    for (const auto scale : { 2.0f, 1.0f, 1.5f, 2.0f })
    {
        const auto cachedImage = paintAt (scale, everything, [&] (auto& g) { cached.drawForPath (g, path); });
        const auto juceImage =
            paintAt (scale, everything, [&] (auto& g) { knobShadow.drawForPath (g, path); });

        // At a fractional scale the mask's outermost, nearly transparent edge is resampled onto a
        // pixel grid of its own, which may round a level differently.
        int largestDifference = 0;
        for (int y = 0; y < juceImage.getHeight(); ++y)
            for (int x = 0; x < juceImage.getWidth(); ++x)
            {
                // Only red, green and blue are compared; alpha is left out.
                const auto a = cachedImage.getPixelAt (x, y), b = juceImage.getPixelAt (x, y);
                for (const auto d :
                     { a.getRed() - b.getRed(), a.getGreen() - b.getGreen(), a.getBlue() - b.getBlue() })
                    largestDifference = std::max (largestDifference, std::abs (d));
            }

        // Integer scales must match exactly, while 1.5 may differ by at most one level in any
        // colour channel.
        if (scale == std::round (scale))
            EXPECT_EQ (countDifferentPixels (cachedImage, juceImage), 0) << scale;
        else
            EXPECT_LE (largestDifference, 1) << scale;
    }
}

// Checks that a mask built during a clipped paint neither leaks outside the clip nor misses any of
// the shadow inside it.
TEST (CachedPathShadow, ClippedPaintMatchesTheFullPaintInsideTheClip)
{
    CachedPathShadow cached (knobShadow);
    const auto path = disc ({ 40.0f, 30.0f, 92.0f, 92.0f });
    const juce::Rectangle<int> clip { 60, 90, 50, 20 };

    // A clip across the disc, as a child's repaint gives; painted before the full paint so the mask
    // is built while clipped.
    const auto clipped = paintAt (1.0f, clip, [&] (auto& g) { cached.drawForPath (g, path); });
    const auto full = paintAt (1.0f, { 0, 0, 200, 160 }, [&] (auto& g) { knobShadow.drawForPath (g, path); });
    // An empty clip leaves only the grey ground, which is what the clipped paint must show outside
    // its clip.
    const auto ground = paintAt (1.0f, {}, [] (auto&) {});

    for (int y = 0; y < full.getHeight(); ++y)
        for (int x = 0; x < full.getWidth(); ++x)
            ASSERT_EQ (clipped.getPixelAt (x, y), (clip.contains (x, y) ? full : ground).getPixelAt (x, y))
                << "at " << x << ", " << y;
}
} // namespace
