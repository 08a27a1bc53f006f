// TEMPORARY until the FFT classes land.
#include "VectorLevels.h"

namespace vectorlib::detail
{
int createFftGeneric (CbrxfFFT_If** instance, int, int, int)
{
    // Clears the caller's pointer so a refused create never leaves a stale instance behind.
    if (instance != nullptr)
        *instance = nullptr;
    return vectorLibUnsupported;
}

int destroyFftGeneric (CbrxfFFT_If**)
{
    return vectorLibUnsupported;
}

// Expands to a create and destroy pair for the named level that forwards to the generic pair, so
// every level reports unsupported.
#define VESKAR_TEMPORARY_FFT_FACTORY(Level)                                                                    \
    int createFft##Level (CbrxfFFT_If** instance, int a, int b, int c) { return createFftGeneric (instance, a, b, c); } \
    int destroyFft##Level (CbrxfFFT_If** instance) { return destroyFftGeneric (instance); }
VESKAR_TEMPORARY_FFT_FACTORY (SSE2)
VESKAR_TEMPORARY_FFT_FACTORY (SSE3)
VESKAR_TEMPORARY_FFT_FACTORY (SSE4)
VESKAR_TEMPORARY_FFT_FACTORY (AVX)
} // namespace vectorlib::detail
