/*
 * Implements the generic level's FFT on top of the library's own real FFT. init allocates the
 * window, an inverse buffer, and the FFT's work area and twiddle table; realFft fills those tables
 * on its first call. forward loads and windows a frame into the output buffer and transforms it
 * there. inverse transforms a copy of its input and keeps only the first blockSize samples.
 */
#include "CbrxfFFTGen.h"

#include "RealFft.h"

#include <vectorlib/VectorFunctionTable.h>

#include <cstring>
#include <new>

namespace
{
// The generic class's tables come from the allocate hook at this alignment.
constexpr std::size_t tableAlignment = 8;

template <typename T>
T* allocateTable (int count)
{
    // A failed allocation throws instead of returning null, and the destructor then frees
    // whichever tables were already set.
    void* memory = vectorlib::allocateHook (static_cast<std::size_t> (count) * sizeof (T), tableAlignment);
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<T*> (memory);
}

template <typename T>
void freeTable (T*& table)
{
    if (table != nullptr)
        vectorlib::freeHook (table);
    table = nullptr;
}
} // namespace

CbrxfFFTGen::CbrxfFFTGen (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse)
    : CbrxfFFT_If (fftSizeToUse, blockSizeToUse), windowType (windowTypeToUse)
{
}

CbrxfFFTGen::~CbrxfFFTGen()
{
    VectorFunctionTable::free (&window);
    VectorFunctionTable::free (&workBuffer);
    freeTable (workArea);
    freeTable (twiddles);
}

void CbrxfFFTGen::init()
{
    using namespace vectorlib::detail;

    const int workAreaSize = getRealFftWorkAreaSize (fftSize);
    workArea = allocateTable<int> (workAreaSize);
    // The zeroing matters because realFft rebuilds its tables while entries 0 and 1 differ from
    // n/4. Since n/4 is never 0 here, a zero marks the tables as unbuilt. For n = 16 the area is 4
    // ints and the twiddle table is 21 floats.
    std::memset (workArea, 0, static_cast<std::size_t> (workAreaSize) * sizeof (int));
    twiddles = allocateTable<float> (getRealFftTwiddleTableSize (fftSize));

    window = VectorFunctionTable::allocate (blockSize);
    workBuffer = VectorFunctionTable::allocate (fftSize);
    generateWindow (windowType);
    initTables();
}

void CbrxfFFTGen::forward (float* out, const float* in)
{
    // Window type 0 is all ones, so skipping the multiply gives the same frame.
    loadFrame (out, in, windowType != 0);
    vectorlib::detail::realFft (fftSize, 1, out, workArea, twiddles);
}

void CbrxfFFTGen::inverse (float* out, const float* in)
{
    std::memcpy (workBuffer, in, static_cast<std::size_t> (fftSize) * sizeof (float));
    vectorlib::detail::realFft (fftSize, -1, workBuffer, workArea, twiddles);
    std::memcpy (out, workBuffer, static_cast<std::size_t> (blockSize) * sizeof (float));
    // The real FFT's inverse gives n/2 times the signal; the platform classes give n times.
    VectorFunctionTable::multiplyConstant (out, 2.0f, blockSize);
}
