/*
 * Tests ComplexVector, whose data holds interleaved real and imaginary floats: zero-filled
 * resizing and its limits, element-wise arithmetic that stops at the shorter vector, and
 * conversion to and from the packed spectrum layout.
 */
#include <vectorlib/ComplexVector.h>
#include <vectorlib/FloatBuffer.h>

#include <gtest/gtest.h>

#include <complex>
#include <new>
#include <vector>

namespace
{
// Resizes to the value count, then writes each value as a real and imaginary pair at 2k and 2k +
// 1.
void fill (ComplexVector& v, const std::vector<std::complex<float>>& values)
{
    v.resize (static_cast<int> (values.size()));
    for (std::size_t k = 0; k < values.size(); ++k)
    {
        v.getData()[2 * k] = values[k].real();
        v.getData()[2 * k + 1] = values[k].imag();
    }
}

std::complex<float> at (const ComplexVector& v, int k)
{
    return { v.getData()[2 * k], v.getData()[2 * k + 1] };
}

TEST (ComplexVector, ResizeGivesZerosAndRejectsImpossibleCounts)
{
    ComplexVector v;
    v.resize (3);
    ASSERT_EQ (v.getCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (at (v, k), std::complex<float>());

    v.resize (0);
    EXPECT_EQ (v.getCount(), 0);
    // An empty vector holds no buffer, so its data pointer is null.
    EXPECT_EQ (v.getData(), nullptr);

    // Counts above maxCount and negative counts both throw bad_alloc rather than allocating.
    EXPECT_THROW (v.resize (ComplexVector::maxCount + 1), std::bad_alloc);
    EXPECT_THROW (v.resize (-1), std::bad_alloc);
}

TEST (ComplexVector, ArithmeticRunsOverTheShorterVector)
{
    ComplexVector a, b, c;
    fill (a, { { 1, 2 }, { 3, -4 }, { 5, 6 } });
    fill (b, { { 2, 1 }, { -1, 1 } });

    c.resize (3);
    c.copyFrom (a);
    c.add (b);
    EXPECT_EQ (at (c, 0), std::complex<float> (3, 3));
    EXPECT_EQ (at (c, 1), std::complex<float> (2, -3));
    // b has two elements, so c's third element keeps a's value.
    EXPECT_EQ (at (c, 2), std::complex<float> (5, 6));

    c.copyFrom (a);
    c.subtract (b);
    EXPECT_EQ (at (c, 0), std::complex<float> (-1, 1));
    EXPECT_EQ (at (c, 1), std::complex<float> (4, -5));

    c.copyFrom (a);
    c.multiply (b);
    EXPECT_EQ (at (c, 0), std::complex<float> (1, 2) * std::complex<float> (2, 1));
    EXPECT_EQ (at (c, 1), std::complex<float> (3, -4) * std::complex<float> (-1, 1));
    EXPECT_EQ (at (c, 2), std::complex<float> (5, 6));

    // Real parts from a shorter buffer; the imaginary parts stay.
    std::vector<float> reals{ 7.0f, 8.0f };
    // The buffer holds two values, so only the first two real parts are replaced.
    c.setRealParts (FloatBuffer (reals.data(), 2));
    EXPECT_EQ (at (c, 0), std::complex<float> (7, at (c, 0).imag()));
    EXPECT_EQ (at (c, 1).real(), 8.0f);
    EXPECT_EQ (at (c, 2), std::complex<float> (5, 6));

    c.clear();
    EXPECT_EQ (at (c, 2), std::complex<float>());
}

TEST (ComplexVector, PackedRoundTripIsExact)
{
    // n = 8: bins 0 .. 4; the imaginary parts of bins 0 and 4 are not part of the packed layout.
    const std::vector<float> packed{ 1.5f, -2.0f, 3.0f, 4.0f, -5.0f, 6.0f, 7.0f, -8.0f };
    ComplexVector v;
    v.resize (5);
    // The packed element 1 (-2) becomes bin 4's real part, and bins 0 and 4 get zero imaginary
    // parts.
    v.unpackFrom (packed.data());
    EXPECT_EQ (at (v, 0), std::complex<float> (1.5f, 0.0f));
    EXPECT_EQ (at (v, 1), std::complex<float> (3.0f, 4.0f));
    EXPECT_EQ (at (v, 4), std::complex<float> (-2.0f, 0.0f));

    std::vector<float> back (packed.size());
    v.packTo (back.data());
    EXPECT_EQ (back, packed);
}
} // namespace
