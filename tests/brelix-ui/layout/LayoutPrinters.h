#pragma once

#include "brelix-ui/layout/SizeLimits.h"

#include <ostream>

// gtest finds these by argument-dependent lookup, for readable failure messages.
namespace brelix::Layout
{
inline void PrintTo (const SizeLimits::Range& range, std::ostream* os)
{
    *os << "(" << range.minimum << ", " << range.maximum << ")";
}
} // namespace brelix::Layout

namespace juce
{
inline void PrintTo (const Rectangle<int>& r, std::ostream* os)
{
    *os << r.toString();
}
} // namespace juce
