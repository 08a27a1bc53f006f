#pragma once

#include <vectorlib/FloatBuffer.h>

#include <cstdint>

class CbrxfFFT_If;

/** Estimates the spectral envelope of one magnitude spectrum by iterated cepstral smoothing (a
    true-envelope estimate): the smoothed log spectrum is lifted onto every bin that still rises more
    than the stop threshold above it, until none does. The envelope rests on the spectral peaks.

    The log spectrum of a real frame is real and even, and so is its cepstrum: both transforms of
    the iteration are cosine transforms of fftSize/2 + 1 values, each computed with a real FFT of
    half the frame size.

    fftSize is a power of two of at least 8. init allocates and belongs to prepare; setResolution and
    process allocate nothing.
*/
class SpectralEnvelopeEstimation
{
public:
    /** A guard against a loop that would not settle (NaN or infinite input, or an order of 0);
        ordinary spectra finish in far fewer iterations. */
    static constexpr int maxIterations = 1000;

    SpectralEnvelopeEstimation();
    virtual ~SpectralEnvelopeEstimation();

    SpectralEnvelopeEstimation (const SpectralEnvelopeEstimation&) = delete;
    SpectralEnvelopeEstimation& operator= (const SpectralEnvelopeEstimation&) = delete;

    /** Sizes everything for frames of fftSize samples and sets the resolution to 350 Hz. */
    void init (int fftSizeToUse, float sampleRateToUse);

    /** Derives the cepstral order from a resolution in Hz; 0 Hz or less asks for the finest, fftSize/2. */
    void setResolution (float hz) noexcept;

    /** Magnitudes and envelope each hold fftSize/2 + 1 values; the envelope is written in full. */
    void process (const float* magnitudes, float* envelope) noexcept;

    void computeTrueEnvelope (const FloatBuffer& magnitudes, FloatBuffer& envelope) noexcept;

    int getFftSize() const noexcept { return fftSize; }
    int getOrder() const noexcept { return order; }
    float getStopThreshold() const noexcept { return stopThreshold; }

    /** Smoothing iterations of the latest estimate, and summed over all estimates so far. */
    int getLastIterationCount() const noexcept { return lastIterations; }
    std::uint64_t getTotalIterationCount() const noexcept { return totalIterations; }

private:
    /** out[k] = in[0] + (-1)^k in[h] + 2 sum over j = 1 .. h-1 of in[j] cos (pi j k / h), for
        k < numOutputs (at most h + 1), h = fftSize/2: the transform of the even sequence of fftSize
        values whose first h + 1 are in. Inputs from numInputs on must be 0. */
    void cosineTransform (const float* in, int numInputs, float* out, int numOutputs) noexcept;

    int fftSize = 0;
    int order = 0;
    float stopThreshold = 0.0f;
    float sampleRate = 0.0f;
    FloatBuffer transformBuffer; ///< fftSize/2: the folded frame of the half-size FFT
    FloatBuffer transformBins;   ///< fftSize/2 + 2: its spectrum, interleaved
    FloatBuffer logSpectrum;     ///< fftSize/2 + 1: bins 0 .. fftSize/2 of the even log spectrum
    FloatBuffer smoothed;        ///< fftSize/2 + 1
    FloatBuffer lifter;          ///< fftSize/2 + 1 lifter weights
    FloatBuffer cepstrum;        ///< fftSize/2 + 1, real
    FloatBuffer work;            ///< fftSize/2 + 1: the transform of the log spectrum
    FloatBuffer sine;            ///< fftSize/4: sin (pi j / (fftSize/2))
    FloatBuffer cosine;          ///< fftSize/2: cos (pi j / (fftSize/2))
    CbrxfFFT_If* fft = nullptr;  ///< real FFT of fftSize/2 points
    int lifterOrder = -1;        ///< the order the lifter holds weights for

    int lastIterations = 0;
    std::uint64_t totalIterations = 0;
};
