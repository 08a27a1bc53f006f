#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Scale and dots per inch of the display that contains a position (logical coordinates); scale 1 and
    300 dpi when there is no display (headless). */
struct DisplayMetrics
{
    double scale = 1.0;
    double dpi = 300.0;

    static DisplayMetrics at (juce::Point<int> position);
};

/** Physical length of a distance on a display: the same millimetres look the same on any density. */
double pixelsToMillimetres (double pixels, double scale, double dpi) noexcept;
double millimetresToPixels (double millimetres, double scale, double dpi) noexcept;

/** The same, with the display under the given position. */
double pixelsToMillimetres (double pixels, juce::Point<int> position);
double millimetresToPixels (double millimetres, juce::Point<int> position);
} // namespace brelix
