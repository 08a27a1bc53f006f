#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** Paints the component and its children into a new ARGB image at the given scale, as JUCE would
    on a window of that scale factor; works without a display. */
juce::Image paintToImage (juce::Component& component, float scale = 1.0f);

/** Passes when every channel (alpha included) of the pixel at (x, y), in image pixels, is within
    tolerance of the expected colour. Sample away from anti-aliased edges. */
testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected,
                                    int tolerance = 4);

/** Passes when no pixel of the image has a non-zero alpha. */
testing::AssertionResult isBlank (const juce::Image& image);

/** The smallest rectangle holding every pixel with alpha above the threshold; empty for a blank image. */
juce::Rectangle<int> inkBounds (const juce::Image& image, int alphaThreshold = 0);

/** The bounds of the pixels, within the area (the whole image when empty), that are at least half
    covered and whose red, green and blue each lie within the tolerance of the colour's. */
juce::Rectangle<int> colourBounds (const juce::Image& image, juce::Colour colour, int tolerance = 40,
                                   juce::Rectangle<int> area = {});

/** Writes the image as <name>.png into $VESKAR_SNAPSHOT_DIR when that is set, for looking at what a
    test painted; does nothing otherwise. */
void saveSnapshot (const juce::Image& image, const juce::String& name);
} // namespace test_support
