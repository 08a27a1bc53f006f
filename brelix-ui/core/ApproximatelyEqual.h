#pragma once

#include <algorithm>
#include <cmath>

/** True when a and b differ by at most absoluteTolerance, or by at most relativeTolerance times the
    larger magnitude. Non-finite values compare equal only when identical. */
template <typename T>
bool approximatelyEqualWithin (T a, T b, T absoluteTolerance, T relativeTolerance) noexcept
{
    if (a == b)
        return true;

    if (! std::isfinite (a) || ! std::isfinite (b))
        return false;

    const auto difference = std::abs (a - b);
    return difference <= absoluteTolerance ||
           difference <= relativeTolerance * std::max (std::abs (a), std::abs (b));
}
