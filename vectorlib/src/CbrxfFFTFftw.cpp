/*
 * Implements the FFTW-backed FFT. init allocates the window, frame buffer and interleaved spectrum
 * buffer, then plans one r2c and one c2r transform on those buffers under the shared planner
 * mutex; init must have run before any transform, since the plans are made there. The forward
 * paths go through transformFrame and the inverse paths fill the spectrum buffer and go through
 * inverseFromSpectrumBuffer. Both run the planned buffers or, when canRunOn allows, the caller's
 * array. freeTables destroys the plans under the same mutex and is called by the destructor.
 */
#include "CbrxfFFTFftw.h"

#include <vectorlib/FftwPlanner.h>
#include <vectorlib/VectorFunctionTable.h>

#include <cstring>
#include <mutex>
#include <new>

std::mutex& vectorlib::getFftwPlannerMutex() noexcept
{
    // A function-local static is constructed once, on first use, and its initialisation is
    // thread-safe, so every caller locks the same mutex.
    static std::mutex mutex;
    return mutex;
}

namespace
{
fftwf_complex* asComplex (float* interleaved)
{
    return reinterpret_cast<fftwf_complex*> (interleaved);
}
} // namespace

CbrxfFFTFftw::CbrxfFFTFftw (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse,
                            std::size_t bufferAlignment)
    : CbrxfFFT_If (fftSizeToUse, blockSizeToUse), alignment (bufferAlignment), windowType (windowTypeToUse)
{
}

CbrxfFFTFftw::~CbrxfFFTFftw()
{
    freeTables();
    VectorFunctionTable::free (&window);
    VectorFunctionTable::free (&frameBuffer);
}

float* CbrxfFFTFftw::allocateBuffer (int count) const
{
    // The instance's own alignment is used rather than slot 0's, so the frame and spectrum buffers
    // get the 16 or 32 bytes the plans are made with.
    void* memory = vectorlib::allocateHook (static_cast<std::size_t> (count) * sizeof (float), alignment);
    if (memory == nullptr)
        throw std::bad_alloc();
    return static_cast<float*> (memory);
}

void CbrxfFFTFftw::init()
{
    window = VectorFunctionTable::allocate (blockSize);
    frameBuffer = allocateBuffer (fftSize);
    VectorFunctionTable::setZero (frameBuffer, fftSize);
    generateWindow (windowType);
    initTables();
}

int CbrxfFFTFftw::initTables()
{
    // fftSize + 2 floats hold n/2 + 1 complex bins: for fftSize 16, 18 floats and 9 bins.
    spectrum = allocateBuffer (fftSize + 2);
    VectorFunctionTable::setZero (spectrum, fftSize + 2);

    {
        const std::lock_guard lock (vectorlib::getFftwPlannerMutex());
        // The plans are bound to frameBuffer and spectrum; running them on other arrays later
        // requires matching alignment, which canRunOn and forwardToBins check.
        forwardPlan = fftwf_plan_dft_r2c_1d (fftSize, frameBuffer, asComplex (spectrum), FFTW_ESTIMATE);
        inversePlan = fftwf_plan_dft_c2r_1d (fftSize, asComplex (spectrum), frameBuffer, FFTW_ESTIMATE);
    }

    // FFTW gives no plan only when it runs out of resources; running a null plan would crash later.
    if (forwardPlan == nullptr || inversePlan == nullptr)
        throw std::bad_alloc();

    return 0;
}

void CbrxfFFTFftw::freeTables()
{
    {
        const std::lock_guard lock (vectorlib::getFftwPlannerMutex());
        if (forwardPlan != nullptr)
            fftwf_destroy_plan (forwardPlan);
        if (inversePlan != nullptr)
            fftwf_destroy_plan (inversePlan);
    }

    forwardPlan = nullptr;
    inversePlan = nullptr;
    VectorFunctionTable::free (&spectrum);
}

bool CbrxfFFTFftw::canRunOn (const float* frame) const noexcept
{
    // New-array execution needs the planned buffers' SIMD alignment and a whole frame.
    return blockSize == fftSize &&
           fftwf_alignment_of (const_cast<float*> (frame)) == fftwf_alignment_of (frameBuffer);
}

void CbrxfFFTFftw::transformFrame (const float* in, float* spectrumOut)
{
    // A rectangular, unpadded frame needs no copy: out-of-place r2c plans leave their input intact.
    if (windowType == 0 && canRunOn (in))
    {
        fftwf_execute_dft_r2c (forwardPlan, const_cast<float*> (in), asComplex (spectrumOut));
    }
    else
    {
        loadFrame (frameBuffer, in, windowType != 0);
        fftwf_execute_dft_r2c (forwardPlan, frameBuffer, asComplex (spectrumOut));
    }
}

void CbrxfFFTFftw::forward (float* out, const float* in)
{
    transformFrame (in, spectrum);
    // The interleaved bins are rearranged into the packed layout of fftSize floats.
    packSpectrum (spectrum, out, fftSize);
}

void CbrxfFFTFftw::forwardToBins (float* bins, const float* in)
{
    // FFTW's output is already interleaved: written straight into the bins when they are aligned
    // like the planned spectrum.
    const bool direct = fftwf_alignment_of (bins) == fftwf_alignment_of (spectrum);
    transformFrame (in, direct ? bins : spectrum);
    if (! direct)
        std::memcpy (bins, spectrum, static_cast<std::size_t> (fftSize + 2) * sizeof (float));

    // These are the imaginary parts of bins 0 and n/2; for fftSize 8 they are bins[1] and bins[9].
    bins[1] = 0.0f;
    bins[fftSize + 1] = 0.0f;
}

void CbrxfFFTFftw::inverse (float* out, const float* in)
{
    unpackSpectrum (spectrum, in, fftSize);
    inverseFromSpectrumBuffer (out);
}

void CbrxfFFTFftw::inverseFromBins (float* out, const float* bins, float scale, float*)
{
    // The c2r plan overwrites its input, so the bins are copied into the spectrum buffer either way.
    std::memcpy (spectrum, bins, static_cast<std::size_t> (fftSize + 2) * sizeof (float));
    // The scale covers all fftSize + 2 floats before the DC and Nyquist imaginary parts are
    // cleared, so the ignored values never reach the c2r plan.
    VectorFunctionTable::multiplyConstant (spectrum, scale, fftSize + 2);
    spectrum[1] = 0.0f;
    spectrum[fftSize + 1] = 0.0f;
    inverseFromSpectrumBuffer (out);
}

void CbrxfFFTFftw::inverseFromSpectrumBuffer (float* out)
{
    if (canRunOn (out))
    {
        fftwf_execute_dft_c2r (inversePlan, asComplex (spectrum), out);
        return;
    }

    // The plain execute runs spectrum into frameBuffer; only its first blockSize samples are
    // copied out, and the padded tail is dropped.
    fftwf_execute (inversePlan);
    std::memcpy (out, frameBuffer, static_cast<std::size_t> (blockSize) * sizeof (float));
}
