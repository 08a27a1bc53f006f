#pragma once

#include <Algorithms/ComplexBlock.h>
#include <Algorithms/Vector.h>
#include <vectorlib/SpectralEnvelopeEstimation.h>

#include <cstddef>
#include <cstdint>
#include <optional>

/** The effect itself, applied to one FFT frame per call. Each main channel's spectral envelope is
    moved by the low shift below the split bin and by the high shift from it upwards, then multiplied
    onto a flattened spectrum: the main channel's own, or the carrier channel's while the carrier is
    on. Band gains, band bypass and the dry/wet mix are applied on the way out.

    Only prepare allocates; process and every setter are safe on the audio thread.
*/
class SpectralProcessor
{
public:
    struct PrepareParameters
    {
        float sampleRate = 44100.0f;
        std::size_t fftSize = 1024;
        std::size_t numMainChannels = 0;
    };

    /** Results of the validating setters. */
    enum SetterResult : int
    {
        accepted = 0,
        rejected = 2
    };

    void prepare (const PrepareParameters& params);

    /** Spectra of fftSize/2 + 1 bins; the input holds the main channels and then the carrier channels.
        Output channels past the main ones are left untouched. */
    void process (brelix::ComplexAudioBlockView<const float> inputSpectrum,
                  brelix::ComplexAudioBlockView<float> outputSpectrum) noexcept;

    void setDryWet (float value) noexcept { wet = value; }
    int setLowBandShift (float semitones) noexcept;
    int setHighBandShift (float semitones) noexcept;
    void setLowBandGain (float value) noexcept { lowBandGain = value; }
    void setHighBandGain (float value) noexcept { highBandGain = value; }
    void setLowBandBypassed (bool value) noexcept { lowBandBypassed = value; }
    void setHighBandBypassed (bool value) noexcept { highBandBypassed = value; }
    void setCarrierEnabled (bool value) noexcept { carrierEnabled = value; }
    void setCarrierGateThreshold (float value) noexcept { carrierGateThreshold = value; }

    /** Accepts 0 <= hz < sampleRate / 2. */
    int setResolution (float hz) noexcept;
    /** Accepts 0 < hz < sampleRate / 2; bins from the split bin upwards belong to the high band. */
    int setSplitFrequency (float hz) noexcept;

    /** How many leading input channels process reads: the main channels, plus the carrier channels
        while the carrier is on. Whatever the remaining channels hold is ignored. */
    std::size_t getNumChannelsInUse() const noexcept
    {
        return carrierEnabled ? 2 * numMainChannels : numMainChannels;
    }

    std::size_t getSplitBin() const noexcept { return splitBin; }
    const SpectralEnvelopeEstimation& getEnvelopeEstimator() const noexcept { return envelopeEstimator; }

private:
    std::size_t computeSplitBin (float hz) const noexcept;
    void updateSourceBins() noexcept;
    void writeShiftedEnvelope() noexcept;

    SpectralEnvelopeEstimation envelopeEstimator;
    brelix::Vector<float> magnitudes, inputEnvelope, carrierEnvelope, shiftedEnvelope;
    brelix::ComplexAudioBlock<float, brelix::ComplexInterleavedLayout> drySpectrum;
    float carrierGateThreshold = 1e-10f;
    float lowBandShift = 0.0f;
    float highBandShift = 0.0f;
    float wet = 1.0f;
    float highBandGain = 1.0f;
    float lowBandGain = 1.0f;
    float sampleRate = 44100.0f;
    bool carrierEnabled = false;
    bool lowBandBypassed = false;
    bool highBandBypassed = false;
    std::size_t fftSize = 1024;
    std::size_t numMainChannels = 0;
    std::size_t splitBin = 8;

    // Kept so that a prepare for another rate or size can place the split anew.
    std::optional<float> splitFrequency;

    // The envelope bin each output bin reads (h + 1: the 0 past the bins), for the shifts and split
    // they were made for.
    brelix::Vector<std::uint32_t> sourceBins;
    struct SourceBinsKey
    {
        std::uint32_t lowShiftBits = 0, highShiftBits = 0;
        std::size_t splitBin = 0;
        bool operator== (const SourceBinsKey&) const = default;
    };
    std::optional<SourceBinsKey> sourceBinsKey;
};
