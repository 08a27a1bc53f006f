// The SSE4 kernels: the SSE helpers with the SSE4.1 rounding and blend instructions.
#include "VectorLevels.h"

#include "SimdSse.inc"

#include "LevelKernels.inc"

namespace vectorlib::detail
{
void installKernelsSSE4()
{
    installKernels();
}
} // namespace vectorlib::detail
