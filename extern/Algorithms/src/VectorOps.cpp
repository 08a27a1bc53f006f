/*
 * Implements the view arithmetic declared in VectorOps.h. Many float operations pass the view's
 * data and a count converted by toTableCount to the vector-function table. Complex-by-real
 * scaling, the absolute maximum, the sum and the shifts are plain loops or memmove and memcpy
 * instead. Complex views hold interleaved real and imaginary parts, so element k sits at floats 2k
 * and 2k + 1. Two-operand functions process the first view's length and assert that the other
 * operand is at least that long.
 */
#include <Algorithms/VectorOps.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brelix
{
using detail::toTableCount;

void clear (VectorView<float> v) noexcept
{
    // An empty view returns before the table is called.
    if (! v.isEmpty())
        VectorFunctionTable::setZero (v.getData(), toTableCount (v.getSize()));
}

void fill (VectorView<float> v, float value) noexcept
{
    std::fill (v.begin(), v.end(), value);
}

void copy (VectorView<float> dst, VectorView<const float> src) noexcept
{
    assert (dst.getSize() >= src.getSize());
    if (! src.isEmpty())
        std::memmove (dst.getData(), src.getData(), src.getSize() * sizeof (float));
}

void add (VectorView<float> a, VectorView<const float> b) noexcept
{
    assert (b.getSize() >= a.getSize());
    VectorFunctionTable::add (a.getData(), b.getData(), toTableCount (a.getSize()));
}

void add (VectorView<float> a, float c) noexcept
{
    VectorFunctionTable::addConstant (a.getData(), c, toTableCount (a.getSize()));
}

void add (ComplexVectorView<float> a, ComplexVectorView<const float> b) noexcept
{
    assert (b.getSize() >= a.getSize());
    vectorlib::complexAdd (a.getData(), b.getData(), a.getData(), toTableCount (a.getSize()));
}

void multiply (VectorView<float> a, VectorView<const float> b) noexcept
{
    assert (b.getSize() >= a.getSize());
    VectorFunctionTable::multiply (a.getData(), b.getData(), toTableCount (a.getSize()));
}

void multiply (VectorView<float> a, float c) noexcept
{
    VectorFunctionTable::multiplyConstant (a.getData(), c, toTableCount (a.getSize()));
}

void multiply (ComplexVectorView<float> a, VectorView<const float> r) noexcept
{
    assert (r.getSize() >= a.getSize());
    float* d = a.getData();
    const float* g = r.getData();
    // Both parts of element k are scaled by the same real gain r[k].
    for (std::size_t k = 0; k < a.getSize(); ++k)
    {
        d[2 * k] *= g[k];
        d[2 * k + 1] *= g[k];
    }
}

void multiply (ComplexVectorView<float> a, float c) noexcept
{
    // Scaling by a real constant treats both parts alike, so the complex view goes to the table as
    // 2 x size plain floats.
    VectorFunctionTable::multiplyConstant (a.getData(), c, toTableCount (2 * a.getSize()));
}

void multiplyAdd (VectorView<float> acc, VectorView<const float> a, VectorView<const float> b) noexcept
{
    assert (a.getSize() >= acc.getSize() && b.getSize() >= acc.getSize());
    VectorFunctionTable::multiplyAdd (acc.getData(), a.getData(), b.getData(), toTableCount (acc.getSize()));
}

void divide (VectorView<float> a, VectorView<const float> b) noexcept
{
    assert (b.getSize() >= a.getSize());
    VectorFunctionTable::divide (a.getData(), b.getData(), toTableCount (a.getSize()));
}

void divide (ComplexVectorView<float> a, VectorView<const float> r) noexcept
{
    assert (r.getSize() >= a.getSize());
    float* d = a.getData();
    const float* g = r.getData();
    for (std::size_t k = 0; k < a.getSize(); ++k)
    {
        const auto reciprocal = static_cast<float> (1.0 / static_cast<double> (g[k]));
        d[2 * k] *= reciprocal;
        d[2 * k + 1] *= reciprocal;
    }
}

void magnitude (ComplexVectorView<const float> src, VectorView<float> dst) noexcept
{
    assert (dst.getSize() >= src.getSize());
    vectorlib::complexMagnitude (src.getData(), dst.getData(), toTableCount (src.getSize()));
}

float getMaximum (VectorView<const float> v) noexcept
{
    float max = 0.0f;
    int index = 0;
    // The table also reports the position of the maximum, which is discarded here.
    VectorFunctionTable::findMaximum (v.getData(), &max, &index, toTableCount (v.getSize()));
    return max;
}

float getAbsoluteMaximum (VectorView<const float> v) noexcept
{
    if (v.isEmpty())
        return 0.0f;

    float smallest = v[0];
    float largest = v[0];
    // Both extremes start at v[0], so else-if is enough, because a value that lowers smallest
    // cannot also raise largest. For {-3, 2, 1} the result is max (2, 3) = 3.
    for (std::size_t i = 1; i < v.getSize(); ++i)
    {
        const float x = v[i];
        if (x < smallest)
            smallest = x;
        else if (x > largest)
            largest = x;
    }
    return std::max (largest, -smallest);
}

float getRms (VectorView<const float> v) noexcept
{
    if (v.isEmpty())
        return 0.0f;

    float result = 0.0f;
    VectorFunctionTable::rms (v.getData(), &result, toTableCount (v.getSize()));
    return result;
}

float getSum (VectorView<const float> v) noexcept
{
    float sum = 0.0f;
    // Summed in index order in float, with no table call.
    for (const float x : v)
        sum += x;
    return sum;
}

void shiftLeft (VectorView<float> v, std::size_t n) noexcept
{
    const auto size = v.getSize();
    // Because n is clamped, n >= size zeroes the whole view. With size 5 and n 2, v[2..4] moves to
    // v[0..2] and v[3..4] are zeroed.
    n = std::min (n, size);
    if (n < size)
        std::memmove (v.getData(), v.getData() + n, (size - n) * sizeof (float));
    if (n > 0)
        std::memset (v.getData() + (size - n), 0, n * sizeof (float));
}

void shiftLeft (VectorView<float> v, VectorView<const float> tail) noexcept
{
    const auto size = v.getSize();
    // When tail is longer than v, only its last size elements are kept: size 4 and tail 6 copy
    // tail[2..5] and move nothing.
    const auto n = std::min (tail.getSize(), size);
    if (n < size)
        std::memmove (v.getData(), v.getData() + n, (size - n) * sizeof (float));
    if (n > 0)
        std::memcpy (v.getData() + (size - n), tail.getData() + (tail.getSize() - n), n * sizeof (float));
}
} // namespace brelix

float* allocateFloats (int count)
{
    return VectorFunctionTable::allocate (count);
}

void freeFloats (float*& pointer) noexcept
{
    VectorFunctionTable::free (&pointer);
}
