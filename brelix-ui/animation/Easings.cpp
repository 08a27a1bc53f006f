#include "brelix-ui/animation/Easings.h"

#include <cmath>

namespace brelix::animation
{
namespace
{
/** One coordinate of a cubic Bezier from 0 to 1 with the control values c1 and c2, in the form
    ((a t + b) t + c) t. */
struct BezierCoordinate
{
    BezierCoordinate (double c1, double c2) : c (3.0 * c1), b (3.0 * (c2 - c1) - c), a (1.0 - c - b) {}

    double at (double t) const { return ((a * t + b) * t + c) * t; }
    double slopeAt (double t) const { return (3.0 * a * t + 2.0 * b) * t + c; }

    double c, b, a;
};

class CubicBezier
{
public:
    CubicBezier (juce::Point<float> p1, juce::Point<float> p2) : x (p1.x, p2.x), y (p1.y, p2.y) {}

    float operator() (float progress) const
    {
        if (! (progress > 0.0f)) // NaN too
            return 0.0f;

        if (progress >= 1.0f)
            return 1.0f;

        return (float)y.at (solveForParameter (progress));
    }

private:
    double solveForParameter (double p) const
    {
        // Far below float resolution, so the result is as exact as a float can show.
        constexpr double tolerance = 1.0e-9;

        // Newton converges in a few steps on the usual curves; it is left for bisection where the
        // slope vanishes (control points at the ends) or a step would leave [0, 1].
        auto t = p;

        for (int i = 0; i < 8; ++i)
        {
            const auto error = x.at (t) - p;

            if (std::abs (error) < tolerance)
                return t;

            const auto slope = x.slopeAt (t);

            if (std::abs (slope) < 1.0e-6)
                break;

            t -= error / slope;

            if (t < 0.0 || t > 1.0)
                break;
        }

        // x(t) rises monotonically from 0 to 1, so halving the bracket always converges; 60 halvings
        // shrink it below double resolution.
        auto low = 0.0, high = 1.0;
        t = p;

        for (int i = 0; i < 60; ++i)
        {
            const auto error = x.at (t) - p;

            if (std::abs (error) < tolerance)
                break;

            (error < 0.0 ? low : high) = t;
            t = 0.5 * (low + high);
        }

        return t;
    }

    BezierCoordinate x, y;
};
} // namespace

std::function<float (float)> Easings::createCubicBezier (juce::Point<float> controlPoint1,
                                                         juce::Point<float> controlPoint2)
{
    return CubicBezier (controlPoint1, controlPoint2);
}

std::function<float (float)> Easings::createEase()
{
    return createCubicBezier ({ 0.25f, 0.1f }, { 0.25f, 1.0f });
}
} // namespace brelix::animation
