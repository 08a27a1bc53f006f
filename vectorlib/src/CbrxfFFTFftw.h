#pragma once

#include <vectorlib/CbrxfFFT_If.h>

#include <cstddef>
#include <fftw3.h>

/** The platform levels' FFT, shared by CbrxfFFTSSE2 .. CbrxfFFTAVX: FFTW's single-precision real
    transform behind the packed layout.

    Plans are made in init with FFTW_ESTIMATE, whose choice is deterministic, so one build gives the
    same bits on every run. They are planned for the instance's own buffers; forward and inverse run
    them on those, or on the caller's frame when it is aligned alike, and allocate nothing.
*/
class CbrxfFFTFftw : public CbrxfFFT_If
{
public:
    ~CbrxfFFTFftw() override;

    void forward (float* out, const float* in) override;
    void inverse (float* out, const float* in) override;
    void forwardToBins (float* bins, const float* in) override;
    void inverseFromBins (float* out, const float* bins, float scale, float* scratch) override;
    int initTables() override;
    void freeTables() override;
    void init() override;

protected:
    /** bufferAlignment: byte alignment of the frame and spectrum buffers (16 SSE, 32 AVX). */
    CbrxfFFTFftw (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse, std::size_t bufferAlignment);

private:
    float* allocateBuffer (int count) const;
    /** True when a frame array can stand in for the frame buffer the plans were made for. */
    bool canRunOn (const float* frame) const noexcept;
    /** Runs the forward plan on the frame, or on the frame buffer loaded from it, into spectrum. */
    void transformFrame (const float* in, float* spectrumOut);
    /** Runs the inverse plan on the spectrum buffer and leaves blockSize samples in out. */
    void inverseFromSpectrumBuffer (float* out);

    const std::size_t alignment;
    const int windowType;
    float* frameBuffer = nullptr; ///< fftSize floats
    float* spectrum = nullptr;    ///< fftSize / 2 + 1 interleaved bins, FFTW's half-complex array
    fftwf_plan forwardPlan = nullptr;
    fftwf_plan inversePlan = nullptr;
};
