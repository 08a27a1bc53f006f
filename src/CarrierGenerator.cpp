/*
 * Fills the carrier channels for one block. render chooses between a copy of the sidechain and
 * white noise, and leaves the carrier untouched when no source is given. Neither helper keeps
 * anything between calls, so both are static and the class holds no state.
 */
#include "CarrierGenerator.h"

#include <Algorithms/VectorOps.h>
#include <juce_core/juce_core.h>

#include <algorithm>

void CarrierGenerator::render (std::optional<int> carrierSource,
                               brelix::AudioBlockView<const float> sidechainInput,
                               brelix::AudioBlockView<float> carrier) const noexcept
{
    if (! carrierSource.has_value())
        return;

    if (*carrierSource == sidechain)
        copyChannels (carrier, sidechainInput);
    else
        fillWhiteNoise (carrier);
}

void CarrierGenerator::fillWhiteNoise (brelix::AudioBlockView<float> block) noexcept
{
    if (block.getNumChannels() == 0)
        return;

    // Default construction seeds from the clock, so every block gets a different sequence.
    juce::Random random;

    // nextFloat() can round up to 1.0, which would give +0.5; the clamp keeps the noise below it.
    constexpr float belowOne = 0.9999999f;

    // Channel 0 is filled first and then copied to the others, so every channel carries the same
    // noise rather than its own sequence; a stereo carrier, for example, gets identical noise on
    // both sides.
    for (auto& sample : block.getChannel (0))
        sample = std::min (random.nextFloat(), belowOne) - 0.5f;

    for (std::size_t c = 1; c < block.getNumChannels(); ++c)
        brelix::copy (block.getChannel (c), block.getChannel (0));
}

void CarrierGenerator::copyChannels (brelix::AudioBlockView<float> destination,
                                     brelix::AudioBlockView<const float> source) noexcept
{
    if (destination.getNumChannels() == 0)
        return;

    if (source.getNumChannels() == 0)
    {
        destination.clear();
        return;
    }

    jassert (destination.getNumSamples() == source.getNumSamples());
    // Both blocks are cut to the shorter length, so a release build, which has no assertion, still
    // never reads or writes past either block.
    const auto numSamples = std::min (destination.getNumSamples(), source.getNumSamples());
    const auto toDestination = destination.getSubBlock (0, numSamples);
    const auto fromSource = source.getSubBlock (0, numSamples);

    brelix::copy (toDestination.getChannel (0), fromSource.getChannel (0));

    if (toDestination.getNumChannels() >= 2)
        brelix::copy (toDestination.getChannel (1),
                      fromSource.getChannel (fromSource.getNumChannels() >= 2 ? 1 : 0));
}
