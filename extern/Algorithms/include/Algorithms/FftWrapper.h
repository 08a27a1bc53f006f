#pragma once

#include <Algorithms/Fft.h>
#include <Algorithms/VectorOps.h>

#include <algorithm>
#include <cstddef>

/** The FFT layer of the processing chain: forward transform of each frame, the spectral step,
    inverse transform. The step is called as
    process (ComplexAudioBlockView<const float> inputSpectrum, ComplexAudioBlockView<float> outputSpectrum)
    and is prepared by the owner, not here.

    A step that names the leading channels it uses (getNumChannelsInUse()) gets only those
    transformed, both ways; the processed frames of the other channels come out silent, as the
    inverse of their unwritten spectra would be, and their input spectra keep older values. */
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
        const auto numChannels = std::min (getNumChannelsInUse(), frame.getNumChannels());
        fft.forward (frame.getSubsetChannelBlock (0, numChannels),
                     inputSpectrum.getSubsetChannelBlock (0, numChannels));
        spectralStep.process (brelix::ComplexAudioBlockView<const float> (inputSpectrum), outputSpectrum);
        fft.inverse (brelix::ComplexAudioBlockView<const float> (outputSpectrum)
                         .getSubsetChannelBlock (0, numChannels),
                     processed.getSubsetChannelBlock (0, numChannels));

        for (auto c = numChannels; c < processed.getNumChannels(); ++c)
            brelix::clear (processed.getChannel (c));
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
    std::size_t getNumChannelsInUse() const noexcept
    {
        if constexpr (requires (const SpectralStep& step) { step.getNumChannelsInUse(); })
            return spectralStep.getNumChannelsInUse();
        else
            return inputSpectrum.getNumChannels();
    }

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
