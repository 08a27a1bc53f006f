// The generic level: plain scalar code whose results equal a straightforward loop in the stated
// order. This file is built without floating-point contraction or fast-math.
#include "VectorLevels.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float halfPi = 1.5707964f;

// Rejects negative counts and byte sizes past SIZE_MAX before multiplying, and throws on a null
// block, so callers never receive null.
float* allocateGeneric (int count)
{
    if (count < 0 || static_cast<std::size_t> (count) > SIZE_MAX / sizeof (float))
        throw std::bad_alloc();

    auto* p = vectorlib::allocateHook (static_cast<std::size_t> (count) * sizeof (float),
                                       vectorlib::getAllocationAlignment());
    if (p == nullptr)
        throw std::bad_alloc();
    return static_cast<float*> (p);
}

// Tolerates a null at both levels and clears the caller's pointer, so a second free does nothing.
void freeGeneric (float** buffer)
{
    if (buffer == nullptr)
        return;
    if (*buffer != nullptr)
        vectorlib::freeHook (*buffer);
    *buffer = nullptr;
}

void setZero (float* data, int count)
{
    for (int i = 0; i < count; ++i)
        data[i] = 0.0f;
}

void findMaximum (const float* src, float* max, int* index, int count)
{
    // Starts from -1e37, so an empty range, or one with every value at or below it, reports -1e37
    // at index 0. Ties keep the first index.
    float m = -1e37f;
    int at = 0;
    for (int i = 0; i < count; ++i)
    {
        if (src[i] > m)
        {
            m = src[i];
            at = i;
        }
    }
    *max = m;
    *index = at;
}

void findMinimum (const float* src, float* min, int* index, int count)
{
    // Mirrors findMaximum, starting from 1e37.
    float m = 1e37f;
    int at = 0;
    for (int i = 0; i < count; ++i)
    {
        if (src[i] < m)
        {
            m = src[i];
            at = i;
        }
    }
    *min = m;
    *index = at;
}

float meanOf (const float* src, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += src[i];
    // An empty range divides 0 by 0.
    return sum / static_cast<float> (count);
}

void mean (const float* src, float* result, int count)
{
    *result = meanOf (src, count);
}

void standardDeviation (const float* src, float* result, int count)
{
    // Works in two passes: the mean first, then the squared deviations divided by count - 1, the
    // sample form. A count of 1 gives 0 / 0.
    const float m = meanOf (src, count);
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const float d = src[i] - m;
        sum += d * d;
    }
    *result = std::sqrt (sum / static_cast<float> (count - 1));
}

void rms (const float* src, float* result, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += src[i] * src[i];
    *result = std::sqrt (sum / static_cast<float> (count));
}

void maxEvery (float* a, const float* b, int count)
{
    // b wins ties and any comparison involving a NaN in a.
    for (int i = 0; i < count; ++i)
        a[i] = a[i] > b[i] ? a[i] : b[i];
}

void add (float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] += b[i];
}

void addConstant (float* a, float value, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] += value;
}

void subtract (float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] -= b[i];
}

void multiply (float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] *= b[i];
}

void multiplyConstant (float* a, float value, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] *= value;
}

void divide (float* a, const float* b, int count)
{
    for (int i = 0; i < count; ++i)
        a[i] /= b[i];
}

void multiplyAdd (float* acc, const float* a, const float* b, int count)
{
    // With contraction off, the product is rounded before the sum.
    for (int i = 0; i < count; ++i)
        acc[i] += a[i] * b[i];
}

void absolute (float* data, int count)
{
    for (int i = 0; i < count; ++i)
        data[i] = std::fabs (data[i]);
}

void exponential (float* data, int count)
{
    for (int i = 0; i < count; ++i)
        data[i] = std::exp (data[i]);
}

void squareRoot (float* data, int count)
{
    for (int i = 0; i < count; ++i)
        data[i] = std::sqrt (data[i]);
}

void logWithFloor (float* data, float threshold, float replacement, int count)
{
    // Values below threshold are replaced before the log, so a positive threshold with a positive
    // replacement keeps the log away from zero and negative inputs.
    for (int i = 0; i < count; ++i)
        data[i] = std::log (data[i] < threshold ? replacement : data[i]);
}

void dotProduct (const float* a, const float* b, float* result, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += a[i] * b[i];
    *result = sum;
}

void thresholdBelow (float* data, float level, float value, int count)
{
    for (int i = 0; i < count; ++i)
        if (data[i] < level)
            data[i] = value;
}

void thresholdAbove (float* data, float level, float value, int count)
{
    for (int i = 0; i < count; ++i)
        if (data[i] > level)
            data[i] = value;
}

// Packed layout: DC real in slot 0, Nyquist real in slot 1, then bins 1 to n/2 - 1 as pairs. im is
// indexed from bin 1, hence k - 1. For n = 8, packed[4] = re[2] and packed[5] = im[1].
void packFromRealImag (float* packed, const float* re, const float* im, int n)
{
    packed[0] = re[0];
    packed[1] = re[n / 2];
    if (n > 3)
    {
        for (int k = 1; k < n / 2; ++k)
        {
            packed[2 * k] = re[k];
            packed[2 * k + 1] = im[k - 1];
        }
    }
}

void unpackToRealImag (float* re, float* im, const float* packed, int n)
{
    re[0] = packed[0];
    re[n / 2] = packed[1];
    // Below n = 4 there are no middle bins, so only the two real endpoints move.
    if (n > 3)
    {
        for (int k = 1; k < n / 2; ++k)
        {
            re[k] = packed[2 * k];
            im[k - 1] = packed[2 * k + 1];
        }
    }
}

void complexAddPairs (float* a, const float* b, int count)
{
    add (a, b, 2 * count);
}

void packedMultiply (float* a, const float* b, int count)
{
    if (count <= 0)
        return;
    // Slots 0 and 1 hold two real values, DC and Nyquist, so they multiply separately rather than
    // as a complex pair.
    a[0] *= b[0];
    a[1] *= b[1];
    for (int k = 1; k < count; ++k)
    {
        const float ar = a[2 * k], ai = a[2 * k + 1];
        const float br = b[2 * k], bi = b[2 * k + 1];
        a[2 * k] = ar * br - ai * bi;
        a[2 * k + 1] = ar * bi + ai * br;
    }
}

void noOperation() {}

void packedPhase (float* out, float* packed, int count)
{
    if (count <= 0)
        return;
    for (int k = 1; k < count; ++k)
    {
        const float re = packed[2 * k], im = packed[2 * k + 1];
        // A zero real part with a nonzero imaginary part takes halfPi directly; every other bin
        // uses atan2.
        out[k] = (re == 0.0f && im != 0.0f) ? halfPi : std::atan2 (im, re);
    }
    // Bin 0 is set to pi whatever the data.
    out[0] = pi;
}

void packedMultiplyAccumulate (float* acc, const float* a, const float* b, int count)
{
    if (count <= 0)
        return;
    // As in packedMultiply, the two real slots accumulate separately.
    acc[0] += a[0] * b[0];
    acc[1] += a[1] * b[1];
    for (int k = 1; k < count; ++k)
    {
        const float ar = a[2 * k], ai = a[2 * k + 1];
        const float br = b[2 * k], bi = b[2 * k + 1];
        acc[2 * k] += ar * br - ai * bi;
        acc[2 * k + 1] += ar * bi + ai * br;
    }
}

void packedMagnitude (float* out, float* packed, int count)
{
    if (count <= 0)
        return;
    // Bin 0 takes the absolute DC value. Only bins below count are read, so with count = n/2 the
    // Nyquist value in slot 1 never reaches out.
    const float first = std::fabs (packed[0]);
    for (int k = 1; k < count; ++k)
    {
        const float re = packed[2 * k], im = packed[2 * k + 1];
        out[k] = std::sqrt (re * re + im * im);
    }
    out[0] = first;
}

void packedConjugate (float* packed, int n)
{
    // Slot 1 is Nyquist's real part, so only bins 1 to n/2 - 1 are conjugated; below n = 4 there
    // are none.
    if (n < 4)
        return;
    for (int k = 1; k < n / 2; ++k)
        packed[2 * k + 1] = -packed[2 * k + 1];
}

void wrapPhase (float* out, const float* in, int count)
{
    constexpr float minusOneOverTwoPi = -0.15915494f;
    constexpr float twoPi = 6.2831855f;
    for (int i = 0; i < count; ++i)
    {
        const float x = in[i] + pi;
        // Maps into (-pi, pi] by removing whole turns. For in = 4, x is about 7.142 and floor
        // (-1.137) = -2, so the result is -4 pi + x + pi, about -2.283, which is 4 - 2 pi.
        out[i] = std::floor (x * minusOneOverTwoPi) * twoPi + x + pi;
    }
}

void sinCos (float* sinOut, float* cosOut, const float* in, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float x = in[i];
        sinOut[i] = std::sin (x);
        cosOut[i] = std::cos (x);
    }
}
} // namespace

namespace vectorlib::detail
{
// Assigns every slot, so the table is complete before installLevelFunctions overrides slots for a
// chosen level; the FFT slots point at the generic factory pair.
void installGenericFunctions()
{
    using T = VectorFunctionTable;
    T::allocate = allocateGeneric;
    T::free = freeGeneric;
    T::setZero = setZero;
    T::findMaximum = findMaximum;
    T::findMinimum = findMinimum;
    T::mean = mean;
    T::standardDeviation = standardDeviation;
    T::rms = rms;
    T::maxEvery = maxEvery;
    T::add = add;
    T::addConstant = addConstant;
    T::subtract = subtract;
    T::multiply = multiply;
    T::multiplyConstant = multiplyConstant;
    T::divide = divide;
    T::multiplyAdd = multiplyAdd;
    T::abs = absolute;
    T::exp = exponential;
    T::sqrt = squareRoot;
    T::logWithFloor = logWithFloor;
    T::dotProduct = dotProduct;
    T::thresholdBelow = thresholdBelow;
    T::thresholdAbove = thresholdAbove;
    T::packFromRealImag = packFromRealImag;
    T::unpackToRealImag = unpackToRealImag;
    T::complexAdd = complexAddPairs;
    T::packedMultiply = packedMultiply;
    T::noOperation = noOperation;
    T::packedPhase = packedPhase;
    T::packedMultiplyAccumulate = packedMultiplyAccumulate;
    T::packedMagnitude = packedMagnitude;
    T::packedConjugate = packedConjugate;
    T::wrapPhase = wrapPhase;
    T::sinCos = sinCos;
    T::createFft = createFftGeneric;
    T::destroyFft = destroyFftGeneric;
}
} // namespace vectorlib::detail
