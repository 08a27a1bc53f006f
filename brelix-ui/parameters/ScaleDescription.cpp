/*
 * Converts values to positions 0..1 and back by linear interpolation between neighbouring
 * breakpoints of an ascending table. Both directions scan neighbours from the start and use the
 * first pair that encloses the input.
 */
#include "brelix-ui/parameters/ScaleDescription.h"

#include <algorithm>

namespace brelix
{
ScaleDescription::ScaleDescription (std::vector<Breakpoint> breakpointsInOrder, std::string textToKeep)
    : breakpoints (std::move (breakpointsInOrder)), text (std::move (textToKeep))
{
}

ScaleDescription::Breakpoint ScaleDescription::getBreakpoint (int index) const noexcept
{
    // Any index on an empty table is out of range, so an empty table reports minimum and maximum
    // 0.
    if (index < 0 || index >= getNumBreakpoints())
        return { 0.0f, -1.0f };

    return breakpoints[static_cast<size_t> (index)];
}

float ScaleDescription::toNormalised (float value) const
{
    if (value <= getMinimum())
        return 0.0f;

    if (value >= getMaximum())
        return 1.0f;

    for (size_t i = 1; i < breakpoints.size(); ++i)
    {
        const auto& p = breakpoints[i - 1];
        const auto& q = breakpoints[i];

        // Example with (20, 0), (1000, 0.5), (20000, 1): 10500 lies in the second pair, giving 0.5
        // + 9500 / 19000 * 0.5 = 0.75.
        if (p.first <= value && value <= q.first)
            return p.second + (value - p.first) / (q.first - p.first) * (q.second - p.second);
    }

    // Only a table out of order gets here.
    return 0.0f;
}

float ScaleDescription::fromNormalised (float normalised) const
{
    const auto n = std::clamp (normalised, 0.0f, 1.0f);

    for (size_t i = 1; i < breakpoints.size(); ++i)
    {
        const auto& p = breakpoints[i - 1];
        const auto& q = breakpoints[i];

        if (p.second <= n && n <= q.second)
        {
            // Two neighbours at one position would divide by zero here, so the lower value is
            // returned instead.
            if (q.second == p.second)
                return p.first;

            // The factor is computed in double to keep rounding small; 0.75 in the example gives
            // 1000 + 0.5 * 19000 = 10500.
            const auto factor =
                (static_cast<double> (n) - p.second) / (static_cast<double> (q.second) - p.second);
            return static_cast<float> (p.first + factor * (static_cast<double> (q.first) - p.first));
        }
    }

    return 0.0f;
}
} // namespace brelix
