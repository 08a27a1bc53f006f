#pragma once

// Running a test at each processor level of the vector-function table.

#include "vectorlib/VectorFunctionSet.h"
#include "vectorlib/VectorLevelName.h"

#include <vectorlib/VectorFunctionTable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace veskar::testing
{
/** The platform levels, lowest first. */
inline const std::vector<int> platformLevels { vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4,
                                               vectorLevelAVX };

/** Installs exactly this level and returns true, or returns false when this processor lacks it.
    A negative request other than -1 first selects the best level again, so any level can follow
    any other (a plain request above the level in force returns at once). */
inline bool selectVectorLevel (int level)
{
    initVectorFunctions (-2);
    initVectorFunctions (level);
    return getVectorFunctionLevel() == level;
}

/** Selects the level for the scope of a test and puts the best level back afterwards. */
class ScopedVectorLevel
{
public:
    explicit ScopedVectorLevel (int level) : supported (selectVectorLevel (level)) {}
    ~ScopedVectorLevel() { initVectorFunctions (-2); }

    ScopedVectorLevel (const ScopedVectorLevel&) = delete;
    ScopedVectorLevel& operator= (const ScopedVectorLevel&) = delete;

    bool isSupported() const noexcept { return supported; }

private:
    bool supported;
};

/** Runs a test once per level of the table (the generic level included); levels this processor
    lacks are skipped. */
class EveryVectorLevel : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        if (! selectVectorLevel (GetParam()))
            GTEST_SKIP() << levelName (GetParam()) << " is not supported by this processor";
    }

    void TearDown() override { initVectorFunctions (-2); }
};

inline std::string levelParamName (const ::testing::TestParamInfo<int>& info)
{
    return levelName (info.param);
}

/** The slots of the generic level, read without disturbing the level in force for long. */
inline VectorFunctionSet genericFunctions()
{
    const int inForce = getVectorFunctionLevel();
    selectVectorLevel (vectorLevelGeneric);
    VectorFunctionSet generic;
    selectVectorLevel (inForce);
    return generic;
}

/** Distance of two floats in units in the last place (NaN equals NaN; 0 and -0 are 0 apart). */
inline std::int64_t ulpDistance (float a, float b)
{
    if (std::isnan (a) || std::isnan (b))
        return std::isnan (a) && std::isnan (b) ? 0 : INT64_MAX;
    const auto ordered = [] (float f)
    {
        std::int32_t i;
        std::memcpy (&i, &f, sizeof i);
        return i < 0 ? static_cast<std::int64_t> (INT32_MIN) - i : static_cast<std::int64_t> (i);
    };
    const auto d = ordered (a) - ordered (b);
    return d < 0 ? -d : d;
}

/** True when a and b hold the same bits (so NaN equals NaN and 0 differs from -0). */
inline bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof a) == 0;
}

/** Lengths that cover empty, shorter than one vector, whole vectors of 4 and 8, and the tails after
    them, up to the engine's spectrum sizes. */
inline const std::vector<int> testLengths { 0,  1,  2,  3,  4,  5,  7,  8,  9,  12,  15,
                                            16, 17, 23, 31, 32, 33, 63, 64, 65, 513, 1024 };

/** Starting offsets in floats from an aligned buffer (the kernels must not need alignment). */
inline const std::vector<int> testOffsets { 0, 1, 3 };

/** Random floats uniform in [low, high), reproducible per seed. */
inline std::vector<float> randomFloats (std::size_t count, float low, float high, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> distribution (low, high);
    std::vector<float> values (count);
    for (auto& v : values)
        v = distribution (rng);
    return values;
}
} // namespace veskar::testing
