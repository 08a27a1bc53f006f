// TEMPORARY until the FFT classes land.
#include "VectorLevels.h"

namespace vectorlib::detail
{
int createFftGeneric (CbrxfFFT_If** instance, int, int, int)
{
    if (instance != nullptr)
        *instance = nullptr;
    return vectorLibUnsupported;
}

int destroyFftGeneric (CbrxfFFT_If**)
{
    return vectorLibUnsupported;
}
} // namespace vectorlib::detail
