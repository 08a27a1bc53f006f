#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/ConditionCheck.h>
#include <Algorithms/OverlapAddPrepareParameters.h>
#include <Algorithms/VectorOps.h>

#include <cstddef>

/** Gathers hops into overlapping frames: every hop pushes the oldest hopSize samples out of the
    current frame and appends itself. */
class Hopping
{
public:
    using PrepareParameters = OverlapAddPrepareParameters;

    void prepare (const PrepareParameters& prepareParameters)
    {
        BRX_PREPARE_CHECK_OVERLAP_ADD_SIZES (prepareParameters);

        blockSize = prepareParameters.blockSize;
        hopSize = prepareParameters.hopSize;
        numChannels = prepareParameters.numChannels;
        history.resize (numChannels, blockSize);
        history.clear();
    }

    void process (brelix::AudioBlockView<const float> inputHop, brelix::AudioBlockView<float> outputBlock)
    {
        BRX_PROCESS_CHECK (inputHop.hasDimensions (numChannels, hopSize));
        BRX_PROCESS_CHECK (outputBlock.hasDimensions (numChannels, blockSize));
        // After reset the sizes stay but the history is gone; refuse rather than write past it.
        BRX_PROCESS_CHECK (history.hasDimensions (numChannels, blockSize));

        for (std::size_t c = 0; c < numChannels; ++c)
        {
            const auto frame = history.getChannel (c);
            brelix::shiftLeft (frame, inputHop.getChannel (c));
            brelix::copy (outputBlock.getChannel (c), frame);
        }
    }

    /** Frees the history and keeps the sizes: prepare again before the next process. */
    void reset() { history.resize (0, 0); }

    std::size_t getBlockSize() const noexcept { return blockSize; }
    std::size_t getHopSize() const noexcept { return hopSize; }
    std::size_t getNumChannels() const noexcept { return numChannels; }

private:
    brelix::AudioBlock<float> history; ///< the newest frame
    std::size_t blockSize = 0;
    std::size_t hopSize = 0;
    std::size_t numChannels = 0;
};
