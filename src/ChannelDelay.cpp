/*
 * Keeps a circular buffer for each channel whose length is the delay. Each incoming sample is
 * swapped with the oldest stored one, so the output lags the input by exactly that many samples.
 */
#include "ChannelDelay.h"

#include <algorithm>
#include <utility>

void ChannelDelay::prepare (std::size_t numChannels, std::size_t delaySamples)
{
    // A zero delay prepares no channels, so process returns before it would divide by a zero
    // length.
    memory.resize (delaySamples == 0 ? 0 : numChannels, delaySamples);
    memory.clear();
    position = 0;
}

void ChannelDelay::release()
{
    prepare (0, 0);
}

void ChannelDelay::process (brelix::AudioBlockView<float> block) noexcept
{
    const auto numChannels = std::min (block.getNumChannels(), memory.getNumChannels());
    const auto length = memory.getNumSamples();

    if (numChannels == 0)
        return;

    const auto numSamples = block.getNumSamples();

    for (std::size_t c = 0; c < numChannels; ++c)
    {
        const auto samples = block.getChannel (c);
        const auto delayed = memory.getChannel (c);
        auto p = position;

        // The memory holds the last `length` inputs, oldest at p: swap each out for the new sample.
        for (std::size_t s = 0; s < numSamples; ++s)
        {
            std::swap (samples[s], delayed[p]);
            p = p + 1 == length ? 0 : p + 1;
        }
    }

    // Every channel advanced by the same count, so the shared position moves only once; length 4,
    // position 3 and 6 samples give 1.
    position = (position + numSamples) % length;
}
