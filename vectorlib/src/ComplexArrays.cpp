#include <vectorlib/VectorFunctionTable.h>

#include <cmath>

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
    for (int k = 0; k < count; ++k)
    {
        const float re = src[2 * k], im = src[2 * k + 1];
        dst[k] = std::sqrt (re * re + im * im);
    }
}
} // namespace vectorlib
