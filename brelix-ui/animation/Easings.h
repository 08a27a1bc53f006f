#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace brelix::animation
{
/** Easing curves: functions that map a progress from 0 to 1 onto an eased value. */
struct Easings
{
    /** The CSS-style cubic Bezier from (0, 0) to (1, 1) through the two control points: for a
        progress p it finds the curve parameter t with x(t) = p and returns y(t). The control
        points' x must lie in [0, 1] so that x(t) rises monotonically. Exactly 0 at 0 and 1 at 1;
        progress outside [0, 1] is clamped. */
    static std::function<float (float)> createCubicBezier (juce::Point<float> controlPoint1,
                                                           juce::Point<float> controlPoint2);

    /** The default time curve of an animation: the cubic Bezier through (0.25, 0.1) and (0.25, 1). */
    static std::function<float (float)> createEase();
};
} // namespace brelix::animation
