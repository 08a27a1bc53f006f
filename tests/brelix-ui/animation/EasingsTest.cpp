/*
 * Checks the cubic Bézier easings against a slow reference that bisects the curve's x for the
 * given progress and evaluates y there. Each curve must match within 1e-4 at interior points, and
 * the ends and out-of-range inputs must map exactly to 0 and 1.
 */
#include "brelix-ui/animation/Easings.h"

#include <gtest/gtest.h>

namespace
{
using brelix::animation::Easings;

struct Curve
{
    const char* name;
    juce::Point<double> p1, p2;
};

// Computes one coordinate of a cubic Bézier running from 0 to 1 with control coordinates c1 and
// c2, at parameter t.
double bernstein (double t, double c1, double c2)
{
    const auto u = 1.0 - t;
    return 3.0 * u * u * t * c1 + 3.0 * u * t * t * c2 + t * t * t;
}

// y at the x = p of the curve, by plain bisection on the Bernstein form.
double referenceEasing (const Curve& curve, double p)
{
    auto low = 0.0, high = 1.0;

    // 200 halvings shrink the interval below double precision. Bisection relies on x rising with
    // t, which holds here because every control x lies in [0, 1].
    for (int i = 0; i < 200; ++i)
    {
        const auto mid = 0.5 * (low + high);
        (bernstein (mid, curve.p1.x, curve.p2.x) < p ? low : high) = mid;
    }

    return bernstein (0.5 * (low + high), curve.p1.y, curve.p2.y);
}

const Curve curves[] = {
    { "ease", { 0.25, 0.1 }, { 0.25, 1.0 } },
    { "ease-in", { 0.42, 0.0 }, { 1.0, 1.0 } },
    // x'(t) vanishes at both ends, where Newton's method cannot step.
    { "flat ends", { 0.0, 1.0 }, { 1.0, 0.0 } },
    { "overshoot", { 0.3, -0.5 }, { 0.7, 1.5 } },
};
} // namespace

TEST (Easings, CubicBezierFollowsTheCurveAndIsExactAtTheEnds)
{
    for (const auto& curve : curves)
    {
        SCOPED_TRACE (curve.name);
        const auto easing = Easings::createCubicBezier (curve.p1.toFloat(), curve.p2.toFloat());

        for (const auto p : { 0.001, 0.05, 0.2, 0.37, 0.5, 0.63, 0.8, 0.95, 0.999 })
            EXPECT_NEAR (easing ((float)p), referenceEasing (curve, p), 1.0e-4) << "at " << p;

        EXPECT_EQ (easing (0.0f), 0.0f);
        EXPECT_EQ (easing (1.0f), 1.0f);
        EXPECT_EQ (easing (-0.5f), 0.0f);
        EXPECT_EQ (easing (1.5f), 1.0f);
    }
}

TEST (Easings, EaseIsTheDefaultTimeCurve)
{
    const auto ease = Easings::createEase();

    for (const auto p : { 0.1, 0.3, 0.5, 0.9 })
        EXPECT_NEAR (ease ((float)p), referenceEasing (curves[0], p), 1.0e-4) << "at " << p;
}
