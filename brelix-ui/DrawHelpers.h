#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Shape and shading routines of the toolkit. */
class DrawHelpers
{
public:
    /** A rectangle whose four corners have their own radii (top-left, top-right, bottom-right,
        bottom-left, clockwise); a radius of 0 gives a sharp corner exactly at the rectangle's corner.
        The result is one closed sub-path. */
    static juce::Path createRoundedRectanglePath (float x, float y, float width, float height,
                                                  float topLeftRadius, float topRightRadius,
                                                  float bottomRightRadius, float bottomLeftRadius);

    /** Adds one corner to the path: a quarter arc around the centre, turned clockwise by rotation
        from the top-left corner, for a positive radius, else a line to the centre itself. */
    static void addCorner (juce::Path& path, juce::Point<float> centre, float radius, float rotation,
                           bool startNewSubPath);
};
} // namespace brelix
