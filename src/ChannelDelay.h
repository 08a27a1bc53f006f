#pragma once

#include <Algorithms/AudioBlock.h>

#include <cstddef>

/** Delays a set of channels by a fixed number of samples, in place, so that channels which bypass a
    latent process stay aligned with the ones that go through it. The memory is taken in prepare;
    process allocates nothing. */
class ChannelDelay
{
public:
    /** Sizes the memory for numChannels channels delayed by delaySamples and fills it with silence. */
    void prepare (std::size_t numChannels, std::size_t delaySamples);

    /** Frees the memory; process then leaves every channel as it is. */
    void release();

    /** Delays the block's first channels, as many as were prepared; further channels are left as
        they are. Blocks of any length follow on from each other. */
    void process (brelix::AudioBlockView<float> block) noexcept;

private:
    brelix::AudioBlock<float> memory;
    std::size_t position = 0;
};
