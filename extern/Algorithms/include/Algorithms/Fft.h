#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/ComplexBlock.h>
#include <Algorithms/Windows.h>

#include <cstddef>
#include <memory>

/** Transforms a multichannel block of real frames into fftSize/2 + 1 complex bins per channel and
    back, applying its own analysis window (scaled by the normalisation) on the way in and dividing
    the scale and the FFT length out on the way back. An inverse of an unchanged forward returns the
    frame multiplied by the analysis window.

    Prepare allocates; forward and inverse allocate nothing. Failed checks throw std::runtime_error. */
class Fft
{
public:
    enum Normalisation : int
    {
        none = 0,
        amplitude = 1, ///< a full-scale sine at a bin centre shows magnitude 1
        power = 2
    };

    struct Parameters
    {
        std::size_t blockSize = 0; ///< samples per frame
        WindowFunction analysisWindow = nullptr;
        std::size_t zeroPadFactor = 1; ///< the FFT length is blockSize x zeroPadFactor
        int normalisation = none;      ///< a Normalisation; any other value acts as none
    };

    Fft();
    ~Fft();
    Fft (Fft&&) noexcept;
    Fft& operator= (Fft&&) noexcept;

    /** Builds the new state completely before replacing the old one, so a failed prepare keeps it. */
    void prepare (const Parameters& parameters);

    void forward (brelix::AudioBlockView<const float> inputSamples,
                  brelix::ComplexAudioBlockView<float> outputSpectrum);
    void inverse (brelix::ComplexAudioBlockView<const float> inputSpectrum,
                  brelix::AudioBlockView<float> outputSamples);

    /** Back to unprepared. */
    void reset();

    /** n/2 + 1 for the FFT length n; 0 when not prepared. */
    std::size_t getNumFftBins() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> pimpl;
};
