// The AVX kernels: eight floats a vector.
#include "VectorLevels.h"

#include "SimdAvx.inc"

#include "LevelKernels.inc"

namespace vectorlib::detail
{
void installKernelsAVX()
{
    installKernels();
}
} // namespace vectorlib::detail
