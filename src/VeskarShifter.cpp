/*
 * Wraps a spectral processing step in three nested layers: a push layer outermost, then an
 * overlap-add layer with Hann windows, then an FFT layer with a rectangular analysis window, no
 * zero padding and normalisation 0, which hands spectra to the SpectralProcessor. setParameters
 * only stores a copy; process copies it into the spectral step before each run of the chain.
 * prepare must come before process, since it picks the FFT size from the sample rate and prepares
 * the layers from the inside out.
 */
#include "VeskarShifter.h"

#include "SpectralProcessor.h"

#include <Algorithms/BlockSize.h>
#include <Algorithms/ConditionCheck.h>
#include <Algorithms/FftWrapper.h>
#include <Algorithms/OverlapAddWrapper.h>
#include <Algorithms/PushWrapper.h>
#include <Algorithms/Windows.h>

#include <algorithm>

// Chain nests the layers outermost first, and each accessor unwraps one more layer to reach the
// next inner one.
struct VeskarShifter::Impl
{
    using Chain = PushWrapper<OverlapAddWrapper<FftWrapper<SpectralProcessor>>>;

    OverlapAddWrapper<FftWrapper<SpectralProcessor>>& getOverlapAdd() { return chain.getWrapped(); }
    FftWrapper<SpectralProcessor>& getFftLayer() { return getOverlapAdd().getFrameProcessor(); }
    SpectralProcessor& getSpectralStep() { return getFftLayer().getSpectralStep(); }

    Parameters parameters;
    Chain chain;
};

VeskarShifter::VeskarShifter() : impl (std::make_unique<Impl>()) {}

VeskarShifter::~VeskarShifter() = default;

void VeskarShifter::setParameters (const Parameters& parameters)
{
    impl->parameters = parameters;
}

void VeskarShifter::prepare (double sampleRate, std::size_t maxBlockSize)
{
    // Examples: 44.1 or 48 kHz gives 1024, 88.2 or 96 kHz gives 2048, and 192 kHz gives 4096.
    // Exactly 64 kHz and exactly 128 kHz both fall to 2048.
    const std::size_t fftSize = sampleRate > 128000.0 ? 4096 : (sampleRate < 64000.0 ? 1024 : 2048);
    // All four channels pass through the FFT and overlap-add layers, while the spectral step is
    // prepared for the main pair only.
    constexpr std::size_t numChannels = numMainChannels + numSideChannels;

    impl->getSpectralStep().prepare ({ static_cast<float> (sampleRate), fftSize, numMainChannels });

    FftWrapper<SpectralProcessor>::PrepareParameters fftParameters;
    fftParameters.blockSize = fftSize;
    fftParameters.analysisWindow = makeRectangularWindow;
    fftParameters.zeroPadFactor = 1;
    fftParameters.normalisation = 0;
    fftParameters.numChannels = numChannels;
    impl->getFftLayer().prepare (fftParameters);

    // The second setting is a quarter of the FFT size, for example 256 for a 1024-point FFT, and
    // both window slots get a Hann window.
    impl->getOverlapAdd().prepare ({ fftSize, fftSize / 4, numChannels, makeHannWindow, makeHannWindow });

    // A maximum of 0 would make the block size exact at 0 and drop the push layer's delay; a
    // maximum of one sample keeps the latency at the FFT size.
    impl->chain.prepare ({ numChannels, BlockSize::upTo (std::max<std::size_t> (maxBlockSize, 1)) });
}

void VeskarShifter::process (brelix::AudioBlockView<const float> input, brelix::AudioBlockView<float> output)
{
    // Both views must hold the main pair followed by the side pair, which is four channels.
    BRX_PROCESS_CHECK (input.getNumChannels() == (numMainChannels + numSideChannels));
    BRX_PROCESS_CHECK (output.getNumChannels() == (numMainChannels + numSideChannels));

    // Every setting is copied in again on every call, which is why a setParameters takes effect at
    // the next process and not before.
    const auto& p = impl->parameters;
    auto& step = impl->getSpectralStep();
    step.setCarrierGateThreshold (p.carrierGateThreshold);
    step.setLowBandShift (p.lowBandShift);
    step.setLowBandGain (p.lowBandGain);
    step.setLowBandBypassed (p.lowBandBypassed);
    step.setHighBandShift (p.highBandShift);
    step.setHighBandGain (p.highBandGain);
    step.setHighBandBypassed (p.highBandBypassed);
    // A rejected resolution or split frequency leaves the previous one in force.
    step.setResolution (p.resolution);
    step.setSplitFrequency (p.splitFreq);
    step.setDryWet (p.dryWet);
    step.setCarrierEnabled (p.carrierEnabled);

    impl->chain.process (input, output);
}

int VeskarShifter::getLatencySamples() const
{
    // The overlap-add layer's latency plus the push layer's latency; the header states that this
    // sum is the FFT size after a prepare.
    return static_cast<int> (impl->getOverlapAdd().getLatencySamples() + impl->chain.getLatencySamples());
}

void VeskarShifter::reset()
{
    // Only the chain is reset. The stored parameters survive and are applied again at the first
    // process after the next prepare.
    impl->chain.reset();
}

std::uint64_t VeskarShifter::getEnvelopeIterationCount() const
{
    // Reads straight through the layers to the envelope estimator's running total.
    return impl->getSpectralStep().getEnvelopeEstimator().getTotalIterationCount();
}
