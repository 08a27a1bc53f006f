/*
 * Shapes one FFT frame per call; prepare sizes every buffer from the FFT size and channel count
 * and must come before process. For each main channel, process estimates the spectral envelope and
 * divides it out of the channel's own spectrum, or out of the carrier's. It then multiplies in
 * that envelope, resampled through a source-bin table that is rebuilt only when the shifts or the
 * split change, and applies band gains, band bypass and the dry/wet mix.
 */
#include "SpectralProcessor.h"

#include <Algorithms/VectorOps.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
// Added to the envelope that whitens the fine structure, so an empty bin never divides by zero.
constexpr float whiteningOffset = 1e-24f;
} // namespace

void SpectralProcessor::prepare (const PrepareParameters& params)
{
    // Bins 0 to fftSize / 2 inclusive: an fftSize of 1024 gives 513.
    const auto numBins = params.fftSize / 2 + 1;

    magnitudes.resize (numBins);
    // One more than the bins: a 0 that out-of-range source bins read.
    inputEnvelope.resize (numBins + 1);
    shiftedEnvelope.resize (numBins);
    carrierEnvelope.resize (numBins);
    brelix::clear (inputEnvelope);
    brelix::clear (shiftedEnvelope);
    brelix::clear (carrierEnvelope);
    drySpectrum.resize (params.numMainChannels, numBins);
    sourceBins.resize (params.fftSize / 2);
    // Makes updateSourceBins rebuild the table for the new size even when the shifts and split are
    // unchanged.
    sourceBinsKey.reset();

    sampleRate = params.sampleRate;
    fftSize = params.fftSize;
    numMainChannels = params.numMainChannels;
    envelopeEstimator.init (static_cast<int> (fftSize), sampleRate);

    // A split placed for another size could lie past the last bin of this one.
    if (splitFrequency.has_value())
        splitBin = computeSplitBin (*splitFrequency);
    // Also bounds the default of 8 when no split frequency was set: an fftSize of 8 leaves bin 4.
    splitBin = std::min (splitBin, fftSize / 2);
}

int SpectralProcessor::setLowBandShift (float semitones) noexcept
{
    lowBandShift = semitones;
    return accepted;
}

int SpectralProcessor::setHighBandShift (float semitones) noexcept
{
    highBandShift = semitones;
    return accepted;
}

int SpectralProcessor::setResolution (float hz) noexcept
{
    if (! (hz >= 0.0f && hz < sampleRate * 0.5f))
        return rejected;

    envelopeEstimator.setResolution (hz);
    return accepted;
}

int SpectralProcessor::setSplitFrequency (float hz) noexcept
{
    if (! (hz > 0.0f && hz < sampleRate * 0.5f))
        return rejected;

    splitFrequency = hz;
    splitBin = std::min (computeSplitBin (hz), fftSize / 2);
    return accepted;
}

std::size_t SpectralProcessor::computeSplitBin (float hz) const noexcept
{
    // Rounded up: 1000 Hz at 48000 Hz with 1024 points is 21.33, so bin 22 is the first bin of the
    // high band.
    const float bin = std::ceil (hz / sampleRate * static_cast<float> (fftSize));
    // Only an out-of-range frequency (after a change of rate) reaches past the last bin.
    const auto half = static_cast<float> (fftSize / 2);
    return bin < half ? static_cast<std::size_t> (bin) : fftSize / 2;
}

void SpectralProcessor::updateSourceBins() noexcept
{
    const auto h = fftSize / 2;
    const auto split = std::min (splitBin, h);
    // Shifts compare by their bits, so a NaN shift still matches its own cached key.
    const SourceBinsKey key { std::bit_cast<std::uint32_t> (lowBandShift),
                              std::bit_cast<std::uint32_t> (highBandShift), split };
    if (sourceBinsKey == key)
        return;

    // +12 semitones gives 0.5, so output bin 10 reads 10 * 0.5 + 0.5 = 5.5, truncated to 5; -12
    // gives 2, so bin 300 of 512 reaches 600.5 and reads the 0 at 513.
    const float rl = 1.0f / std::exp2 (lowBandShift / 12.0f);
    const float rh = 1.0f / std::exp2 (highBandShift / 12.0f);

    // Transposing up means each output bin looks further down the input envelope; +0.5 then
    // truncation rounds to the nearest source bin. The float comparison comes before the cast so
    // that a NaN or enormous index never reaches it.
    const auto limit = static_cast<float> (h);
    for (std::size_t j = 0; j < h; ++j)
    {
        const float source = static_cast<float> (j) * (j < split ? rl : rh) + 0.5f;
        sourceBins[j] =
            source < limit ? static_cast<std::uint32_t> (source) : static_cast<std::uint32_t> (h + 1);
    }

    sourceBinsKey = key;
}

void SpectralProcessor::writeShiftedEnvelope() noexcept
{
    updateSourceBins();

    const auto h = fftSize / 2;
    // Only bins below h are written; the Nyquist entry keeps the 0 from prepare, so the wet
    // Nyquist bin stays silent unless the high band is bypassed.
    for (std::size_t j = 0; j < h; ++j)
        shiftedEnvelope[j] = inputEnvelope[sourceBins[j]];
}

void SpectralProcessor::process (brelix::ComplexAudioBlockView<const float> inputSpectrum,
                                 brelix::ComplexAudioBlockView<float> outputSpectrum) noexcept
{
    const auto h = fftSize / 2;
    const auto numBins = h + 1;

    for (std::size_t c = 0; c < numMainChannels; ++c)
        brelix::copy (drySpectrum.getChannel (c).asFloats(), inputSpectrum.getChannel (c).asFloats());

    for (std::size_t c = 0; c < numMainChannels; ++c)
    {
        const auto input = inputSpectrum.getChannel (c);
        const auto output = outputSpectrum.getChannel (c);
        const auto dry = drySpectrum.getChannel (c);

        brelix::magnitude (input, magnitudes);
        // magnitudes is reused for the carrier below, so the input envelope must be estimated
        // first.
        envelopeEstimator.process (magnitudes.getData(), inputEnvelope.getData());

        bool gated = false;
        const brelix::Vector<float>* divisor = &inputEnvelope;

        if (carrierEnabled)
        {
            const auto carrier = inputSpectrum.getChannel (c + numMainChannels);
            brelix::magnitude (carrier, magnitudes);

            // Written so that a NaN maximum gates as well.
            gated =
                ! (brelix::getMaximum (magnitudes) > static_cast<float> (fftSize / 2) * carrierGateThreshold);

            // The threshold scales with fftSize / 2: 1024 points and the default 1e-10 gate at a
            // peak of 5.12e-8 or less. A gated frame stays zero, leaving only the bypassed bands
            // and the dry part.
            if (gated)
            {
                brelix::clear (output.asFloats());
            }
            else
            {
                brelix::copy (output.asFloats(), carrier.asFloats());
                // The carrier is flattened by its own envelope, and the main channel's envelope is
                // the one shifted onto it.
                envelopeEstimator.process (magnitudes.getData(), carrierEnvelope.getData());
                brelix::add (carrierEnvelope, whiteningOffset);
                divisor = &carrierEnvelope;
            }
        }
        else
        {
            brelix::copy (output.asFloats(), input.asFloats());
            // The offset goes on the real bins only, keeping the trailing 0 that out-of-range
            // source bins read.
            brelix::add (inputEnvelope.getSubView (0, numBins), whiteningOffset);
        }

        if (! gated)
            brelix::divide (output, *divisor);

        writeShiftedEnvelope();

        if (splitBin > 0)
            brelix::multiply (output.getSubView (0, splitBin), lowBandGain);
        if (splitBin < h)
            brelix::multiply (output.getSubView (splitBin, h - splitBin), highBandGain);

        brelix::multiply (output, shiftedEnvelope);

        if (lowBandBypassed && splitBin > 0)
            brelix::copy (output.getSubView (0, splitBin).asFloats(),
                          dry.getSubView (0, splitBin).asFloats());
        if (highBandBypassed && splitBin < numBins)
            brelix::copy (output.getSubView (splitBin, numBins - splitBin).asFloats(),
                          dry.getSubView (splitBin, numBins - splitBin).asFloats());

        // With wet 0.25, a quarter of the processed bin is mixed with three quarters of the dry
        // one; dry is scaled in place because it is copied afresh every frame.
        brelix::multiply (output, wet);
        brelix::multiply (dry, 1.0f - wet);
        brelix::add (output, dry);
    }
}
