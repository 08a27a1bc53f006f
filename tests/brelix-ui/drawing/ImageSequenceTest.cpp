/*
 * Tests for brelix::ImageSequence, built from frames of one solid colour each so that any pixel
 * identifies its frame. They check stepping with wrap-around while getFirstFrame stays on frame 0,
 * pixel bounds against half-size display bounds, drawing the first frame stretched into a target
 * without advancing, and an empty sequence.
 */
#include "brelix-ui/drawing/ImageSequence.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

using test_support::inkBounds;
using test_support::isBlank;
using test_support::pixelNear;

namespace
{
juce::Image solidFrame (juce::Colour colour, int width = 8, int height = 8)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}
} // namespace

TEST (ImageSequence, StepsThroughTheFramesAndWrapsWhileTheFirstFrameStaysPut)
{
    const juce::Colour colours[] { juce::Colours::red, juce::Colours::green, juce::Colours::blue };
    brelix::ImageSequence sequence (juce::Array<juce::Image> {
        solidFrame (colours[0], 40, 24), solidFrame (colours[1], 40, 24), solidFrame (colours[2], 40, 24) });

    EXPECT_EQ (sequence.getBounds(), juce::Rectangle<int> (0, 0, 40, 24));
    // Display bounds are half the pixel size: 40 x 24 pixels display as 20 x 12.
    EXPECT_EQ (sequence.getDisplayBounds(), juce::Rectangle<float> (0.0f, 0.0f, 20.0f, 12.0f));

    // The first getNextFrame already returns frame 1; after frame 2 it wraps back to 0.
    for (const int expected : { 1, 2, 0, 1 })
    {
        EXPECT_TRUE (pixelNear (sequence.getNextFrame(), 4, 4, colours[expected])) << "frame " << expected;
        EXPECT_TRUE (pixelNear (sequence.getFirstFrame(), 4, 4, colours[0]));
    }
}

TEST (ImageSequence, DrawsItsFirstFrameStretchedIntoTheTargetWithoutAdvancing)
{
    brelix::ImageSequence sequence (
        juce::Array<juce::Image> { solidFrame (juce::Colours::red), solidFrame (juce::Colours::green) });
    juce::Image canvas (juce::Image::ARGB, 100, 60, true);

    {
        juce::Graphics g (canvas);
        sequence.drawFirstFrame (g, 0, { 10.0f, 20.0f, 50.0f, 30.0f });
    }

    // The 8 x 8 frame is stretched to exactly the 50 x 30 target at (10, 20), ignoring its square
    // aspect.
    EXPECT_EQ (inkBounds (canvas, 128), juce::Rectangle<int> (10, 20, 50, 30));
    EXPECT_TRUE (pixelNear (canvas, 35, 35, juce::Colours::red));
    // Drawing did not advance the sequence: the next frame is still frame 1, green.
    EXPECT_TRUE (pixelNear (sequence.getNextFrame(), 4, 4, juce::Colours::green));
}

TEST (ImageSequence, WithoutFramesGivesNullImagesAndDrawsNothing)
{
    brelix::ImageSequence sequence { juce::Array<juce::Image>() };
    juce::Image canvas (juce::Image::ARGB, 20, 20, true);

    {
        juce::Graphics g (canvas);
        sequence.drawFirstFrame (g, 0, { 0.0f, 0.0f, 20.0f, 20.0f });
    }

    EXPECT_TRUE (sequence.getBounds().isEmpty());
    EXPECT_FALSE (sequence.getFirstFrame().isValid());
    EXPECT_FALSE (sequence.getNextFrame().isValid());
    EXPECT_TRUE (isBlank (canvas));
}
