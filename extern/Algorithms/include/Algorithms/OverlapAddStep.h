#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/ConditionCheck.h>
#include <Algorithms/OverlapAddPrepareParameters.h>
#include <Algorithms/VectorOps.h>

#include <cstddef>

/** Windows processed frames with the synthesis window and overlap-adds them into output hops.
    Alongside the signal it overlap-adds the analysis x synthesis window products and divides by
    them, so the output is exactly normalised from the first hop on, before frames fully overlap. */
class OverlapAddStep
{
public:
    using PrepareParameters = OverlapAddPrepareParameters;

    void prepare (const PrepareParameters& prepareParameters)
    {
        BRX_PREPARE_CHECK_OVERLAP_ADD_SIZES (prepareParameters);
        BRX_PREPARE_CHECK (prepareParameters.analysisWindow != nullptr);

        blockSize = prepareParameters.blockSize;
        hopSize = prepareParameters.hopSize;
        numChannels = prepareParameters.numChannels;

        accumulator.resize (numChannels, blockSize);
        normalisation.resize (blockSize);
        windowProduct.resize (blockSize);
        synthesis.resize (blockSize);

        accumulator.clear();
        brelix::clear (normalisation);

        prepareParameters.analysisWindow (windowProduct);
        const auto synthesisWindow = prepareParameters.synthesisWindow != nullptr
                                         ? prepareParameters.synthesisWindow
                                         : prepareParameters.analysisWindow;
        synthesisWindow (synthesis);
        brelix::multiply (windowProduct, synthesis);
    }

    void process (brelix::AudioBlockView<const float> inputBlock, brelix::AudioBlockView<float> outputHop)
    {
        BRX_PROCESS_CHECK (inputBlock.hasDimensions (numChannels, blockSize));
        BRX_PROCESS_CHECK (outputHop.hasDimensions (numChannels, hopSize));
        // After reset the sizes stay but the blocks are gone; refuse rather than write past them.
        BRX_PROCESS_CHECK (accumulator.hasDimensions (numChannels, blockSize));

        brelix::add (normalisation, windowProduct);
        const auto finishedNormalisation = normalisation.getSubView (0, hopSize);

        for (std::size_t c = 0; c < numChannels; ++c)
        {
            const auto sum = accumulator.getChannel (c);
            brelix::multiplyAdd (sum, inputBlock.getChannel (c), synthesis);

            const auto out = outputHop.getChannel (c);
            brelix::copy (out, sum.getSubView (0, hopSize));
            brelix::divide (out, finishedNormalisation);
            brelix::shiftLeft (sum, hopSize);
        }

        brelix::shiftLeft (normalisation, hopSize);
    }

    /** Frees the accumulator and keeps sizes and windows: prepare again before the next process. */
    void reset() { accumulator.resize (0, 0); }

    std::size_t getBlockSize() const noexcept { return blockSize; }
    std::size_t getHopSize() const noexcept { return hopSize; }
    std::size_t getNumChannels() const noexcept { return numChannels; }

private:
    std::size_t blockSize = 0;
    std::size_t hopSize = 0;
    std::size_t numChannels = 0;
    brelix::AudioBlock<float> accumulator;
    brelix::Vector<float> normalisation; ///< overlap-added window products, aligned with accumulator
    brelix::Vector<float> windowProduct; ///< analysis x synthesis
    brelix::Vector<float> synthesis;
};
