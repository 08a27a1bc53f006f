// Slots 36 and 37 of every level: each level creates and destroys its own FFT class.
#include "CbrxfFFTAVX.h"
#include "CbrxfFFTGen.h"
#include "CbrxfFFTSSE2.h"
#include "CbrxfFFTSSE3.h"
#include "CbrxfFFTSSE4.h"
#include "FftFactory.h"
#include "VectorLevels.h"

namespace vectorlib::detail
{
// Each create forwards to createFftInstance with its level's class, which validates the setup and
// builds a transform of blockSize * zeroPadFactor points: 256 and 2 give 512.
int createFftGeneric (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType)
{
    return createFftInstance<CbrxfFFTGen> (instance, blockSize, zeroPadFactor, windowType);
}

// Returns vectorLibUnsupported and leaves *instance untouched unless it holds exactly a
// CbrxfFFTGen.
int destroyFftGeneric (CbrxfFFT_If** instance)
{
    return destroyFftInstance<CbrxfFFTGen> (instance);
}

int createFftSSE2 (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType)
{
    return createFftInstance<CbrxfFFTSSE2> (instance, blockSize, zeroPadFactor, windowType);
}

// The exact typeid test keeps this from destroying a CbrxfFFTSSE3, even though CbrxfFFTSSE2
// derives from it; destroyFftSSE3 likewise refuses SSE2 instances.
int destroyFftSSE2 (CbrxfFFT_If** instance)
{
    return destroyFftInstance<CbrxfFFTSSE2> (instance);
}

int createFftSSE3 (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType)
{
    return createFftInstance<CbrxfFFTSSE3> (instance, blockSize, zeroPadFactor, windowType);
}

int destroyFftSSE3 (CbrxfFFT_If** instance)
{
    return destroyFftInstance<CbrxfFFTSSE3> (instance);
}

int createFftSSE4 (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType)
{
    return createFftInstance<CbrxfFFTSSE4> (instance, blockSize, zeroPadFactor, windowType);
}

int destroyFftSSE4 (CbrxfFFT_If** instance)
{
    return destroyFftInstance<CbrxfFFTSSE4> (instance);
}

int createFftAVX (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType)
{
    return createFftInstance<CbrxfFFTAVX> (instance, blockSize, zeroPadFactor, windowType);
}

int destroyFftAVX (CbrxfFFT_If** instance)
{
    return destroyFftInstance<CbrxfFFTAVX> (instance);
}
} // namespace vectorlib::detail
