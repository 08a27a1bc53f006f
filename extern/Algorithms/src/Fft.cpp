/*
 * Wraps a vector-library FFT instance behind a pimpl that prepare builds and reset drops.
 * Impl::create checks the parameters, creates the instance for blockSize x zeroPadFactor, fills
 * and scales the analysis window and loads it into the instance. forward and inverse then run
 * channel by channel on that one instance, and inverse divides the window scale and the transform
 * length back out. Both require a prior prepare.
 */
#include <Algorithms/ConditionCheck.h>
#include <Algorithms/Fft.h>
#include <Algorithms/VectorOps.h>

#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/VectorFunctionTable.h>

#include <climits>
#include <cmath>

namespace
{
// The instance's own window is loaded by us (setWindow), already scaled.
constexpr int loadedWindowType = 7;
} // namespace

struct Fft::Impl
{
    static std::unique_ptr<Impl> create (const Parameters& parameters);

    // create can throw after make_unique but before createFft has set instance, so instance may
    // still be null here and then there is nothing to destroy.
    ~Impl()
    {
        if (instance != nullptr)
            VectorFunctionTable::destroyFft (&instance);
    }

    std::size_t blockSize = 0;
    float windowScale = 1.0f;
    brelix::Vector<float> frameBuffer; ///< one packed spectrum
    CbrxfFFT_If* instance = nullptr;
};

namespace
{
// Amplitude normalisation divides 2 by the window sum, so a rectangular window of 32 samples gives
// 2 / 32 = 0.0625. Power rebuilds the sum of squares as blockSize x rms², and with zeroPadFactor 1
// the same window gives 2 / sqrt (32 x 32) = 0.0625. Any other setting leaves the window unscaled.
float getWindowScale (const Fft::Parameters& parameters, brelix::VectorView<const float> window)
{
    switch (parameters.normalisation)
    {
        case Fft::amplitude:
            return 2.0f / brelix::getSum (window);
        case Fft::power:
        {
            const float rms = brelix::getRms (window);
            const float sumOfSquares = static_cast<float> (parameters.blockSize) * rms * rms;
            return 2.0f / std::sqrt (static_cast<float> (parameters.zeroPadFactor)
                                     * static_cast<float> (parameters.blockSize) * sumOfSquares);
        }
        default:
            return 1.0f;
    }
}
} // namespace

std::unique_ptr<Fft::Impl> Fft::Impl::create (const Parameters& parameters)
{
    BRX_PREPARE_CHECK (parameters.blockSize > 0 && parameters.blockSize % 32 == 0);
    BRX_PREPARE_CHECK (parameters.analysisWindow != nullptr);
    BRX_PREPARE_CHECK (parameters.zeroPadFactor > 0);

    auto impl = std::make_unique<Impl>();
    impl->blockSize = parameters.blockSize;

    // Sizes beyond the library's int counts are unsupported like any other size it rejects.
    const bool fitsLibrary = parameters.blockSize <= INT_MAX && parameters.zeroPadFactor <= INT_MAX;
    const int fftCreateInstanceError =
        fitsLibrary
            ? VectorFunctionTable::createFft (&impl->instance, static_cast<int> (parameters.blockSize),
                                              static_cast<int> (parameters.zeroPadFactor), loadedWindowType)
            : vectorLibUnsupported;
    BRX_PREPARE_CHECK (fftCreateInstanceError == 0);

    // The instance has checked that blockSize x zeroPadFactor fits, so its length is the product.
    impl->frameBuffer.resize (static_cast<std::size_t> (impl->instance->getFftSize()));

    // The scale is folded into the window values before setWindow, so forward needs no separate
    // normalisation step.
    brelix::Vector<float> window (parameters.blockSize);
    parameters.analysisWindow (window);
    impl->windowScale = getWindowScale (parameters, window);
    brelix::multiply (window, impl->windowScale);
    impl->instance->setWindow (window.getData());

    return impl;
}

Fft::Fft() = default;
Fft::~Fft() = default;
Fft::Fft (Fft&&) noexcept = default;
Fft& Fft::operator= (Fft&&) noexcept = default;

void Fft::prepare (const Parameters& parameters)
{
    // Impl::create runs before the assignment, so if it throws, the previously prepared state is
    // kept.
    pimpl = Impl::create (parameters);
}

void Fft::reset()
{
    pimpl.reset();
}

std::size_t Fft::getNumFftBins() const noexcept
{
    if (pimpl == nullptr)
        return 0;

    const auto n = static_cast<std::size_t> (pimpl->instance->getFftSize());
    // A real transform of n samples has n / 2 + 1 distinct bins when n is even and (n + 1) / 2
    // when n is odd: n = 64 gives 33, n = 63 gives 32.
    return n % 2 == 0 ? n / 2 + 1 : (n + 1) / 2;
}

void Fft::forward (brelix::AudioBlockView<const float> inputSamples,
                   brelix::ComplexAudioBlockView<float> outputSpectrum)
{
    BRX_PROCESS_CHECK (pimpl != nullptr);

    const auto blockSize = pimpl->blockSize;
    BRX_PROCESS_CHECK (inputSamples.getNumChannels() == outputSpectrum.getNumChannels());
    BRX_PROCESS_CHECK (inputSamples.getNumSamples() == blockSize);
    BRX_PROCESS_CHECK (outputSpectrum.getNumBins() == getNumFftBins());

    auto& instance = *pimpl->instance;
    for (std::size_t c = 0; c < inputSamples.getNumChannels(); ++c)
        instance.forwardToBins (outputSpectrum.getChannel (c).getData(), inputSamples.getChannelPointer (c));
}

void Fft::inverse (brelix::ComplexAudioBlockView<const float> inputSpectrum,
                   brelix::AudioBlockView<float> outputSamples)
{
    BRX_PROCESS_CHECK (pimpl != nullptr);

    const auto blockSize = pimpl->blockSize;
    BRX_PROCESS_CHECK (inputSpectrum.getNumChannels() == outputSamples.getNumChannels());
    BRX_PROCESS_CHECK (inputSpectrum.getNumBins() == getNumFftBins());
    BRX_PROCESS_CHECK (outputSamples.getNumSamples() == blockSize);

    auto& instance = *pimpl->instance;
    const int n = instance.getFftSize();
    float* frame = pimpl->frameBuffer.getData();
    // Undoes the window scale and the 1 / n of the inverse transform in one factor: windowScale
    // 0.0625 and n = 64 give 16 / 64 = 0.25.
    const float scale = (1.0f / pimpl->windowScale) * (1.0f / static_cast<float> (n));

    // The one frame buffer is passed to every channel's call in turn as working space.
    for (std::size_t c = 0; c < inputSpectrum.getNumChannels(); ++c)
        instance.inverseFromBins (outputSamples.getChannelPointer (c), inputSpectrum.getChannel (c).getData(),
                                  scale, frame);
}
