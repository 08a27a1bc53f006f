#include <vectorlib/VectorFunctionTable.h>

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vectorlib
{
void complexAdd (const float* a, const float* b, float* dst, int count)
{
    for (int i = 0; i < 2 * count; ++i)
        dst[i] = a[i] + b[i];
}

void complexSubtract (const float* a, const float* b, float* dst, int count)
{
    for (int i = 0; i < 2 * count; ++i)
        dst[i] = b[i] - a[i];
}

void complexMagnitude (const float* src, float* dst, int count)
{
    int k = 0;

#if defined(__SSE2__)
    // std::sqrt keeps the loop scalar (errno); each lane rounds the products and the sum as the
    // scalar loop does, and IEEE sqrt is exact, so the bits are the same.
    for (; k + 4 <= count; k += 4)
    {
        const __m128 a = _mm_loadu_ps (src + 2 * k), b = _mm_loadu_ps (src + 2 * k + 4);
        const __m128 a2 = _mm_mul_ps (a, a), b2 = _mm_mul_ps (b, b);
        const __m128 re2 = _mm_shuffle_ps (a2, b2, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 im2 = _mm_shuffle_ps (a2, b2, _MM_SHUFFLE (3, 1, 3, 1));
        _mm_storeu_ps (dst + k, _mm_sqrt_ps (_mm_add_ps (re2, im2)));
    }
#endif

    for (; k < count; ++k)
    {
        const float re = src[2 * k], im = src[2 * k + 1];
        dst[k] = std::sqrt (re * re + im * im);
    }
}
} // namespace vectorlib
