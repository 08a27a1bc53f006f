/*
 * Checks ImageAnimationComponent, which stretches the current frame of a shared ImageSequence over
 * its bounds. It advances the sequence's single index on every paint, so all components playing
 * the sequence move through it together. start runs a timer at an interval derived from the frame
 * rate only when the rate is usable.
 */
#include "brelix-ui/widgets/ImageAnimationComponent.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using test_support::inkBounds;
using test_support::isBlank;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
// A fully opaque square frame of one colour, so any sampled pixel shows which frame was drawn.
juce::Image solidFrame (juce::Colour colour, int size = 8)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    image.clear (image.getBounds(), colour);
    return image;
}
} // namespace

TEST (ImageAnimationComponent, EveryPaintShowsTheNextFrameOfTheSharedSequence)
{
    const juce::Colour colours[] { juce::Colours::red, juce::Colours::green, juce::Colours::blue };
    brelix::ImageSequence sequence (juce::Array<juce::Image> {
        solidFrame (colours[0]), solidFrame (colours[1]), solidFrame (colours[2]) });
    brelix::ImageAnimationComponent first (sequence, 25.0f), second (sequence, 25.0f);
    first.setSize (20, 20);
    second.setSize (20, 20);

    EXPECT_EQ (first.getName(), "ImageAnimationComponent");

    // The index advances before drawing, so the first paint shows frame 1 and the sequence wraps
    // after frame 2.
    for (const int expected : { 1, 2, 0, 1, 2, 0 })
        EXPECT_TRUE (pixelNear (paintToImage (first), 10, 10, colours[expected])) << "frame " << expected;

    // One index for everything that plays the sequence.
    EXPECT_TRUE (pixelNear (paintToImage (second), 10, 10, colours[1]));
    EXPECT_TRUE (pixelNear (paintToImage (first), 10, 10, colours[2]));
}

TEST (ImageAnimationComponent, StretchesTheFrameOverTheWholeComponent)
{
    // Left half red, right half blue, so a stretch keeps the split in the middle.
    auto frame = solidFrame (juce::Colours::red, 64);
    frame.clear ({ 32, 0, 32, 64 }, juce::Colours::blue);
    brelix::ImageSequence sequence (juce::Array<juce::Image> { frame });
    brelix::ImageAnimationComponent component (sequence, 25.0f);
    component.setSize (200, 100);

    const auto image = paintToImage (component);

    // An alpha threshold of 250 ensures the stretched frame covers the component fully opaque.
    EXPECT_EQ (inkBounds (image, 250), juce::Rectangle<int> (0, 0, 200, 100));
    // x = 90 and x = 110 lie either side of the stretched split at x = 100.
    EXPECT_TRUE (pixelNear (image, 90, 50, juce::Colours::red));
    EXPECT_TRUE (pixelNear (image, 110, 50, juce::Colours::blue));
}

TEST (ImageAnimationComponent, StartRunsTheTimerAtTheFrameRateOnlyForUsableRates)
{
    brelix::ImageSequence sequence (juce::Array<juce::Image> { solidFrame (juce::Colours::red) });

    struct Case
    {
        float frameRate;
        int expectedIntervalMs; // 0: the timer does not start
    };

    // The interval is 1000 / rate truncated: 25 gives 40 and 30 gives 33. A near-zero rate clamps
    // to the largest int. Zero, negative, NaN and infinite rates leave the timer stopped.
    const Case cases[] { { 25.0f, 40 },
                         { 30.0f, 33 },  // 33.3 truncated
                         { 2000.0f, 1 }, // JUCE runs timers at 1 ms at most
                         { 1.0e-9f, std::numeric_limits<int>::max() },
                         { 0.0f, 0 },
                         { -5.0f, 0 },
                         { std::nanf (""), 0 },
                         { std::numeric_limits<float>::infinity(), 0 } };

    for (const auto& c : cases)
    {
        brelix::ImageAnimationComponent component (sequence, c.frameRate);
        EXPECT_FALSE (component.isTimerRunning());

        component.start();
        EXPECT_EQ (component.isTimerRunning(), c.expectedIntervalMs > 0) << "rate " << c.frameRate;

        if (c.expectedIntervalMs > 0)
        {
            EXPECT_EQ (component.getTimerInterval(), c.expectedIntervalMs) << "rate " << c.frameRate;
        }

        component.stop();
        EXPECT_FALSE (component.isTimerRunning());
    }
}

TEST (ImageAnimationComponent, AnEmptySequenceDrawsNothing)
{
    // With no frames, repeated paints draw nothing.
    brelix::ImageSequence sequence { juce::Array<juce::Image>() };
    brelix::ImageAnimationComponent component (sequence, 25.0f);
    component.setSize (20, 20);

    EXPECT_TRUE (isBlank (paintToImage (component)));
    EXPECT_TRUE (isBlank (paintToImage (component)));
}
