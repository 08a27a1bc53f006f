#pragma once

// Running a test at each processor level of the vector-function table.

#include "VectorLevelName.h"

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
inline const std::vector<int> platformLevels { vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4, vectorLevelAVX };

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

/** A copy of all 38 slots, to call one level's functions while another is in force. */
struct VectorFunctionSet
{
    using T = VectorFunctionTable;

    T::Allocate allocate = T::allocate;
    T::Free free = T::free;
    T::SetZero setZero = T::setZero;
    T::FindExtreme findMaximum = T::findMaximum;
    T::FindExtreme findMinimum = T::findMinimum;
    T::Reduce mean = T::mean;
    T::Reduce standardDeviation = T::standardDeviation;
    T::Reduce rms = T::rms;
    T::Binary maxEvery = T::maxEvery;
    T::Binary add = T::add;
    T::WithConstant addConstant = T::addConstant;
    T::Binary subtract = T::subtract;
    T::Binary multiply = T::multiply;
    T::WithConstant multiplyConstant = T::multiplyConstant;
    T::Binary divide = T::divide;
    T::MultiplyAdd multiplyAdd = T::multiplyAdd;
    T::Unary abs = T::abs;
    T::Unary exp = T::exp;
    T::Unary sqrt = T::sqrt;
    T::LogWithFloor logWithFloor = T::logWithFloor;
    T::DotProduct dotProduct = T::dotProduct;
    T::Threshold thresholdBelow = T::thresholdBelow;
    T::Threshold thresholdAbove = T::thresholdAbove;
    T::PackFromRealImag packFromRealImag = T::packFromRealImag;
    T::UnpackToRealImag unpackToRealImag = T::unpackToRealImag;
    T::Binary complexAdd = T::complexAdd;
    T::Binary packedMultiply = T::packedMultiply;
    T::NoOperation noOperation = T::noOperation;
    T::PackedToReal packedPhase = T::packedPhase;
    T::MultiplyAdd packedMultiplyAccumulate = T::packedMultiplyAccumulate;
    T::PackedToReal packedMagnitude = T::packedMagnitude;
    T::PackedConjugate packedConjugate = T::packedConjugate;
    T::WrapPhase wrapPhase = T::wrapPhase;
    T::SinCos sinCos = T::sinCos;
    T::Index realIndex = T::realIndex;
    T::Index imagIndex = T::imagIndex;
    T::CreateFft createFft = T::createFft;
    T::DestroyFft destroyFft = T::destroyFft;

    /** The slots in table order, as untyped addresses. */
    std::vector<const void*> slots() const
    {
        return { reinterpret_cast<const void*> (allocate),
                 reinterpret_cast<const void*> (free),
                 reinterpret_cast<const void*> (setZero),
                 reinterpret_cast<const void*> (findMaximum),
                 reinterpret_cast<const void*> (findMinimum),
                 reinterpret_cast<const void*> (mean),
                 reinterpret_cast<const void*> (standardDeviation),
                 reinterpret_cast<const void*> (rms),
                 reinterpret_cast<const void*> (maxEvery),
                 reinterpret_cast<const void*> (add),
                 reinterpret_cast<const void*> (addConstant),
                 reinterpret_cast<const void*> (subtract),
                 reinterpret_cast<const void*> (multiply),
                 reinterpret_cast<const void*> (multiplyConstant),
                 reinterpret_cast<const void*> (divide),
                 reinterpret_cast<const void*> (multiplyAdd),
                 reinterpret_cast<const void*> (abs),
                 reinterpret_cast<const void*> (exp),
                 reinterpret_cast<const void*> (sqrt),
                 reinterpret_cast<const void*> (logWithFloor),
                 reinterpret_cast<const void*> (dotProduct),
                 reinterpret_cast<const void*> (thresholdBelow),
                 reinterpret_cast<const void*> (thresholdAbove),
                 reinterpret_cast<const void*> (packFromRealImag),
                 reinterpret_cast<const void*> (unpackToRealImag),
                 reinterpret_cast<const void*> (complexAdd),
                 reinterpret_cast<const void*> (packedMultiply),
                 reinterpret_cast<const void*> (noOperation),
                 reinterpret_cast<const void*> (packedPhase),
                 reinterpret_cast<const void*> (packedMultiplyAccumulate),
                 reinterpret_cast<const void*> (packedMagnitude),
                 reinterpret_cast<const void*> (packedConjugate),
                 reinterpret_cast<const void*> (wrapPhase),
                 reinterpret_cast<const void*> (sinCos),
                 reinterpret_cast<const void*> (realIndex),
                 reinterpret_cast<const void*> (imagIndex),
                 reinterpret_cast<const void*> (createFft),
                 reinterpret_cast<const void*> (destroyFft) };
    }
};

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
inline const std::vector<int> testLengths { 0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 31, 32, 33, 63, 64, 65, 513, 1024 };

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
