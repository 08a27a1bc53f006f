#pragma once

#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/VectorFunctionTable.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <new>
#include <typeinfo>

namespace vectorlib::detail
{
/** Window types 0 to 7 exist; any other would leave the window unwritten and scale every frame by
    whatever the allocation held. The FFT length must also fit the library's int counts. */
inline bool isSupportedFftSetup (int blockSize, int zeroPadFactor, int windowType)
{
    if (blockSize < 1 || zeroPadFactor < 1 || blockSize % 4 != 0)
        return false;

    if (! std::has_single_bit (static_cast<unsigned int> (blockSize)) ||
        ! std::has_single_bit (static_cast<unsigned int> (zeroPadFactor)))
        return false;

    if (blockSize > INT_MAX / zeroPadFactor)
        return false;

    return windowType >= 0 && windowType <= 7;
}

/** The factory behind slot 36 for one FFT class: validates, builds the instance in memory from the
    allocate hook and runs its init. An init that throws leaves nothing behind. */
template <typename FftClass>
int createFftInstance (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType)
{
    if (instance == nullptr)
        return vectorLibUnsupported;

    *instance = nullptr;

    if (! isSupportedFftSetup (blockSize, zeroPadFactor, windowType))
        return vectorLibUnsupported;

    constexpr std::size_t alignment = std::max<std::size_t> (8, alignof (FftClass));
    void* memory = allocateHook (sizeof (FftClass), alignment);
    if (memory == nullptr)
        throw std::bad_alloc();

    auto* fft = new (memory) FftClass (blockSize * zeroPadFactor, blockSize, windowType);

    try
    {
        fft->init();
    }
    catch (...)
    {
        fft->~FftClass();
        freeHook (memory);
        throw;
    }

    *instance = fft;
    return vectorLibOk;
}

/** The destroyer behind slot 37 for one FFT class: only an instance of exactly that class is
    destroyed; anything else (another level's class, null) is left alone. */
template <typename FftClass>
int destroyFftInstance (CbrxfFFT_If** instance)
{
    if (instance == nullptr || *instance == nullptr || typeid (**instance) != typeid (FftClass))
        return vectorLibUnsupported;

    auto* fft = static_cast<FftClass*> (*instance);
    fft->~FftClass();
    freeHook (fft);
    *instance = nullptr;
    return vectorLibOk;
}
} // namespace vectorlib::detail
