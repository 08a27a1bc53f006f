#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/BlockSize.h>
#include <Algorithms/ConditionCheck.h>
#include <Algorithms/RingBuffer.h>

#include <cstddef>
#include <optional>
#include <utility>

/** The most samples that can stay behind when blocks of exactly a samples are consumed in hops of
    b: the largest (k * a) mod b over all k. The multiples of a modulo b are exactly the multiples
    of gcd (a, b) below b, so that largest value is b - gcd (a, b). A size of 0 leaves nothing. */
inline std::size_t computeMaxRemainder (std::size_t a, std::size_t b) noexcept
{
    if (a == 0 || b == 0)
        return 0;

    auto x = a;
    auto y = b;
    while (y != 0)
        x = std::exchange (y, x % y);

    return b - x;
}

/** Adapts callers' blocks of any allowed length to a wrapped processor that takes and gives one hop
    per call. Input is gathered in a ring until whole hops are waiting; the wrapped processor's hops
    are queued in an output ring that starts with latency samples of silence, so every output block
    can be served from it. */
template <typename Wrapped>
class PushWrapper
{
public:
    struct Parameters
    {
        std::size_t numChannels = 0;
        BlockSize blockSize;
    };

    /** The wrapped processor must already be prepared: its hop sizes the rings. */
    void prepare (const Parameters& params)
    {
        BRX_PREPARE_CHECK (params.numChannels > 0);
        BRX_PREPARE_CHECK (params.blockSize.isMax() || params.blockSize.isExact());

        blockSize = params.blockSize;

        const auto wrappedInputBlockSize = wrapped.getInputBlockSize();
        const auto wrappedOutputBlockSize = wrapped.getOutputBlockSize();
        BRX_PREPARE_CHECK (wrappedInputBlockSize.canBeMergedWith (wrappedOutputBlockSize));

        const auto hop = wrappedInputBlockSize.minimum;
        hopSize = hop;

        // With a fixed block length fewer samples than a hop are enough: the input ring never keeps
        // more than computeMaxRemainder samples back.
        latencySamples = params.blockSize.isExact() ? computeMaxRemainder (*params.blockSize.maximum, hop)
                                                    : hop;

        const auto maximum = *params.blockSize.maximum;
        inputBlockSizeAdapter.initialize (maximum + hop - 1, params.numChannels, 0);
        outputBlockSizeAdapter.initialize (latencySamples + maximum, params.numChannels, latencySamples);
        hopIn.resize (params.numChannels, hop);
        hopOut.resize (params.numChannels, hop);
    }

    void process (brelix::AudioBlockView<const float> inputBlock, brelix::AudioBlockView<float> outputBlock)
    {
        BRX_PROCESS_CHECK (getInputBlockSize().matches (inputBlock.getNumSamples()));
        BRX_PROCESS_CHECK (getOutputBlockSize().matches (outputBlock.getNumSamples()));

        if (! hopSize.has_value())
        {
            wrapped.process (inputBlock, outputBlock);
            return;
        }

        BRX_PROCESS_CHECK (inputBlock.getNumChannels() == inputBlockSizeAdapter.getNumChannels());
        BRX_PROCESS_CHECK (outputBlock.getNumChannels() == inputBlockSizeAdapter.getNumChannels());

        inputBlockSizeAdapter.write (inputBlock);

        // A hop of 0 (a wrapped processor that was never prepared) would never drain the ring.
        const auto hop = *hopSize;
        while (hop > 0 && inputBlockSizeAdapter.getNumSamplesAvailable() >= hop)
        {
            inputBlockSizeAdapter.read (hopIn);
            wrapped.process (hopIn.getView(), hopOut.getView());
            outputBlockSizeAdapter.write (hopOut.getView());
        }

        outputBlockSizeAdapter.read (outputBlock);
    }

    BlockSize getInputBlockSize() const noexcept { return blockSize; }
    BlockSize getOutputBlockSize() const noexcept { return blockSize; }

    /** Delay added by this layer alone, on top of the wrapped processor's own. */
    std::size_t getLatencySamples() const noexcept { return latencySamples; }

    /** Frees the work blocks and empties both rings; the prepared state and the latency stay, but
        only a new prepare makes the wrapper process again. */
    void reset()
    {
        inputBlockSizeAdapter.reset();
        outputBlockSizeAdapter.reset();
        hopIn.resize (0, 0);
        hopOut.resize (0, 0);
        wrapped.reset();
    }

    Wrapped& getWrapped() noexcept { return wrapped; }
    const Wrapped& getWrapped() const noexcept { return wrapped; }

private:
    Wrapped wrapped;
    BlockSize blockSize;
    std::optional<std::size_t> hopSize;
    std::size_t latencySamples = 0;
    RingBuffer inputBlockSizeAdapter;  // caller's blocks -> hops
    RingBuffer outputBlockSizeAdapter; // hops -> caller's blocks, primed with the latency's silence
    brelix::AudioBlock<float> hopIn;
    brelix::AudioBlock<float> hopOut;
};
