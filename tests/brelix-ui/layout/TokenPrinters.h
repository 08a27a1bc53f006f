#pragma once

#include "brelix-ui/layout/MarkupToken.h"

#include <ostream>

// Whole token lists compare and print in failures; gtest finds these by argument-dependent lookup.
namespace brelix::Layout
{
inline bool operator== (const Token& a, const Token& b)
{
    return a.type == b.type && a.text == b.text && a.line == b.line && a.constantTrail == b.constantTrail;
}

inline void PrintTo (const Token& token, std::ostream* os)
{
    *os << "{" << token.type << ", \"" << token.text << "\", line " << token.line << ", trail \""
        << token.constantTrail << "\"}";
}
} // namespace brelix::Layout
