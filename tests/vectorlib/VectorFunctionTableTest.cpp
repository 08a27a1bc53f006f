// The vector-function table: level selection, the generic level's stated results, and every slot
// of every platform level this processor supports compared with the generic level.
#include "vectorlib/VectorLevelTesting.h"

#include "../../vectorlib/src/VectorLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

namespace
{
using namespace veskar::testing;
using T = VectorFunctionTable;

// The float nearest to pi; several tests compare results with EXPECT_EQ against this exact float,
// not against a double value of pi.
constexpr float pi = 3.1415927f;
constexpr float inf = std::numeric_limits<float>::infinity();
// Used both as an input and as a constant or threshold argument; no comparison with it ever holds,
// so results are checked with std::isnan or through expectSame, which treats any NaN as equal to
// any NaN.
const float nan = std::numeric_limits<float>::quiet_NaN();

//==============================================================================
// Level selection.

TEST (VectorLevelSelection, AtLoadTheBestLevelIsInForceWithEverySlotFilled)
{
    // Checks the state left by the library's load-time selection: the best level for this
    // processor, and not one of the slots listed by slots() left null.
    EXPECT_TRUE (areVectorFunctionsInitialised());
    EXPECT_EQ (getVectorFunctionLevel(), getBestSupportedVectorLevel());
    for (const void* slot : VectorFunctionSet().slots())
        EXPECT_NE (slot, nullptr);
}

TEST (VectorLevelSelection, ASecondRequestForTheBestChangesNothing)
{
    // Taken before the request so that the comparison afterwards shows the request reinstalled
    // exactly the same 38 functions.
    const VectorFunctionSet before;
    const int level = getVectorFunctionLevel();
    initVectorFunctions (-1);
    EXPECT_EQ (getVectorFunctionLevel(), level);
    EXPECT_EQ (VectorFunctionSet().slots(), before.slots());
}

TEST (VectorLevelSelection, ALowerRequestReinstallsTheGenericFunctions)
{
    const int best = getVectorFunctionLevel();
    // At the generic level the platform and generic sets are identical, so the inequality checks
    // below could not pass.
    if (best == vectorLevelGeneric)
        GTEST_SKIP() << "this processor runs the generic level only";

    const VectorFunctionSet platform;
    initVectorFunctions (vectorLevelGeneric);
    EXPECT_EQ (getVectorFunctionLevel(), vectorLevelGeneric);
    const VectorFunctionSet generic;
    // add and exp have platform variants; slots such as allocate stay generic at every level and
    // could not show the switch.
    EXPECT_NE (generic.add, platform.add);
    EXPECT_NE (generic.exp, platform.exp);

    // A request above the level in force, or -1, returns at once; another negative value selects again.
    initVectorFunctions (vectorLevelAVX);
    EXPECT_EQ (getVectorFunctionLevel(), vectorLevelGeneric);
    initVectorFunctions (-1);
    EXPECT_EQ (getVectorFunctionLevel(), vectorLevelGeneric);
    EXPECT_EQ (VectorFunctionSet().slots(), generic.slots());

    // Leaves the best level in force again, as the test found it, with the very same functions as
    // the set taken at the start.
    initVectorFunctions (-2);
    EXPECT_EQ (getVectorFunctionLevel(), best);
    EXPECT_EQ (VectorFunctionSet().slots(), platform.slots());
}

TEST (VectorLevelSelection, RequestsBetweenTheLevelsInstallTheNextLowerOne)
{
    // Levels 1 and 2 do not exist: they fall to the generic level.
    for (const int request : { 1, 2 })
    {
        // The level installed for request 1 or 2 is read inside the scope, before it ends.
        ScopedVectorLevel scope (request);
        EXPECT_EQ (getVectorFunctionLevel(), vectorLevelGeneric);
    }
}

// chooseLevel takes the request and a feature set as arguments, so every decision can be tested
// without the processor actually lacking any feature.
TEST (VectorLevelSelection, LevelDecisionsFollowTheProcessorFeatures)
{
    using vectorlib::detail::chooseLevel;
    using vectorlib::detail::CpuFeatures;

    // The four flags are set cumulatively, each value adding one feature to the one before; none
    // has every flag false.
    const CpuFeatures none {};
    const CpuFeatures sse2 { true, false, false, false };
    const CpuFeatures sse3 { true, true, false, false };
    const CpuFeatures sse4 { true, true, true, false };
    const CpuFeatures avx { true, true, true, true };

    // Without SSE2 the generic level stays, whatever is asked.
    EXPECT_EQ (chooseLevel (-1, none), vectorLevelGeneric);
    EXPECT_EQ (chooseLevel (vectorLevelAVX, none), vectorLevelGeneric);

    EXPECT_EQ (chooseLevel (-1, sse2), vectorLevelSSE2);
    EXPECT_EQ (chooseLevel (-1, sse3), vectorLevelSSE3);
    EXPECT_EQ (chooseLevel (-1, sse4), vectorLevelSSE4);
    EXPECT_EQ (chooseLevel (-1, avx), vectorLevelAVX);
    // Any negative request, not only -1, asks for the best level the features allow.
    EXPECT_EQ (chooseLevel (-7, avx), vectorLevelAVX);

    // A request caps the level; a missing feature lowers it to the next one present.
    EXPECT_EQ (chooseLevel (vectorLevelSSE4, avx), vectorLevelSSE4);
    EXPECT_EQ (chooseLevel (vectorLevelSSE3, avx), vectorLevelSSE3);
    EXPECT_EQ (chooseLevel (vectorLevelSSE2, avx), vectorLevelSSE2);
    // 2 lies between the generic level and SSE2, so it falls to generic even when every feature is
    // present.
    EXPECT_EQ (chooseLevel (2, avx), vectorLevelGeneric);
    EXPECT_EQ (chooseLevel (vectorLevelGeneric, avx), vectorLevelGeneric);
    // AVX asked for, but only the first two flags present: the result is the highest level those
    // flags allow, SSE3.
    EXPECT_EQ (chooseLevel (vectorLevelAVX, sse3), vectorLevelSSE3);
    // With the second flag false and the third true, an SSE4 request is met while an SSE3 request
    // drops to SSE2: each level is judged on its own flag, not on the flags of the levels below
    // it.
    EXPECT_EQ (chooseLevel (vectorLevelSSE4, CpuFeatures { true, false, true, false }), vectorLevelSSE4);
    EXPECT_EQ (chooseLevel (vectorLevelSSE3, CpuFeatures { true, false, true, false }), vectorLevelSSE2);
    // A request above the highest level is capped at AVX.
    EXPECT_EQ (chooseLevel (100, avx), vectorLevelAVX);
}

TEST (VectorLevelSelection, TheFeatureQueryAgreesWithTheCompilersOwn)
{
    // The compiler's run-time check also asks the operating system for the AVX register state.
    const auto features = vectorlib::detail::queryCpuFeatures();
    // __builtin_cpu_supports is a GCC and Clang builtin, so this test builds only with those
    // compilers on x86.
    EXPECT_EQ (features.sse2, __builtin_cpu_supports ("sse2") != 0);
    EXPECT_EQ (features.sse3, __builtin_cpu_supports ("sse3") != 0);
    EXPECT_EQ (features.sse42, __builtin_cpu_supports ("sse4.2") != 0);
    EXPECT_EQ (features.avxUsable, __builtin_cpu_supports ("avx") != 0);
}

//==============================================================================
// What every level does the same: allocation, the slots kept generic, the documented edge cases.

class VectorTableAtEveryLevel : public EveryVectorLevel
{
};

// Every level is listed whatever the processor; PlatformLevel::SetUp below checks IsSkipped after
// the base SetUp, so levels can be skipped there.
INSTANTIATE_TEST_SUITE_P (Levels, VectorTableAtEveryLevel,
                          ::testing::Values (vectorLevelGeneric, vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4,
                                             vectorLevelAVX),
                          levelParamName);

TEST_P (VectorTableAtEveryLevel, AllocationIsAlignedForTheLevel)
{
    // Alignment in bytes: 32 for AVX (eight floats), 16 for the SSE levels (four floats), 8 for
    // the generic level.
    const std::size_t expected = GetParam() == vectorLevelAVX ? 32 : GetParam() == vectorLevelGeneric ? 8 : 16;
    EXPECT_EQ (vectorlib::getAllocationAlignment(), expected);

    // Count 0 must still give a non-null pointer; 3 and 513 are not multiples of any vector width,
    // so padding cannot hide a short allocation.
    for (const int count : { 0, 1, 3, 513, 1024 })
    {
        float* p = T::allocate (count);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (p) % expected, 0u) << count;
        for (int i = 0; i < count; ++i)
            p[i] = static_cast<float> (i); // the whole count is usable
        // free takes the address of the pointer and sets the caller's pointer to null, which the
        // next line checks.
        T::free (&p);
        EXPECT_EQ (p, nullptr);
    }
}

TEST_P (VectorTableAtEveryLevel, AllocationRefusesNegativeCountsAndFreeToleratesNull)
{
    // The most negative int is tried as well as -1, so no negative count is accepted.
    EXPECT_THROW (T::allocate (-1), std::bad_alloc);
    EXPECT_THROW (T::allocate (std::numeric_limits<int>::min()), std::bad_alloc);

    float* nothing = nullptr;
    T::free (&nothing);
    EXPECT_EQ (nothing, nullptr);
    // Both a null pointer and a null address of a pointer are accepted without effect.
    T::free (nullptr);
}

// Interleaved layout: the real part of value k is at 2k and the imaginary part at 2k + 1, e.g. k =
// 5 gives 10 and 11. noOperation only has to be callable.
TEST_P (VectorTableAtEveryLevel, IndexSlotsAndNoOperation)
{
    EXPECT_EQ (T::realIndex (0), 0);
    EXPECT_EQ (T::imagIndex (0), 1);
    EXPECT_EQ (T::realIndex (5), 10);
    EXPECT_EQ (T::imagIndex (5), 11);
    T::noOperation();
}

// These eight slots hold the same function at every level, so pointer equality with the generic
// set proves no platform variant was installed.
TEST_P (VectorTableAtEveryLevel, SlotsWithoutPlatformVariantsKeepTheGenericFunctions)
{
    const VectorFunctionSet level;
    const VectorFunctionSet generic = genericFunctions();
    EXPECT_EQ (level.allocate, generic.allocate);
    EXPECT_EQ (level.free, generic.free);
    EXPECT_EQ (level.packFromRealImag, generic.packFromRealImag);
    EXPECT_EQ (level.unpackToRealImag, generic.unpackToRealImag);
    EXPECT_EQ (level.noOperation, generic.noOperation);
    EXPECT_EQ (level.packedConjugate, generic.packedConjugate);
    EXPECT_EQ (level.realIndex, generic.realIndex);
    EXPECT_EQ (level.imagIndex, generic.imagIndex);
}

TEST_P (VectorTableAtEveryLevel, FftSlotsBelongToTheLevel)
{
    using namespace vectorlib::detail;
    // Each level must install its own FFT functions from vectorlib::detail; the default case fails
    // for a level parameter not listed here.
    switch (GetParam())
    {
        case vectorLevelGeneric:
            EXPECT_EQ (T::createFft, createFftGeneric);
            EXPECT_EQ (T::destroyFft, destroyFftGeneric);
            break;
        case vectorLevelSSE2:
            EXPECT_EQ (T::createFft, createFftSSE2);
            EXPECT_EQ (T::destroyFft, destroyFftSSE2);
            break;
        case vectorLevelSSE3:
            EXPECT_EQ (T::createFft, createFftSSE3);
            EXPECT_EQ (T::destroyFft, destroyFftSSE3);
            break;
        case vectorLevelSSE4:
            EXPECT_EQ (T::createFft, createFftSSE4);
            EXPECT_EQ (T::destroyFft, destroyFftSSE4);
            break;
        case vectorLevelAVX:
            EXPECT_EQ (T::createFft, createFftAVX);
            EXPECT_EQ (T::destroyFft, destroyFftAVX);
            break;
        default:
            FAIL();
    }
}

TEST_P (VectorTableAtEveryLevel, FindMaximumReportsTheFirstOfEqualMaxima)
{
    // Two equal maxima at indices 1 and 2: the lower index, 1, is reported.
    const float values[] { 2.0f, 5.0f, 5.0f };
    float max = 0.0f;
    int index = -1;
    T::findMaximum (values, &max, &index, 3);
    EXPECT_EQ (max, 5.0f);
    EXPECT_EQ (index, 1);

    // Equal maxima in different vector lanes and in the tail.
    std::vector<float> longer (37, 1.0f);
    // 4 is set at indices 9, 17 and 30, in lanes of different vectors and in the 37-element tail;
    // index 9, the first, must win. For the minimum every other value is 1, so the first, index 0,
    // wins.
    longer[30] = longer[9] = longer[17] = 4.0f;
    T::findMaximum (longer.data(), &max, &index, 37);
    EXPECT_EQ (max, 4.0f);
    EXPECT_EQ (index, 9);
    T::findMinimum (longer.data(), &max, &index, 37);
    EXPECT_EQ (max, 1.0f);
    EXPECT_EQ (index, 0);
}

TEST_P (VectorTableAtEveryLevel, WrapPhaseMapsIntoMinusPiToPi)
{
    // Outside the vector part and inside it (a whole vector of the same value).
    for (const int count : { 1, 8 })
    {
        const auto wrapped = [count] (float phase)
        {
            std::vector<float> in (static_cast<std::size_t> (count), phase), out (in.size());
            T::wrapPhase (out.data(), in.data(), count);
            return out;
        };
        // -pi maps to +pi, so the range is minus pi exclusive to pi inclusive; 7 maps to 7 - 2pi,
        // about 0.717, and -100 to -100 + 32pi, about 0.531.
        for (const float v : wrapped (-pi))
            EXPECT_FLOAT_EQ (v, pi);
        for (const float v : wrapped (3.0f * pi / 2.0f))
            EXPECT_FLOAT_EQ (v, -pi / 2.0f);
        for (const float v : wrapped (0.0f))
            EXPECT_EQ (v, 0.0f);
        for (const float v : wrapped (7.0f))
            EXPECT_NEAR (v, 7.0f - 2.0f * pi, 1e-6f);
        for (const float v : wrapped (-100.0f))
            EXPECT_NEAR (v, -100.0f + 32.0f * pi, 1e-5f);
    }
}

TEST_P (VectorTableAtEveryLevel, PackedMagnitudeSkipsBinNOverTwo)
{
    // Element 1 holds the real value of bin n/2 (7 here) and is skipped; out[0] = |-3| = 3 and
    // out[1] = |3 + 4i| = 5.
    const float packed[] { -3.0f, 7.0f, 3.0f, 4.0f };
    float out[2] {};
    T::packedMagnitude (out, const_cast<float*> (packed), 2);
    EXPECT_EQ (out[0], 3.0f);
    EXPECT_EQ (out[1], 5.0f);
}

TEST_P (VectorTableAtEveryLevel, PackAndUnpackOfTheSmallestSpectrum)
{
    const float re[] { 1.0f, 2.0f, 3.0f };
    const float im[] { 4.0f, 99.0f };
    float packed[4] { -1.0f, -1.0f, -1.0f, -1.0f };
    // For n = 4 the packed order is re[0], re[2], re[1], im[0]: bin 0, bin n/2, then bin 1 as a
    // real and imaginary pair; im[1] (99) is never read.
    T::packFromRealImag (packed, re, im, 4);
    EXPECT_EQ (std::vector<float> (packed, packed + 4), (std::vector<float> { 1.0f, 3.0f, 2.0f, 4.0f }));

    float reBack[3] {}, imBack[2] { -1.0f, -1.0f };
    // Unpacking writes three real values and only imBack[0]; imBack[1] keeps its -1.
    T::unpackToRealImag (reBack, imBack, packed, 4);
    EXPECT_EQ (std::vector<float> (reBack, reBack + 3), (std::vector<float> { 1.0f, 2.0f, 3.0f }));
    EXPECT_EQ (imBack[0], 4.0f);
    EXPECT_EQ (imBack[1], -1.0f);

    // n = 2: only the two real values.
    float tiny[2] {};
    // With n = 2 only re[0] and re[1] are stored and im is not read.
    T::packFromRealImag (tiny, re, im, 2);
    EXPECT_EQ (tiny[0], 1.0f);
    EXPECT_EQ (tiny[1], 2.0f);
}

TEST_P (VectorTableAtEveryLevel, PackedConjugateNegatesTheImaginaryPartsOnly)
{
    float packed[] { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, -6.0f };
    // Elements 0 and 1 are the real values of bins 0 and n/2 and stay; each later pair negates its
    // odd-index element, so 4 becomes -4 and -6 becomes 6.
    T::packedConjugate (packed, 6);
    EXPECT_EQ (std::vector<float> (packed, packed + 6), (std::vector<float> { 1.0f, 2.0f, 3.0f, -4.0f, 5.0f, 6.0f }));
    float small[] { 1.0f, 2.0f };
    T::packedConjugate (small, 2);
    EXPECT_EQ (small[1], 2.0f);
}

TEST_P (VectorTableAtEveryLevel, PackedPhaseSetsBinZeroToPi)
{
    // Pairs after the first: (1, 1) gives pi/4, (-1, 0) gives pi, (0, 2) gives pi/2; out[0] is pi
    // though both of the first two elements are positive.
    float packed[] { 5.0f, 1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 0.0f, 2.0f };
    float out[4] {};
    T::packedPhase (out, packed, 4);
    EXPECT_EQ (out[0], pi);
    EXPECT_FLOAT_EQ (out[1], pi / 4.0f);
    EXPECT_FLOAT_EQ (out[2], pi);
    EXPECT_FLOAT_EQ (out[3], pi / 2.0f);
    EXPECT_EQ (packed[1], 1.0f); // element 1 is left as it was
}

//==============================================================================
// The generic level's own stated results.

TEST (GenericVectorLevel, ExtremesStartFromPlusMinus1e37)
{
    // The generic search starts from -1e37 at index 0, so when every value is below that (-2e37,
    // -3e38, -inf) it reports -1e37 at index 0; the same start holds for findMinimum with +1e37,
    // and for a count of 0.
    ScopedVectorLevel scope (vectorLevelGeneric);
    const float low[] { -2e37f, -3e38f, -inf };
    float value = 0.0f;
    int index = -1;
    T::findMaximum (low, &value, &index, 3);
    EXPECT_EQ (value, -1e37f);
    EXPECT_EQ (index, 0);

    const float high[] { 2e37f, inf };
    T::findMinimum (high, &value, &index, 2);
    EXPECT_EQ (value, 1e37f);
    EXPECT_EQ (index, 0);

    T::findMaximum (low, &value, &index, 0);
    EXPECT_EQ (value, -1e37f);
    EXPECT_EQ (index, 0);
}

TEST (GenericVectorLevel, PackedPhaseOfAPureImaginaryPairIsPlusPiOverTwo)
{
    ScopedVectorLevel scope (vectorLevelGeneric);
    // Pairs after the first: (0, -3), (0, 3) and (0, 0). The generic level gives +pi/2 (1.5707964
    // in float) for a pure imaginary pair whatever the sign, and 0 for a zero pair.
    float packed[] { 1.0f, 1.0f, 0.0f, -3.0f, 0.0f, 3.0f, 0.0f, 0.0f };
    float out[4] {};
    T::packedPhase (out, packed, 4);
    EXPECT_EQ (out[1], 1.5707964f);
    EXPECT_EQ (out[2], 1.5707964f);
    EXPECT_EQ (out[3], 0.0f);
}

TEST (GenericVectorLevel, WrapPhaseOfPiIsPi)
{
    ScopedVectorLevel scope (vectorLevelGeneric);
    // 16 values, a whole number of vectors at any width; at the generic level pi stays pi.
    std::vector<float> in (16, pi), out (16);
    T::wrapPhase (out.data(), in.data(), 16);
    for (const float v : out)
        EXPECT_EQ (v, pi);
}

TEST (GenericVectorLevel, ReductionsFollowTheStatedOrder)
{
    ScopedVectorLevel scope (vectorLevelGeneric);
    // 1e8 + 1 - 1e8 ... in float, first to last: the 1s are lost.
    const float values[] { 1e8f, 1.0f, 1.0f, -1e8f };
    float result = -1.0f;
    // Adding first to last: 1e8 + 1 rounds back to 1e8 (float spacing there is 8), twice, then
    // -1e8 leaves 0, and 0 / 4 is 0.
    T::mean (values, &result, 4);
    EXPECT_EQ (result, 0.0f);
    // A dot product of no elements is 0, unlike the NaN of a mean of no elements.
    T::dotProduct (values, values + 0, &result, 0);
    EXPECT_EQ (result, 0.0f);

    const float x[] { 1.0f, 2.0f, 3.0f, 4.0f };
    // Mean 2.5, squared deviations 2.25 + 0.25 + 0.25 + 2.25 = 5, divided by n - 1 = 3: the sample
    // deviation. RMS is sqrt((1 + 4 + 9 + 16) / 4) = sqrt(7.5).
    T::standardDeviation (x, &result, 4);
    EXPECT_FLOAT_EQ (result, std::sqrt (5.0f / 3.0f));
    T::rms (x, &result, 4);
    EXPECT_FLOAT_EQ (result, std::sqrt (7.5f));
}

//==============================================================================
// Every platform level against the generic level.

class PlatformLevel : public EveryVectorLevel
{
protected:
    void SetUp() override
    {
        EveryVectorLevel::SetUp();
        // The generic set is read only for a level that is not skipped.
        if (! IsSkipped())
            generic = genericFunctions();
    }

    // The generic functions, called through this set while T's slots hold the level under test.
    VectorFunctionSet generic;
};

// Only the platform levels in platformLevels; the generic level is the reference and is not
// compared with itself.
INSTANTIATE_TEST_SUITE_P (Levels, PlatformLevel, ::testing::ValuesIn (platformLevels), levelParamName);

/** Values at an offset inside a buffer whose floats before and after must stay untouched. */
class Guarded
{
public:
    // Storage is offset sentinels, then the values, then guard sentinels: offset 3 with 5 values
    // gives 24 floats, values at 3 to 7.
    static constexpr int guard = 16;
    // A write outside the values with a float of other bits changes a sentinel, which
    // untouchedOutside reports.
    static constexpr float sentinel = -12345.678f;

    Guarded (const std::vector<float>& values, int offset)
        : storage (static_cast<std::size_t> (offset) + values.size() + guard, sentinel), offset (offset),
          count (static_cast<int> (values.size()))
    {
        std::copy (values.begin(), values.end(), storage.begin() + offset);
    }

    // The offset, in floats, shifts the pointer given to the slot, so the same slot is run on
    // differently aligned starts.
    float* data() { return storage.data() + offset; }
    std::vector<float> values() const { return { storage.begin() + offset, storage.begin() + offset + count }; }

    // Bitwise comparison, so a stray write of a NaN or of the other signed zero is still caught.
    bool untouchedOutside() const
    {
        for (int i = 0; i < offset; ++i)
            if (! sameBits (storage[static_cast<std::size_t> (i)], sentinel))
                return false;
        for (std::size_t i = static_cast<std::size_t> (offset + count); i < storage.size(); ++i)
            if (! sameBits (storage[i], sentinel))
                return false;
        return true;
    }

private:
    std::vector<float> storage;
    int offset;
    int count;
};

// Labels a failure with the length and offset that caused it.
std::string where (int count, int offset)
{
    return "count " + std::to_string (count) + ", offset " + std::to_string (offset);
}

/** Same bits, except that any NaN equals any NaN. */
void expectSame (const std::vector<float>& level, const std::vector<float>& generic, const std::string& context)
{
    // Bitwise, so +0 and -0 differ; only NaNs of any bits count as equal.
    ASSERT_EQ (level.size(), generic.size()) << context;
    for (std::size_t i = 0; i < level.size(); ++i)
        if (! (sameBits (level[i], generic[i]) || (std::isnan (level[i]) && std::isnan (generic[i]))))
            ADD_FAILURE() << context << ", element " << i << ": " << level[i] << " at the level, " << generic[i]
                          << " at the generic level";
}

void expectWithinUlps (const std::vector<float>& level, const std::vector<float>& generic, std::int64_t ulps,
                       const std::string& context)
{
    ASSERT_EQ (level.size(), generic.size()) << context;
    for (std::size_t i = 0; i < level.size(); ++i)
        if (ulpDistance (level[i], generic[i]) > ulps)
            ADD_FAILURE() << context << ", element " << i << ": " << level[i] << " at the level, " << generic[i]
                          << " at the generic level";
}

/** Runs an in-place slot on one array at the level and at the generic level, for every length and
    offset, and compares what they leave there. */
void compareInPlace (const std::function<void (float*, int)>& atLevel, const std::function<void (float*, int)>& atGeneric,
                     const std::function<std::vector<float> (int, unsigned)>& makeInput,
                     const std::function<void (const std::vector<float>&, const std::vector<float>&, const std::string&)>& check)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            // The seed depends on count and offset, e.g. count 5 at offset 2 gives 37, so each
            // case gets its own data; both copies start from the same input.
            const auto input = makeInput (count, static_cast<unsigned> (count * 7 + offset));
            Guarded level (input, offset), reference (input, offset);
            atLevel (level.data(), count);
            atGeneric (reference.data(), count);
            // Only the level's buffer is checked for writes outside its values.
            EXPECT_TRUE (level.untouchedOutside()) << where (count, offset);
            check (level.values(), reference.values(), where (count, offset));
        }
    }
}

std::function<std::vector<float> (int, unsigned)> uniform (float low, float high)
{
    // The returned maker fills count values between low and high from the given seed.
    return [low, high] (int count, unsigned seed) { return randomFloats (static_cast<std::size_t> (count), low, high, seed); };
}

/** Random values with special ones mixed in: zeros of both signs, infinities, NaN, denormals, huge values. */
std::vector<float> withSpecials (int count, unsigned seed)
{
    auto values = randomFloats (static_cast<std::size_t> (count), -10.0f, 10.0f, seed);
    const float specials[] { 0.0f, -0.0f, inf, -inf, nan, 1e-40f, -1e-40f, 3e38f, -3e38f, 1.0f };
    // Every third element, from index 0, is replaced; the seed rotates which special comes first,
    // e.g. seed 2 puts inf at 0 and -inf at 3. 1e-40 is a denormal.
    for (std::size_t i = 0; i < values.size(); i += 3)
        values[i] = specials[(i / 3 + seed) % std::size (specials)];
    return values;
}

// Adapts expectSame to the check signature of compareInPlace and comparePackedToReal.
const auto exact = [] (const std::vector<float>& l, const std::vector<float>& g, const std::string& c) { expectSame (l, g, c); };

TEST_P (PlatformLevel, SetZero)
{
    compareInPlace (T::setZero, generic.setZero, uniform (-1.0f, 1.0f), exact);
}

/** Binary slots a op= b, with b also checked to stay as it was. */
void compareBinary (T::Binary atLevel, T::Binary atGeneric, const std::function<std::vector<float> (int, unsigned)>& makeInput)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            // Different seeds for a and b, so the two operands differ element by element.
            const auto a = makeInput (count, static_cast<unsigned> (count + offset));
            const auto b = makeInput (count, static_cast<unsigned> (1000 + count + offset));
            // The level runs on operands at the offset and the generic level on operands at offset
            // 0, so results must match bit for bit even when alignment differs.
            Guarded la (a, offset), lb (b, offset), ga (a, 0), gb (b, 0);
            atLevel (la.data(), lb.data(), count);
            atGeneric (ga.data(), gb.data(), count);
            EXPECT_TRUE (la.untouchedOutside()) << where (count, offset);
            expectSame (la.values(), ga.values(), where (count, offset));
            // b must leave the level slot unchanged.
            expectSame (lb.values(), b, where (count, offset));
        }
    }
}

TEST_P (PlatformLevel, MaxEvery)
{
    // The specials check NaN, infinity and signed-zero handling bit for bit; the uniform run
    // covers ordinary values alone.
    compareBinary (T::maxEvery, generic.maxEvery, withSpecials);
    compareBinary (T::maxEvery, generic.maxEvery, uniform (-1.0f, 1.0f));
}

TEST_P (PlatformLevel, Add)
{
    compareBinary (T::add, generic.add, withSpecials);
}

TEST_P (PlatformLevel, Subtract)
{
    compareBinary (T::subtract, generic.subtract, withSpecials);
}

TEST_P (PlatformLevel, Multiply)
{
    compareBinary (T::multiply, generic.multiply, withSpecials);
}

TEST_P (PlatformLevel, Divide)
{
    compareBinary (T::divide, generic.divide, withSpecials);
}

TEST_P (PlatformLevel, ComplexAdd)
{
    // The count is in complex values: 2 x count floats.
    for (const int count : testLengths)
    {
        // Fixed seeds per length, and a fixed offset of 1 for the destination; b is not guarded.
        const auto a = withSpecials (2 * count, 3u), b = withSpecials (2 * count, 4u);
        Guarded la (a, 1), ga (a, 1);
        T::complexAdd (la.data(), b.data(), count);
        generic.complexAdd (ga.data(), b.data(), count);
        EXPECT_TRUE (la.untouchedOutside()) << count;
        expectSame (la.values(), ga.values(), where (count, 1));
    }
}

TEST_P (PlatformLevel, AddConstant)
{
    // An infinite or NaN constant spreads into every result, so its handling must match the
    // generic level exactly.
    for (const float c : { 0.25f, -3.0f, inf, nan })
        compareInPlace ([c] (float* d, int n) { T::addConstant (d, c, n); },
                        [this, c] (float* d, int n) { generic.addConstant (d, c, n); }, withSpecials, exact);
}

TEST_P (PlatformLevel, MultiplyConstant)
{
    // A zero constant times infinity gives NaN, and times negative values gives -0, whose sign bit
    // must match.
    for (const float c : { 0.25f, -3.0f, 0.0f, inf })
        compareInPlace ([c] (float* d, int n) { T::multiplyConstant (d, c, n); },
                        [this, c] (float* d, int n) { generic.multiplyConstant (d, c, n); }, withSpecials, exact);
}

TEST_P (PlatformLevel, MultiplyAdd)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            // Only the accumulator is written, so only it is guarded; bit equality needs the
            // product and sum rounded as the generic level rounds them.
            const auto acc = withSpecials (count, 1u), a = withSpecials (count, 2u), b = uniform (-2.0f, 2.0f) (count, 3u);
            Guarded la (acc, offset), ga (acc, offset);
            T::multiplyAdd (la.data(), a.data(), b.data(), count);
            generic.multiplyAdd (ga.data(), a.data(), b.data(), count);
            EXPECT_TRUE (la.untouchedOutside()) << where (count, offset);
            expectSame (la.values(), ga.values(), where (count, offset));
        }
    }
}

TEST_P (PlatformLevel, Abs)
{
    compareInPlace (T::abs, generic.abs, withSpecials, exact);
}

TEST_P (PlatformLevel, Sqrt)
{
    // Negative inputs give NaN at both levels; the second run covers ordinary positive values
    // only.
    compareInPlace (T::sqrt, generic.sqrt, withSpecials, exact);
    compareInPlace (T::sqrt, generic.sqrt, uniform (0.0f, 1e6f), exact);
}

TEST_P (PlatformLevel, Exp)
{
    const auto close = [] (const std::vector<float>& l, const std::vector<float>& g, const std::string& c)
    { expectWithinUlps (l, g, 2, c); };
    // Float exp overflows just above 88.7 and its results become denormal below about -87.3, so
    // this range keeps results normal and finite.
    compareInPlace (T::exp, generic.exp, uniform (-87.0f, 88.0f), close);
    compareInPlace (T::exp, generic.exp, uniform (-1.0f, 1.0f), close);
    // Overflow, underflow into denormals, infinities and NaN follow the generic level exactly.
    compareInPlace (T::exp, generic.exp, uniform (-110.0f, 100.0f), close);
    compareInPlace (T::exp, generic.exp, withSpecials, close);
}

TEST_P (PlatformLevel, LogWithFloor)
{
    const auto close = [] (const std::vector<float>& l, const std::vector<float>& g, const std::string& c)
    { expectWithinUlps (l, g, 2, c); };
    // Binds threshold and replacement so logWithFloor fits the in-place signature of
    // compareInPlace.
    const auto logOf = [] (T::LogWithFloor f, float threshold, float replacement)
    { return [f, threshold, replacement] (float* d, int n) { f (d, threshold, replacement, n); }; };

    // With threshold 0 and replacement 0, positive inputs are never replaced.
    compareInPlace (logOf (T::logWithFloor, 0.0f, 0.0f), logOf (generic.logWithFloor, 0.0f, 0.0f), uniform (1e-30f, 1e30f), close);
    compareInPlace (logOf (T::logWithFloor, 0.0f, 0.0f), logOf (generic.logWithFloor, 0.0f, 0.0f), uniform (0.5f, 2.0f), close);
    // Values below the threshold become the replacement before the logarithm.
    compareInPlace (logOf (T::logWithFloor, 1e-6f, 1e-6f), logOf (generic.logWithFloor, 1e-6f, 1e-6f), uniform (-1.0f, 1.0f), close);
    // Zeros, negatives, denormals, infinities and NaN follow the generic level exactly.
    compareInPlace (logOf (T::logWithFloor, -inf, 0.0f), logOf (generic.logWithFloor, -inf, 0.0f), withSpecials, close);
}

TEST_P (PlatformLevel, LogWithFloorReplacesBelowTheThreshold)
{
    std::vector<float> values { 0.0f, -5.0f, 1e-9f, 1.0f, 0.5f, 1e-7f, 2.0f, 1e-6f, 0.0f };
    // Threshold and replacement 1e-6: zero, -5, 1e-9 and 1e-7 all become log(1e-6), about -13.8;
    // 1e-6 itself gives the same value either way, and log(1) is exactly 0.
    T::logWithFloor (values.data(), 1e-6f, 1e-6f, static_cast<int> (values.size()));
    const float floor = std::log (1e-6f);
    EXPECT_NEAR (values[0], floor, 1e-5f);
    EXPECT_NEAR (values[1], floor, 1e-5f);
    EXPECT_NEAR (values[2], floor, 1e-5f);
    EXPECT_EQ (values[3], 0.0f);
    EXPECT_NEAR (values[4], std::log (0.5f), 1e-7f);
    EXPECT_NEAR (values[5], floor, 1e-5f);
    EXPECT_NEAR (values[6], std::log (2.0f), 1e-7f);
    EXPECT_NEAR (values[7], floor, 1e-5f);
    EXPECT_NEAR (values[8], floor, 1e-5f);
}

TEST_P (PlatformLevel, ThresholdBelow)
{
    // A NaN level makes every comparison with it false, and -inf can be below no value, so these
    // edge levels must still match the generic level bit for bit.
    for (const float level : { 0.0f, 2.5f, -inf, nan })
        compareInPlace ([level] (float* d, int n) { T::thresholdBelow (d, level, 7.0f, n); },
                        [this, level] (float* d, int n) { generic.thresholdBelow (d, level, 7.0f, n); }, withSpecials, exact);
}

TEST_P (PlatformLevel, ThresholdAbove)
{
    for (const float level : { 0.0f, 2.5f, inf, nan })
        compareInPlace ([level] (float* d, int n) { T::thresholdAbove (d, level, -7.0f, n); },
                        [this, level] (float* d, int n) { generic.thresholdAbove (d, level, -7.0f, n); }, withSpecials, exact);
}

TEST_P (PlatformLevel, FindMaximumAndMinimum)
{
    for (const int count : testLengths)
    {
        // At count 0 the platform levels leave the outputs alone while the generic level writes
        // its starting values, so the two cannot agree.
        if (count == 0)
            continue;
        for (const int offset : testOffsets)
        {
            auto values = uniform (-100.0f, 100.0f) (count, static_cast<unsigned> (count + offset));
            // A repeated extreme: the first occurrence wins at every level.
            if (count > 2)
            {
                // Outside the uniform range of plus or minus 100, so these are the true extremes;
                // e.g. count 7 puts 500 at 3 and 6 and -500 at 2 and 5, and the first indices, 3
                // and 2, must be reported.
                values[static_cast<std::size_t> (count - 1)] = values[static_cast<std::size_t> (count / 2)] = 500.0f;
                values[static_cast<std::size_t> (count / 3)] = values[static_cast<std::size_t> (count - 2)] = -500.0f;
            }
            Guarded data (values, offset);
            for (const bool maximum : { true, false })
            {
                float lv = 0.0f, gv = 0.0f;
                int li = -1, gi = -1;
                (maximum ? T::findMaximum : T::findMinimum) (data.data(), &lv, &li, count);
                (maximum ? generic.findMaximum : generic.findMinimum) (data.data(), &gv, &gi, count);
                EXPECT_EQ (lv, gv) << where (count, offset) << (maximum ? " maximum" : " minimum");
                EXPECT_EQ (li, gi) << where (count, offset) << (maximum ? " maximum" : " minimum");
            }
        }
    }
}

TEST_P (PlatformLevel, FindMaximumPassesOverNaN)
{
    std::vector<float> values (21, 1.0f);
    // NaN at 0, 7 and 20, including the first element and the last of the tail; max must be 3 at 6
    // and min 1 at index 1, the first non-NaN.
    values[0] = nan;
    values[6] = 3.0f;
    values[7] = nan;
    values[20] = nan;
    float value = 0.0f;
    int index = -1;
    T::findMaximum (values.data(), &value, &index, 21);
    EXPECT_EQ (value, 3.0f);
    EXPECT_EQ (index, 6);
    T::findMinimum (values.data(), &value, &index, 21);
    EXPECT_EQ (value, 1.0f);
    EXPECT_EQ (index, 1);
}

/** A reduction at the level against the generic level, within a tolerance relative to scale. */
void compareReduction (T::Reduce atLevel, T::Reduce atGeneric, float low, float high, float relative, float absolute,
                       int minimumCount)
{
    for (const int count : testLengths)
    {
        if (count < minimumCount)
            continue;
        for (const int offset : testOffsets)
        {
            const auto values = uniform (low, high) (count, static_cast<unsigned> (count + offset));
            Guarded data (values, offset);
            float l = 0.0f, g = 0.0f;
            atLevel (data.data(), &l, count);
            atGeneric (data.data(), &g, count);
            // Tolerance is relative times |generic result| plus absolute, so a result near zero
            // needs the absolute part.
            EXPECT_NEAR (l, g, relative * std::fabs (g) + absolute) << where (count, offset);
        }
    }
}

TEST_P (PlatformLevel, Mean)
{
    compareReduction (T::mean, generic.mean, 0.5f, 1.5f, 1e-6f, 0.0f, 1);
    // The mean of values in minus one to one lies near zero, so only an absolute tolerance can
    // work.
    compareReduction (T::mean, generic.mean, -1.0f, 1.0f, 0.0f, 1e-6f, 1);
}

TEST_P (PlatformLevel, StandardDeviation)
{
    compareReduction (T::standardDeviation, generic.standardDeviation, -1.0f, 1.0f, 1e-5f, 0.0f, 2);
    // A mean near 100 against a spread of 1 loses digits to cancellation, hence the looser 1e-3;
    // at least two elements, as the deviation divides by n - 1.
    compareReduction (T::standardDeviation, generic.standardDeviation, 100.0f, 101.0f, 1e-3f, 0.0f, 2);
}

TEST_P (PlatformLevel, Rms)
{
    compareReduction (T::rms, generic.rms, -1.0f, 1.0f, 2e-6f, 0.0f, 1);
    // Squares of values up to 1e10 reach 1e20, still inside float range.
    compareReduction (T::rms, generic.rms, 0.0f, 1e10f, 2e-6f, 0.0f, 1);
}

TEST_P (PlatformLevel, ReductionsOfDegenerateCounts)
{
    // No elements (and one element for the standard deviation) divide 0 by 0, as the generic level does.
    const float one[] { 4.0f };
    for (const auto& [slot, count] : { std::pair { T::mean, 0 }, std::pair { T::rms, 0 }, std::pair { T::standardDeviation, 1 } })
    {
        float result = 0.0f;
        slot (one, &result, count);
        EXPECT_TRUE (std::isnan (result));
    }
    float result = -1.0f;
    // One element of 4: its RMS and its mean are both exactly 4.
    T::rms (one, &result, 1);
    EXPECT_EQ (result, 4.0f);
    T::mean (one, &result, 1);
    EXPECT_EQ (result, 4.0f);
}

TEST_P (PlatformLevel, DotProduct)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            const auto a = uniform (-1.0f, 1.0f) (count, 1u), b = uniform (-1.0f, 1.0f) (count, 2u);
            // b stays at offset 0 while a moves, so the two inputs differ in alignment.
            Guarded ga (a, offset), gb (b, 0);
            float l = 0.0f, g = 0.0f;
            T::dotProduct (ga.data(), gb.data(), &l, count);
            generic.dotProduct (ga.data(), gb.data(), &g, count);
            // The sum of |a[i] b[i]| in double bounds the rounding error of either order of
            // summation; e.g. 1000 products averaging 0.25 give a tolerance of about 2.5e-4.
            double scale = 0.0;
            for (int i = 0; i < count; ++i)
                scale += std::fabs (static_cast<double> (a[static_cast<std::size_t> (i)]) * b[static_cast<std::size_t> (i)]);
            EXPECT_NEAR (l, g, 1e-6 * std::max (scale, 1.0)) << where (count, offset);
        }
    }
}

/** Packed slots over pairs: the count is in pairs, the arrays hold 2 x count floats. */
TEST_P (PlatformLevel, PackedMultiply)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            // Counts are in pairs, so both arrays hold 2 x count floats; only the destination a is
            // guarded and compared.
            const auto a = withSpecials (2 * count, 5u), b = uniform (-3.0f, 3.0f) (2 * count, 6u);
            Guarded la (a, offset), ga (a, offset);
            T::packedMultiply (la.data(), b.data(), count);
            generic.packedMultiply (ga.data(), b.data(), count);
            EXPECT_TRUE (la.untouchedOutside()) << where (count, offset);
            expectSame (la.values(), ga.values(), where (count, offset));
        }
    }
}

TEST_P (PlatformLevel, PackedMultiplyAccumulate)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            // The accumulator is uniform while a carries specials, so NaN and infinity reach the
            // sums.
            const auto acc = uniform (-1.0f, 1.0f) (2 * count, 7u);
            const auto a = withSpecials (2 * count, 8u), b = uniform (-3.0f, 3.0f) (2 * count, 9u);
            Guarded la (acc, offset), ga (acc, offset);
            T::packedMultiplyAccumulate (la.data(), a.data(), b.data(), count);
            generic.packedMultiplyAccumulate (ga.data(), a.data(), b.data(), count);
            EXPECT_TRUE (la.untouchedOutside()) << where (count, offset);
            expectSame (la.values(), ga.values(), where (count, offset));
        }
    }
}

/** out[k] from pair k, into a separate array and in place. */
void comparePackedToReal (T::PackedToReal atLevel, T::PackedToReal atGeneric,
                          const std::function<std::vector<float> (int, unsigned)>& makeInput,
                          const std::function<void (const std::vector<float>&, const std::vector<float>&, const std::string&)>& check)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            const auto packed = makeInput (2 * count, static_cast<unsigned> (count + offset));
            Guarded lp (packed, offset), gp (packed, offset);
            // go is a copy of lo, so both outputs start as the same zeros at the same offset.
            Guarded lo (std::vector<float> (static_cast<std::size_t> (count)), offset), go (lo);
            atLevel (lo.data(), lp.data(), count);
            atGeneric (go.data(), gp.data(), count);
            EXPECT_TRUE (lo.untouchedOutside()) << where (count, offset);
            check (lo.values(), go.values(), where (count, offset));
            // The out-of-place run must leave the packed input as it was, which the in-place run
            // below relies on.
            expectSame (lp.values(), packed, where (count, offset) + ", the input");

            // In place: out is the packed array itself.
            atLevel (lp.data(), lp.data(), count);
            atGeneric (gp.data(), gp.data(), count);
            EXPECT_TRUE (lp.untouchedOutside()) << where (count, offset);
            const auto inPlaceLevel = lp.values(), inPlaceGeneric = gp.values();
            // Only the first count floats of the 2 x count packed buffer hold results.
            check ({ inPlaceLevel.begin(), inPlaceLevel.begin() + count }, { inPlaceGeneric.begin(), inPlaceGeneric.begin() + count },
                   where (count, offset) + ", in place");
        }
    }
}

TEST_P (PlatformLevel, PackedMagnitude)
{
    comparePackedToReal (T::packedMagnitude, generic.packedMagnitude, withSpecials, exact);
    comparePackedToReal (T::packedMagnitude, generic.packedMagnitude, uniform (-1e3f, 1e3f), exact);
}

TEST_P (PlatformLevel, PackedPhase)
{
    const auto close = [] (const std::vector<float>& l, const std::vector<float>& g, const std::string& c)
    {
        ASSERT_EQ (l.size(), g.size());
        // Fails only when both the ulp distance exceeds 4 and the absolute difference exceeds
        // 1e-7, since near zero a tiny absolute difference spans many ulps.
        for (std::size_t i = 0; i < l.size(); ++i)
            if (ulpDistance (l[i], g[i]) > 4 && std::fabs (l[i] - g[i]) > 1e-7f)
                ADD_FAILURE() << c << ", element " << i << ": " << l[i] << " at the level, " << g[i] << " at the generic level";
    };
    comparePackedToReal (T::packedPhase, generic.packedPhase, uniform (-100.0f, 100.0f), close);
    // Values near 1e-30 check that the phase does not depend on the pairs' scale.
    comparePackedToReal (T::packedPhase, generic.packedPhase, uniform (-1e-30f, 1e-30f), close);
    // Zeros, infinities and NaN take atan2 of the C library (pure imaginary pairs aside, below).
    const auto noPureImaginary = [] (int count, unsigned seed)
    {
        auto values = withSpecials (count, seed);
        // Pairs run from index 0; a zero real part with a nonzero imaginary part becomes 1 because
        // pure imaginary pairs differ between the levels by design, as the tests at the end show.
        for (std::size_t i = 0; i + 1 < values.size(); i += 2)
            if (values[i] == 0.0f && values[i + 1] != 0.0f)
                values[i] = 1.0f;
        return values;
    };
    comparePackedToReal (T::packedPhase, generic.packedPhase, noPureImaginary, close);
}

TEST_P (PlatformLevel, WrapPhase)
{
    for (const int count : testLengths)
    {
        for (const int offset : testOffsets)
        {
            // Inputs up to 50 in size span about eight turns, so several multiples of 2pi are
            // removed.
            const auto in = uniform (-50.0f, 50.0f) (count, static_cast<unsigned> (count + offset));
            Guarded lo (std::vector<float> (static_cast<std::size_t> (count)), offset), go (lo);
            T::wrapPhase (lo.data(), in.data(), count);
            generic.wrapPhase (go.data(), in.data(), count);
            EXPECT_TRUE (lo.untouchedOutside()) << where (count, offset);
            expectSame (lo.values(), go.values(), where (count, offset));

            // In place.
            Guarded inPlace (in, offset);
            T::wrapPhase (inPlace.data(), inPlace.data(), count);
            expectSame (inPlace.values(), go.values(), where (count, offset) + ", in place");
        }
    }
}

TEST_P (PlatformLevel, SinCos)
{
    // Small, moderate and large arguments, so the range reduction is tested at growing sizes, each
    // within 3 ulps.
    for (const auto& [low, high] : { std::pair { -4.0f, 4.0f }, std::pair { -9000.0f, 9000.0f }, std::pair { -1e6f, 1e6f } })
    {
        for (const int count : testLengths)
        {
            for (const int offset : testOffsets)
            {
                const auto in = uniform (low, high) (count, static_cast<unsigned> (count + offset));
                // All four outputs are copies of ls, zeros at the same offset.
                Guarded ls (std::vector<float> (static_cast<std::size_t> (count)), offset), lc (ls), gs (ls), gc (ls);
                T::sinCos (ls.data(), lc.data(), in.data(), count);
                generic.sinCos (gs.data(), gc.data(), in.data(), count);
                EXPECT_TRUE (ls.untouchedOutside() && lc.untouchedOutside()) << where (count, offset);
                expectWithinUlps (ls.values(), gs.values(), 3, where (count, offset) + ", sin");
                expectWithinUlps (lc.values(), gc.values(), 3, where (count, offset) + ", cos");
            }
        }
    }

    // Near multiples of pi the result keeps its relative accuracy.
    std::vector<float> in;
    // k = 1, 38, ... 2591 gives 71 inputs; k pi is computed in double and rounded to float, so
    // each input lies near, not on, a multiple of pi and its sine is small.
    for (int k = 1; k <= 2600; k += 37)
        in.push_back (static_cast<float> (k * 3.14159265358979));
    std::vector<float> ls (in.size()), lc (in.size()), gs (in.size()), gc (in.size());
    T::sinCos (ls.data(), lc.data(), in.data(), static_cast<int> (in.size()));
    generic.sinCos (gs.data(), gc.data(), in.data(), static_cast<int> (in.size()));
    expectWithinUlps (ls, gs, 3, "near multiples of pi, sin");
    expectWithinUlps (lc, gc, 3, "near multiples of pi, cos");

    // Infinities and NaN give NaN, as at the generic level.
    std::vector<float> special (8, 1.0f);
    special[2] = inf;
    special[5] = nan;
    std::vector<float> s (8), c (8);
    T::sinCos (s.data(), c.data(), special.data(), 8);
    EXPECT_TRUE (std::isnan (s[2]) && std::isnan (c[2]) && std::isnan (s[5]) && std::isnan (c[5]));
    // Element 0 holds 1, checking that lanes next to NaN ones still get ordinary results.
    EXPECT_FLOAT_EQ (s[0], std::sin (1.0f));
}

//==============================================================================
// The differences the platform levels have by design.

TEST_P (PlatformLevel, ExtremesAreTheTrueOnes)
{
    // No value reaches the generic start of -1e37 or +1e37; the level must report the true
    // extremes, -1.5e37 at 4 and 1.5e37 first at 2 (not the repeat at 4).
    const float low[] { -2e37f, -3e38f, -inf, -5e37f, -1.5e37f, -2e37f };
    float value = 0.0f;
    int index = -1;
    T::findMaximum (low, &value, &index, 6);
    EXPECT_EQ (value, -1.5e37f);
    EXPECT_EQ (index, 4);

    const float high[] { 2e37f, inf, 1.5e37f, 3e37f, 1.5e37f };
    T::findMinimum (high, &value, &index, 5);
    EXPECT_EQ (value, 1.5e37f);
    EXPECT_EQ (index, 2);
}

TEST_P (PlatformLevel, ExtremesOfNoElementsLeaveTheOutputs)
{
    // At the generic level the same call would write -1e37 and 0.
    const float one[] { 1.0f };
    float value = 42.0f;
    int index = 7;
    T::findMaximum (one, &value, &index, 0);
    T::findMinimum (one, &value, &index, 0);
    EXPECT_EQ (value, 42.0f);
    EXPECT_EQ (index, 7);
}

TEST_P (PlatformLevel, PackedPhaseOfAPureImaginaryPairFollowsAtan2)
{
    // Pairs 1 to 8 so that both a vector part and a tail (at SSE) hold pure imaginary pairs.
    std::vector<float> packed (18, 0.0f);
    // Pair 0 is (1, 1); pair k has real 0 and imaginary -2 for odd k and 2 for even k, so the
    // result must be -pi/2 or +pi/2 by sign, as atan2 gives.
    packed[0] = packed[1] = 1.0f;
    for (int k = 1; k < 9; ++k)
        packed[static_cast<std::size_t> (2 * k + 1)] = k % 2 == 0 ? 2.0f : -2.0f;
    std::vector<float> out (9);
    T::packedPhase (out.data(), packed.data(), 9);
    EXPECT_EQ (out[0], pi);
    for (int k = 1; k < 9; ++k)
        EXPECT_EQ (out[static_cast<std::size_t> (k)], k % 2 == 0 ? 1.5707964f : -1.5707964f) << k;
}

TEST_P (PlatformLevel, WrapPhaseOfPiInTheVectorPartIsMinusPi)
{
    // Width in floats per vector: 8 for AVX, 4 for SSE. count = 2 x width + 3, e.g. 11 at SSE:
    // indices 0 to 7 in the vector part, 8 to 10 in the tail.
    const int width = GetParam() == vectorLevelAVX ? 8 : 4;
    const int count = 2 * width + 3;
    std::vector<float> in (static_cast<std::size_t> (count), pi), out (in.size());
    in[1] = -pi; // x = 0: no rounding step to take
    T::wrapPhase (out.data(), in.data(), count);
    for (int i = 0; i < count; ++i)
    {
        const std::size_t s = static_cast<std::size_t> (i);
        if (i == 1)
            EXPECT_EQ (out[s], pi);
        else if (i < 2 * width)
            EXPECT_FLOAT_EQ (out[s], -pi) << i;
        else
            EXPECT_EQ (out[s], pi) << i; // the tail follows the generic formula
    }
}
} // namespace
