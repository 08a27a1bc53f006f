#pragma once

#include "src/VowelSignal.h"

#include <vectorlib/VectorFunctionTable.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine_test
{
/** Runs each test of a suite once at the generic level and once at the best level. Objects that
    create FFT instances must live inside the test body: an instance is destroyed by the level that
    made it. */
class AtEveryLevel : public testing::TestWithParam<int>
{
public:
    static constexpr int bestLevel = -2; // any negative request other than -1 selects anew

protected:
    void SetUp() override { initVectorFunctions (GetParam()); }
    void TearDown() override { initVectorFunctions (bestLevel); }
};

inline std::string levelName (const testing::TestParamInfo<int>& info)
{
    return info.param == vectorLevelGeneric ? "Generic" : "Best";
}

#define ENGINE_TEST_AT_EVERY_LEVEL(Suite)                                                                    \
    INSTANTIATE_TEST_SUITE_P (Levels, Suite,                                                                 \
                              testing::Values (vectorLevelGeneric, engine_test::AtEveryLevel::bestLevel),    \
                              engine_test::levelName)

/** Indices k in [first, last] where v peaks: v[k] is the largest value within radius on either side
    and stands at least prominence above the smallest value on each side within that radius. */
inline std::vector<std::size_t> findPeaks (const std::vector<float>& v, std::size_t radius, float prominence,
                                           std::size_t first, std::size_t last)
{
    std::vector<std::size_t> peaks;
    for (std::size_t k = first; k <= last && k < v.size(); ++k)
    {
        const auto lo = k >= radius ? k - radius : 0;
        const auto hi = std::min (k + radius, v.size() - 1);
        const auto left = v.begin() + static_cast<std::ptrdiff_t> (lo);
        const auto centre = v.begin() + static_cast<std::ptrdiff_t> (k);
        const auto right = v.begin() + static_cast<std::ptrdiff_t> (hi) + 1;

        if (*std::max_element (left, right) == v[k] && *std::max_element (left, centre + 1) == v[k] &&
            v[k] - *std::min_element (left, centre + 1) >= prominence &&
            v[k] - *std::min_element (centre, right) >= prominence)
            peaks.push_back (k);
    }
    return peaks;
}
} // namespace engine_test
