#pragma once

#include <Algorithms/Fft.h>
#include <Algorithms/VectorOps.h>

#include <cstddef>

/** The FFT layer of the processing chain: forward transform of each frame, the spectral step,
    inverse transform. The step is called as
    process (ComplexAudioBlockView<const float> inputSpectrum, ComplexAudioBlockView<float> outputSpectrum)
    and is prepared by the owner, not here. */
template <typename SpectralStep>
class FftWrapper
{
public:
    struct PrepareParameters : Fft::Parameters
    {
        std::size_t numChannels = 0;
    };

    void prepare (const PrepareParameters& prepareParameters)
    {
        fft.prepare (prepareParameters);

        const auto numBins = fft.getNumFftBins();
        inputSpectrum.resize (prepareParameters.numChannels, numBins);
        outputSpectrum.resize (prepareParameters.numChannels, numBins);

        // Channels the step leaves unwritten must transform zeros, not whatever the allocation held.
        clear (inputSpectrum);
        clear (outputSpectrum);
    }

    void process (brelix::AudioBlockView<const float> frame, brelix::AudioBlockView<float> processed)
    {
        fft.forward (frame, inputSpectrum);
        spectralStep.process (brelix::ComplexAudioBlockView<const float> (inputSpectrum), outputSpectrum);
        fft.inverse (outputSpectrum, processed);
    }

    /** Frees the spectra and unprepares the FFT. */
    void reset()
    {
        inputSpectrum.resize (0, 0);
        outputSpectrum.resize (0, 0);
        fft.reset();
    }

    SpectralStep& getSpectralStep() noexcept { return spectralStep; }
    const SpectralStep& getSpectralStep() const noexcept { return spectralStep; }
    Fft& getFft() noexcept { return fft; }

private:
    static void clear (brelix::ComplexAudioBlockView<float> spectrum) noexcept
    {
        for (std::size_t c = 0; c < spectrum.getNumChannels(); ++c)
            brelix::clear (spectrum.getChannel (c).asFloats());
    }

    Fft fft;
    brelix::ComplexAudioBlock<float> inputSpectrum;
    brelix::ComplexAudioBlock<float> outputSpectrum;
    SpectralStep spectralStep;
};
