// The SSE2 kernels, which also serve the SSE3 level (the two differ only in the FFT class).
#include "VectorLevels.h"

#include "SimdSse.inc"

#include "LevelKernels.inc"

namespace vectorlib::detail
{
void installKernelsSSE2()
{
    installKernels();
}
} // namespace vectorlib::detail
