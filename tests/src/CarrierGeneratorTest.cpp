/*
 * Tests CarrierGenerator's three entry points: the static fillWhiteNoise, the static copyChannels,
 * and render, which takes a source choice (noise, sidechain or std::nullopt for off), a sidechain
 * view and the carrier block to write. Ramp blocks give every sample a value unique to its channel
 * and index, so expectChannelEquals can tell which source channel and range a copy came from.
 * Where a test must tell written samples from untouched ones, the blocks are first filled with
 * 0.25.
 */
#include "CarrierGenerator.h"

#include <Algorithms/AudioBlock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// 4096 samples per test block; Ramp divides by it, so the fractional part stays in [0, 1) and
// never reaches the next channel's integer.
constexpr std::size_t blockLength = 4096;

/** A block whose every sample of channel c is c + 1 + s / blockLength, so any copy shows its origin. */
struct Ramp : brelix::AudioBlock<float>
{
    // Example: channel 1, sample 2048 holds 2 + 2048 / 4096 = 2.5.
    explicit Ramp (std::size_t numChannels) : brelix::AudioBlock<float> (numChannels, blockLength)
    {
        for (std::size_t c = 0; c < numChannels; ++c)
            for (std::size_t s = 0; s < blockLength; ++s)
                getChannel (c)[s] = static_cast<float> (c + 1) + static_cast<float> (s) / blockLength;
    }
};

// An ASSERT in a void helper returns only from the helper; the lengths are checked first so the
// loop never reads past the shorter block.
void expectChannelEquals (brelix::AudioBlockView<const float> block, std::size_t channel,
                          brelix::AudioBlockView<const float> expected, std::size_t expectedChannel)
{
    ASSERT_EQ (block.getNumSamples(), expected.getNumSamples());
    for (std::size_t s = 0; s < block.getNumSamples(); ++s)
        ASSERT_EQ (block.getChannel (channel)[s], expected.getChannel (expectedChannel)[s]) << "sample " << s;
}

void expectEverySampleIs (brelix::AudioBlockView<const float> block, float value)
{
    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
        for (const auto x : block.getChannel (c))
            ASSERT_EQ (x, value) << "channel " << c;
}

// Writes one marker value over every channel of a view, so later checks can tell samples that were
// left alone from samples that were written.
void fill (brelix::AudioBlockView<float> block, float value)
{
    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
        std::fill (block.getChannel (c).begin(), block.getChannel (c).end(), value);
}
} // namespace

TEST (CarrierGeneratorTest, NoiseStaysInHalfOpenRangeAndIsSharedByAllChannels)
{
    // 65536 stereo samples, enough that uniform noise comes within 0.01 of both ends and its RMS
    // estimate lands inside the 0.005 tolerance.
    brelix::AudioBlock<float> carrier (2, 1 << 16);
    CarrierGenerator::fillWhiteNoise (carrier);

    // Both extremes start on the wrong side of the range, so the first sample replaces each of
    // them.
    auto lowest = 1.0f;
    auto highest = -1.0f;
    // Summed in double so that 65536 small terms add up without float rounding.
    auto sumOfSquares = 0.0;

    for (std::size_t s = 0; s < carrier.getNumSamples(); ++s)
    {
        const auto x = carrier.getChannel (0)[s];
        // Every channel carries the same noise, sample for sample.
        ASSERT_EQ (carrier.getChannel (1)[s], x);
        lowest = std::min (lowest, x);
        highest = std::max (highest, x);
        sumOfSquares += x * x;
    }

    EXPECT_GE (lowest, -0.5f);
    EXPECT_LT (highest, 0.5f);
    // Uniform noise over the whole range: close to both ends, RMS near 1 / sqrt (12).
    EXPECT_LT (lowest, -0.49f);
    EXPECT_GT (highest, 0.49f);
    // The tolerance of 0.005 on 0.2887 is about 1.7 percent.
    EXPECT_NEAR (std::sqrt (sumOfSquares / static_cast<double> (carrier.getNumSamples())), 0.2887, 0.005);
}

TEST (CarrierGeneratorTest, EveryBlockGetsFreshNoise)
{
    brelix::AudioBlock<float> first (1, blockLength);
    brelix::AudioBlock<float> second (1, blockLength);
    // Two separate calls; equal output would mean the noise restarts from the same state at each
    // call.
    CarrierGenerator::fillWhiteNoise (first);
    CarrierGenerator::fillWhiteNoise (second);

    const auto firstChannel = first.getChannel (0);
    EXPECT_FALSE (std::equal (firstChannel.begin(), firstChannel.end(), second.getChannel (0).begin()));
}

TEST (CarrierGeneratorTest, SidechainFeedsBothCarrierChannels)
{
    struct Case
    {
        std::size_t sidechainChannels;
        // Index of the sidechain channel that carrier channel 1 must match; in every case carrier
        // channel 0 matches sidechain channel 0.
        std::size_t sourceOfSecondCarrierChannel;
    };

    // A mono sidechain feeds both channels; channels beyond the second are ignored.
    for (const auto& [sidechainChannels, sourceOfSecond] : { Case{ 1, 0 }, Case{ 2, 1 }, Case{ 3, 1 } })
    {
        const Ramp sidechain (sidechainChannels);
        brelix::AudioBlock<float> carrier (2, blockLength);
        // A fresh generator for each case, so nothing carries over between sidechain widths.
        CarrierGenerator().render (CarrierGenerator::sidechain, sidechain, carrier);

        SCOPED_TRACE (sidechainChannels);
        expectChannelEquals (carrier, 0, sidechain, 0);
        expectChannelEquals (carrier, 1, sidechain, sourceOfSecond);
    }
}

TEST (CarrierGeneratorTest, MissingSidechainGivesSilentCarrier)
{
    brelix::AudioBlock<float> carrier (2, blockLength);
    fill (carrier, 0.25f);
    // {} gives a view with no channels; the 0.25 fill shows that render clears the carrier instead
    // of leaving stale samples.
    CarrierGenerator().render (CarrierGenerator::sidechain, {}, carrier);
    expectEverySampleIs (carrier, 0.0f);
}

TEST (CarrierGeneratorTest, CarrierOffLeavesChannelsAsTheyWere)
{
    const Ramp sidechain (2);
    brelix::AudioBlock<float> carrier (2, blockLength);
    fill (carrier, 0.25f);
    // std::nullopt means no carrier: render must not write, so the 0.25 fill survives.
    CarrierGenerator().render (std::nullopt, sidechain, carrier);
    expectEverySampleIs (carrier, 0.25f);
}

TEST (CarrierGeneratorTest, NoiseSourceIgnoresSidechain)
{
    const Ramp sidechain (2);
    brelix::AudioBlock<float> carrier (2, blockLength);
    CarrierGenerator().render (CarrierGenerator::noise, sidechain, carrier);

    // The ramp's samples are all 1 or more; noise stays within [-0.5, 0.5).
    for (std::size_t c = 0; c < 2; ++c)
        for (const auto x : carrier.getChannel (c))
        {
            ASSERT_GE (x, -0.5f);
            ASSERT_LT (x, 0.5f);
        }
}

TEST (CarrierGeneratorTest, CopyIntoMonoDestinationTakesFirstChannelOnly)
{
    const Ramp source (2);
    Ramp destination (3);
    const Ramp untouched (3);

    // getSubsetChannelBlock (0, 1) is a one-channel view of destination channel 0, so only source
    // channel 0 fits; channels 1 and 2 are compared with a fresh Ramp to prove they kept their
    // values.
    CarrierGenerator::copyChannels (destination.getSubsetChannelBlock (0, 1), source);
    expectChannelEquals (destination, 0, source, 0);
    expectChannelEquals (destination, 1, untouched, 1);
    expectChannelEquals (destination, 2, untouched, 2);
}

TEST (CarrierGeneratorTest, CopyOfAnOffsetViewReadsAndWritesOnlyThatRange)
{
    const Ramp source (2);
    brelix::AudioBlock<float> destination (2, blockLength);
    fill (destination, 0.0f);

    // Destination samples 100 to 149 get source samples 200 to 249 of each channel.
    CarrierGenerator::copyChannels (destination.getSubBlock (100, 50),
                                    source.getView().getSubBlock (200, 50));

    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t s = 0; s < blockLength; ++s)
        {
            // Example: channel 1 at s = 120 expects source sample 220, that is 2 + 220 / 4096;
            // every s outside [100, 150) must stay 0.
            const auto expected = s >= 100 && s < 150 ? source.getChannel (c)[s + 100] : 0.0f;
            ASSERT_EQ (destination.getChannel (c)[s], expected) << "channel " << c << " sample " << s;
        }
}
