/*
 * Manages complex values interleaved in a single allocation. re points at the start and im one
 * float later, and both are read with a stride of 2. resize discards the old contents and zeroes
 * the new ones. The arithmetic works in place over the shorter of the two vectors, and pack and
 * unpack convert to the real FFT's packed layout.
 */
#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/ComplexVector.h>
#include <vectorlib/FloatBuffer.h>
#include <vectorlib/VectorFunctionTable.h>

#include <algorithm>
#include <cstring>
#include <new>

ComplexVector::~ComplexVector()
{
    release();
}

void ComplexVector::release() noexcept
{
    if (storage != nullptr)
        vectorlib::freeHook (storage);

    storage = re = im = nullptr;
    count = 0;
}

void ComplexVector::resize (int newCount)
{
    // Because the vector is released first, a resize that throws leaves an empty vector.
    release();

    if (newCount < 0 || newCount > maxCount)
        throw std::bad_alloc();

    if (newCount == 0)
        return;

    storage = VectorFunctionTable::allocate (2 * newCount);
    if (storage == nullptr)
        throw std::bad_alloc();

    count = newCount;
    re = storage;
    im = storage + 1;
    clear();
}

void ComplexVector::clear() noexcept
{
    if (count > 0)
        VectorFunctionTable::setZero (re, 2 * count);
}

void ComplexVector::add (const ComplexVector& other) noexcept
{
    vectorlib::complexAdd (other.re, re, re, std::min (count, other.count));
}

void ComplexVector::subtract (const ComplexVector& other) noexcept
{
    // complexSubtract stores its second argument minus its first, so this computes this vector
    // minus other.
    vectorlib::complexSubtract (other.re, re, re, std::min (count, other.count));
}

void ComplexVector::multiply (const ComplexVector& other) noexcept
{
    const int n = std::min (count, other.count);
    const float* b = other.re;

    for (int k = 0; k < n; ++k)
    {
        const float ar = re[2 * k], ai = re[2 * k + 1];
        const float br = b[2 * k], bi = b[2 * k + 1];
        re[2 * k] = ar * br - ai * bi;
        re[2 * k + 1] = ar * bi + ai * br;
    }
}

void ComplexVector::copyFrom (const ComplexVector& other) noexcept
{
    if (count > 0)
        std::memcpy (re, other.re, 2 * static_cast<std::size_t> (count) * sizeof (float));
}

void ComplexVector::setRealParts (const FloatBuffer& buffer) noexcept
{
    const int n = std::min (count, buffer.getSize());
    for (int k = 0; k < n; ++k)
        re[2 * k] = buffer[k];
}

void ComplexVector::unpackFrom (const float* packed) noexcept
{
    // count bins stand for n = 2 (count - 1) real points; for example, count 5 unpacks 8 packed
    // floats into 10.
    if (count > 1)
        unpackSpectrum (re, packed, 2 * (count - 1));
}

void ComplexVector::packTo (float* packed) const noexcept
{
    if (count > 1)
        packSpectrum (re, packed, 2 * (count - 1));
}
