/*
 * Tests the brelix vector operations on float views. A plain test checks empty-view results, then
 * a suite parameterised over vector levels from generic to AVX repeats every check at each level
 * through the EveryVectorLevel fixture. Most checks compare with a scalar loop by exact equality,
 * so each level must round exactly as plain float code does. Lengths such as 13, 37 and 513 are
 * not multiples of the vector widths, so the leftover elements are exercised too. Other checks
 * cover overlapping copies, sub-views that must not spill past their ends, special values in
 * magnitude, summation order, shiftLeft edge cases and aligned allocation.
 */
#include <Algorithms/VectorOps.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Empty views give 0 for both the absolute maximum and the RMS.
TEST (VectorOps, AbsoluteMaximumAndEmptyViews)
{
    std::vector<float> v { -3.0f, 2.0f };
    EXPECT_EQ (brelix::getAbsoluteMaximum ({ v.data(), v.size() }), 3.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum ({}), 0.0f);
    EXPECT_EQ (brelix::getRms (brelix::VectorView<const float> {}), 0.0f);
}
} // namespace

#include "vectorlib/VectorLevelTesting.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace
{
using brelix::ComplexVector;
using brelix::ComplexVectorView;
using brelix::Vector;
using brelix::VectorView;
using veskar::testing::EveryVectorLevel;
using veskar::testing::levelParamName;
using veskar::testing::randomFloats;

// Views over a std::vector's whole storage, mutable here and const below.
VectorView<float> viewOf (std::vector<float>& v)
{
    return { v.data(), v.size() };
}

VectorView<const float> constViewOf (const std::vector<float>& v)
{
    return { v.data(), v.size() };
}

// Adds nothing to EveryVectorLevel; it only gives the parameterised suite its own name.
class VectorOpsAtEveryLevel : public EveryVectorLevel
{
};

// Every test below runs once per listed level, named by levelParamName.
INSTANTIATE_TEST_SUITE_P (Levels, VectorOpsAtEveryLevel,
                          ::testing::Values (vectorLevelGeneric, vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4,
                                             vectorLevelAVX),
                          levelParamName);

TEST_P (VectorOpsAtEveryLevel, ClearFillAndCopy)
{
    std::vector<float> v (13, 3.0f);
    // A sub-view of 9 from offset 2 covers elements 2 to 10, so elements 1 and 11 must stay 3.
    brelix::clear (viewOf (v).getSubView (2, 9));
    EXPECT_EQ (v[1], 3.0f);
    EXPECT_EQ (v[2], 0.0f);
    EXPECT_EQ (v[10], 0.0f);
    EXPECT_EQ (v[11], 3.0f);

    brelix::fill (viewOf (v), -1.5f);
    for (const float x : v)
        EXPECT_EQ (x, -1.5f);

    // Overlapping copies in both directions.
    std::vector<float> w { 1, 2, 3, 4, 5, 6 };
    // Destination w[1..5] and source w[0..3] overlap; the result shows the source was read before
    // being overwritten, and only the source's 4 elements are copied, so w[5] keeps 6.
    brelix::copy (viewOf (w).getSubView (1, 5), constViewOf (w).getSubView (0, 4));
    EXPECT_EQ (w, (std::vector<float> { 1, 1, 2, 3, 4, 6 }));
    // Copying {2, 3, 4, 6} leftwards into the longer whole view changes only its first 4 elements.
    brelix::copy (viewOf (w), constViewOf (w).getSubView (2, 4));
    EXPECT_EQ (w, (std::vector<float> { 2, 3, 4, 6, 4, 6 }));
    brelix::copy (viewOf (w), {}); // nothing to copy
    EXPECT_EQ (w[0], 2.0f);
}

TEST_P (VectorOpsAtEveryLevel, RealArithmeticGoesThroughTheTable)
{
    const auto a0 = randomFloats (513, -2.0f, 2.0f, 1);
    const auto b = randomFloats (513, 0.5f, 2.0f, 2);

    // Each result must match the scalar float expression exactly over 513 elements.
    auto a = a0;
    brelix::add (viewOf (a), constViewOf (b));
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (a[i], a0[i] + b[i]);

    a = a0;
    brelix::add (viewOf (a), 0.75f);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (a[i], a0[i] + 0.75f);

    a = a0;
    brelix::multiply (viewOf (a), constViewOf (b));
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (a[i], a0[i] * b[i]);

    a = a0;
    brelix::multiply (viewOf (a), -3.0f);
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (a[i], a0[i] * -3.0f);

    a = a0;
    brelix::divide (viewOf (a), constViewOf (b));
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (a[i], a0[i] / b[i]);

    // b may be longer than a: only a's elements change.
    std::vector<float> shortA { 1.0f, 2.0f };
    brelix::add (viewOf (shortA), constViewOf (b));
    EXPECT_EQ (shortA[1], 2.0f + b[1]);
}

TEST_P (VectorOpsAtEveryLevel, ComplexArithmetic)
{
    constexpr std::size_t bins = 37;
    const auto re = randomFloats (bins, -2.0f, 2.0f, 3), im = randomFloats (bins, -2.0f, 2.0f, 4);
    const auto gains = randomFloats (bins, 0.1f, 3.0f, 5);

    // b is built from a's parts so that the complex sum has a known closed form.
    ComplexVector<float> a (bins), b (bins);
    const auto reset = [&]
    {
        for (std::size_t k = 0; k < bins; ++k)
        {
            a.real (k) = re[k];
            a.imag (k) = im[k];
            b.real (k) = im[k] * 0.5f;
            b.imag (k) = -re[k];
        }
    };

    reset();
    brelix::add (a.getView(), b.getView());
    for (std::size_t k = 0; k < bins; ++k)
    {
        EXPECT_EQ (a.real (k), re[k] + im[k] * 0.5f);
        EXPECT_EQ (a.imag (k), im[k] - re[k]);
    }

    reset();
    // A real gain scales both parts of each bin.
    brelix::multiply (a.getView(), constViewOf (gains));
    for (std::size_t k = 0; k < bins; ++k)
    {
        EXPECT_EQ (a.real (k), re[k] * gains[k]);
        EXPECT_EQ (a.imag (k), im[k] * gains[k]);
    }

    reset();
    brelix::multiply (a.getView(), 0.5f);
    for (std::size_t k = 0; k < bins; ++k)
    {
        EXPECT_EQ (a.real (k), re[k] * 0.5f);
        EXPECT_EQ (a.imag (k), im[k] * 0.5f);
    }

    // Division multiplies by the reciprocal formed in double and rounded once.
    reset();
    brelix::divide (a.getView(), constViewOf (gains));
    for (std::size_t k = 0; k < bins; ++k)
    {
        const auto reciprocal = static_cast<float> (1.0 / static_cast<double> (gains[k]));
        EXPECT_EQ (a.real (k), re[k] * reciprocal);
        EXPECT_EQ (a.imag (k), im[k] * reciprocal);
    }

    // On a sub-view only its bins change.
    reset();
    // Bins 3 to 6 double, while bins 2 and 7 stay as they were.
    brelix::multiply (a.getSubView (3, 4), 2.0f);
    EXPECT_EQ (a.real (2), re[2]);
    EXPECT_EQ (a.real (3), re[3] * 2.0f);
    EXPECT_EQ (a.imag (6), im[6] * 2.0f);
    EXPECT_EQ (a.imag (7), im[7]);

    std::vector<float> magnitudes (bins);
    reset();
    brelix::magnitude (a.getView(), viewOf (magnitudes));
    for (std::size_t k = 0; k < bins; ++k)
        EXPECT_EQ (magnitudes[k], std::sqrt (re[k] * re[k] + im[k] * im[k]));
}

TEST_P (VectorOpsAtEveryLevel, MagnitudeOfAThreeFourPair)
{
    // Interleaved real/imaginary pairs: 3, 4 gives 5; -6, 8 gives 10; and a pair of zeros, one
    // negative, gives zero.
    float pairs[] { 3.0f, 4.0f, -6.0f, 8.0f, 0.0f, -0.0f };
    float out[3] {};
    brelix::magnitude (ComplexVectorView<const float> (pairs, 0, 3), { out, 3 });
    EXPECT_EQ (out[0], 5.0f);
    EXPECT_EQ (out[1], 10.0f);
    EXPECT_EQ (out[2], 0.0f);
}

TEST_P (VectorOpsAtEveryLevel, MagnitudeMatchesTheScalarLoopForEveryLengthAndSpecialValue)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float specials[] { inf, -inf, std::numeric_limits<float>::quiet_NaN(), 1e-40f, -3e38f, 2e19f, -0.0f };

    for (std::size_t bins = 0; bins < 20; ++bins)
    {
        auto pairs = randomFloats (2 * bins + 1, -5.0f, 5.0f, static_cast<unsigned> (bins) + 11);
        // Every third float becomes a special value, cycling through the infinities, NaN, the
        // subnormal 1e-40 and values whose squares overflow: -3e38, and 2e19, whose square 4e38 is
        // past the float maximum.
        for (std::size_t i = 0; i < 2 * bins; i += 3)
            pairs[i] = specials[(i / 3) % std::size (specials)];

        // Starting one float in, so the pairs are not 16-byte aligned.
        std::vector<float> out (bins + 1, -1.0f);
        // Lengths 0 to 19 cover every leftover size; the extra output element must keep -1, which
        // proves nothing is written past bins.
        brelix::magnitude (ComplexVectorView<const float> (pairs.data() + 1, 0, bins), { out.data(), bins });

        for (std::size_t k = 0; k < bins; ++k)
        {
            const float re = pairs[1 + 2 * k], im = pairs[2 + 2 * k];
            const float expected = std::sqrt (re * re + im * im);
            // NaN results only need to be NaN; every other result must match the scalar sqrt bit
            // for bit.
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (out[k])) << bins << " " << k;
            else
                EXPECT_EQ (std::bit_cast<std::uint32_t> (out[k]), std::bit_cast<std::uint32_t> (expected))
                    << bins << " " << k;
        }
        EXPECT_EQ (out[bins], -1.0f) << bins;
    }
}

TEST_P (VectorOpsAtEveryLevel, MaximaSumsAndRms)
{
    const std::vector<float> v { 1.0f, -7.0f, 4.0f, 4.0f, 2.0f };
    // getMaximum is signed (4), getAbsoluteMaximum ignores sign (7), and the sum is 1 - 7 + 4 + 4
    // + 2 = 4.
    EXPECT_EQ (brelix::getMaximum (constViewOf (v)), 4.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum (constViewOf (v)), 7.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum (constViewOf (std::vector<float> { -3.0f, 2.0f })), 3.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum (constViewOf (std::vector<float> { -5.0f })), 5.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum (constViewOf (std::vector<float> { 5.0f })), 5.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum ({}), 0.0f);
    EXPECT_EQ (brelix::getSum (constViewOf (v)), 4.0f);
    // The RMS of 3 and 4 is sqrt ((9 + 16) / 2) = sqrt (12.5).
    EXPECT_FLOAT_EQ (brelix::getRms (constViewOf (std::vector<float> { 3.0f, 4.0f })), std::sqrt (12.5f));
    EXPECT_EQ (brelix::getRms ({}), 0.0f);

    // The sum runs first to last in float.
    EXPECT_EQ (brelix::getSum (constViewOf (std::vector<float> { 1e8f, 1.0f, 1.0f, -1e8f })), 0.0f);

    const auto longer = randomFloats (1024, -1.0f, 1.0f, 6);
    double squares = 0.0;
    for (const float x : longer)
        squares += static_cast<double> (x) * x;
    // A double-precision reference over 1024 random values must agree within 1e-6.
    EXPECT_NEAR (brelix::getRms (constViewOf (longer)), std::sqrt (squares / 1024.0), 1e-6);
}

TEST_P (VectorOpsAtEveryLevel, ShiftLeft)
{
    std::vector<float> v { 1, 2, 3, 4 };
    // Shifting by a count fills the vacated end with zeros; shifting by a tail view appends the
    // tail instead.
    brelix::shiftLeft (viewOf (v), 1);
    EXPECT_EQ (v, (std::vector<float> { 2, 3, 4, 0 }));

    v = { 1, 2, 3, 4 };
    brelix::shiftLeft (viewOf (v), constViewOf (std::vector<float> { 9 }));
    EXPECT_EQ (v, (std::vector<float> { 2, 3, 4, 9 }));

    v = { 1, 2, 3, 4 };
    brelix::shiftLeft (viewOf (v), 0);
    EXPECT_EQ (v, (std::vector<float> { 1, 2, 3, 4 }));
    // A shift of the full length or more clears the view.
    brelix::shiftLeft (viewOf (v), 4);
    EXPECT_EQ (v, (std::vector<float> { 0, 0, 0, 0 }));
    v = { 1, 2, 3, 4 };
    brelix::shiftLeft (viewOf (v), 10);
    EXPECT_EQ (v, (std::vector<float> { 0, 0, 0, 0 }));

    // A tail longer than the view leaves its last elements there.
    v = { 1, 2, 3, 4 };
    brelix::shiftLeft (viewOf (v), constViewOf (std::vector<float> { 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ (v, (std::vector<float> { 7, 8, 9, 10 }));
}

TEST_P (VectorOpsAtEveryLevel, AllocateAndFreeFloats)
{
    float* p = allocateFloats (100);
    // The pointer must meet vectorlib's allocation alignment; freeFloats sets the pointer to null,
    // and a second call on that null pointer leaves it null.
    ASSERT_NE (p, nullptr);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (p) % vectorlib::getAllocationAlignment(), 0u);
    p[99] = 1.0f;
    freeFloats (p);
    EXPECT_EQ (p, nullptr);
    freeFloats (p);
    EXPECT_EQ (p, nullptr);
}

TEST_P (VectorOpsAtEveryLevel, OwnedVectorsWorkWithTheFreeFunctions)
{
    Vector<float> a (1024), b (1024);
    brelix::fill (a.getView(), 2.0f);
    brelix::fill (b.getView(), 0.25f);
    // Each of the 1024 elements becomes 2 × 0.25 + 1 = 1.5, so the maximum is 1.5 and the sum is
    // exactly 1536.
    brelix::multiply (a.getView(), b.getView());
    brelix::add (a.getView(), 1.0f);
    EXPECT_EQ (brelix::getMaximum (a.getView()), 1.5f);
    EXPECT_EQ (brelix::getSum (a.getView()), 1536.0f);
    brelix::clear (a.getView());
    EXPECT_EQ (brelix::getAbsoluteMaximum (a.getView()), 0.0f);
}
} // namespace
