#pragma once

#include <cstddef>
#include <optional>

/** The block lengths a processor accepts: any length from minimum up to maximum, or any length at
    all from minimum on when there is no maximum. */
struct BlockSize
{
    std::size_t minimum = 0;
    std::optional<std::size_t> maximum;

    static BlockSize exact (std::size_t n) { return { n, n }; }
    static BlockSize upTo (std::size_t max) { return { 0, max }; }

    /** Any length up to the maximum. */
    bool isMax() const noexcept { return maximum.has_value() && minimum == 0; }

    /** One fixed length. */
    bool isExact() const noexcept { return maximum.has_value() && *maximum == minimum; }

    bool matches (std::size_t n) const noexcept
    {
        return minimum <= n && (! maximum.has_value() || n <= *maximum);
    }

    /** Only equal exact sizes merge: that common length is what links two layers. */
    bool canBeMergedWith (const BlockSize& other) const noexcept
    {
        return isExact() && other.isExact() && minimum == other.minimum;
    }
};
