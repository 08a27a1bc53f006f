#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/BlockSize.h>
#include <Algorithms/ConditionCheck.h>
#include <Algorithms/Hopping.h>
#include <Algorithms/OverlapAddPrepareParameters.h>
#include <Algorithms/OverlapAddStep.h>
#include <Algorithms/VectorOps.h>

#include <cstddef>

/** Runs one hop through the overlap-add chain: gather the frame, apply the analysis window, let the
    frame processor turn it into a processed frame, overlap-add that into the output hop. Takes and
    gives exactly one hop per call and delays by blockSize - hopSize.

    The frame processor is called as process (frame, processed) with numChannels x blockSize blocks
    and is prepared by the owner, not here. */
template <typename FrameProcessor>
class OverlapAddWrapper
{
public:
    using PrepareParameters = OverlapAddPrepareParameters;

    void prepare (const PrepareParameters& prepareParameters)
    {
        BRX_PREPARE_CHECK_OVERLAP_ADD_SIZES (prepareParameters);
        BRX_PREPARE_CHECK (prepareParameters.analysisWindow != nullptr);

        hopping.prepare (prepareParameters);
        overlapAdd.prepare (prepareParameters);
        frame.resize (prepareParameters.numChannels, prepareParameters.blockSize);
        processed.resize (prepareParameters.numChannels, prepareParameters.blockSize);
        analysis.resize (prepareParameters.blockSize);
        prepareParameters.analysisWindow (analysis);
    }

    void process (brelix::AudioBlockView<const float> inputHop, brelix::AudioBlockView<float> outputHop)
    {
        hopping.process (inputHop, frame.getView());

        for (std::size_t c = 0; c < frame.getNumChannels(); ++c)
            brelix::multiply (frame.getChannel (c), analysis);

        frameProcessor.process (frame.getView(), processed.getView());
        overlapAdd.process (processed.getView(), outputHop);
    }

    BlockSize getInputBlockSize() const noexcept { return BlockSize::exact (hopping.getHopSize()); }
    BlockSize getOutputBlockSize() const noexcept { return BlockSize::exact (overlapAdd.getHopSize()); }

    std::size_t getLatencySamples() const noexcept { return hopping.getBlockSize() - hopping.getHopSize(); }

    /** Frees the per-frame blocks and keeps sizes and windows, then resets the frame processor:
        prepare again before the next process. */
    void reset()
    {
        hopping.reset();
        overlapAdd.reset();
        frame.resize (0, 0);
        processed.resize (0, 0);
        frameProcessor.reset();
    }

    FrameProcessor& getFrameProcessor() noexcept { return frameProcessor; }
    const FrameProcessor& getFrameProcessor() const noexcept { return frameProcessor; }

private:
    Hopping hopping;
    OverlapAddStep overlapAdd;
    brelix::AudioBlock<float> frame;
    brelix::AudioBlock<float> processed;
    brelix::Vector<float> analysis;
    FrameProcessor frameProcessor;
};
