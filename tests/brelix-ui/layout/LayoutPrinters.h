#pragma once

#include "brelix-ui/layout/SizeLimits.h"

#include <ostream>

// gtest finds this by argument-dependent lookup, for readable failure messages.
namespace brelix::Layout
{
inline void PrintTo (const SizeLimits::Range& range, std::ostream* os)
{
    *os << "(" << range.minimum << ", " << range.maximum << ")";
}
} // namespace brelix::Layout
