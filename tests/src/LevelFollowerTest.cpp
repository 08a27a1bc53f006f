/*
 * Tests LevelFollower: prepare gives it a channel count, a sample rate and attack and release
 * times in milliseconds, process runs a block through a per-channel envelope, and getMaxLevel
 * reports the largest envelope value of the last block over the prepared channels. feed builds a
 * ConstantBlock, processes it and returns that level, so each check reads the level right after
 * one block.
 */
#include "LevelFollower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// At 48 kHz these are 480 and 7200 samples.
constexpr float attackMs = 10.0f;
constexpr float releaseMs = 150.0f;

/** A block holding one constant per channel. */
struct ConstantBlock : brelix::AudioBlock<float>
{
    ConstantBlock (std::vector<float> channelValues, std::size_t numSamples)
        : brelix::AudioBlock<float> (channelValues.size(), numSamples)
    {
        for (std::size_t c = 0; c < channelValues.size(); ++c)
            std::fill (getChannel (c).begin(), getChannel (c).end(), channelValues[c]);
    }
};

float feed (LevelFollower& follower, std::vector<float> channelValues, std::size_t numSamples)
{
    follower.process (ConstantBlock (std::move (channelValues), numSamples));
    return follower.getMaxLevel();
}

class LevelFollowerTimingTest : public testing::TestWithParam<double>
{
};
} // namespace

TEST_P (LevelFollowerTimingTest, RisesTo95PercentInAttackTimeThenApproachesFullLevel)
{
    const auto sampleRate = GetParam();
    const auto attackSamples = static_cast<std::size_t> (std::lround (sampleRate * attackMs / 1000.0));

    LevelFollower follower;
    follower.prepare (1, sampleRate, attackMs, releaseMs);

    EXPECT_NEAR (feed (follower, { 1.0f }, attackSamples), 0.95f, 1.0e-3f);

    // One second, many attack times long, brings the envelope above 0.999 without letting it pass
    // the input's 1.0.
    const auto afterOneSecond = feed (follower, { 1.0f }, static_cast<std::size_t> (sampleRate));
    EXPECT_GT (afterOneSecond, 0.999f);
    EXPECT_LE (afterOneSecond, 1.0f);
}

TEST_P (LevelFollowerTimingTest, FallsTo5PercentInReleaseTimeAndPublishesEachBlocksPeak)
{
    const auto sampleRate = GetParam();
    const auto releaseSamples = static_cast<std::size_t> (std::lround (sampleRate * releaseMs / 1000.0));

    LevelFollower follower;
    follower.prepare (1, sampleRate, attackMs, releaseMs);
    // A second at full level first, so the release starts from close to 1.
    feed (follower, { 1.0f }, static_cast<std::size_t> (sampleRate));

    // The level of a block is its largest envelope value: here the one right after the drop.
    EXPECT_GT (feed (follower, { 0.0f }, releaseSamples - 1), 0.99f);
    // This single sample is the releaseSamples-th after the drop, so its level is the envelope
    // exactly one release time after the drop.
    EXPECT_NEAR (feed (follower, { 0.0f }, 1), 0.05f, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (SampleRates, LevelFollowerTimingTest, testing::Values (44100.0, 48000.0, 96000.0));

TEST (LevelFollowerTest, LevelIsTheLoudestChannelAndPrepareStartsAgainFromSilence)
{
    LevelFollower follower;
    EXPECT_EQ (follower.getMaxLevel(), 0.0f);

    follower.prepare (2, 48000.0, attackMs, releaseMs);
    // The second channel's -0.6 sets the level: the envelope follows magnitude, and the louder
    // channel wins.
    EXPECT_NEAR (feed (follower, { 0.2f, -0.6f }, 48000), 0.6f, 1.0e-4f);

    follower.prepare (2, 48000.0, attackMs, releaseMs);
    EXPECT_EQ (follower.getMaxLevel(), 0.0f);
    // A second prepare clears the envelope back to 0.
    EXPECT_EQ (feed (follower, { 0.0f, 0.0f }, 64), 0.0f);
}

TEST (LevelFollowerTest, FollowsOnlyThePreparedChannels)
{
    LevelFollower unprepared;
    EXPECT_EQ (feed (unprepared, { 1.0f, 1.0f }, 512), 0.0f);

    // A sidechain that the host enabled without preparing again.
    LevelFollower noChannels;
    noChannels.prepare (0, 48000.0, attackMs, releaseMs);
    EXPECT_EQ (feed (noChannels, { 1.0f, 1.0f, 1.0f }, 512), 0.0f);

    LevelFollower mono;
    mono.prepare (1, 48000.0, attackMs, releaseMs);
    // Only channel 0 is followed; the 1.0 on channel 1 is ignored.
    EXPECT_NEAR (feed (mono, { 0.25f, 1.0f }, 48000), 0.25f, 1.0e-4f);
}

TEST (LevelFollowerTest, PreparedChannelMissingFromTheBlockReportsNoLevel)
{
    LevelFollower follower;
    follower.prepare (2, 48000.0, attackMs, releaseMs);
    // 4800 samples at 48 kHz are 100 ms, ten attack times.
    EXPECT_GT (feed (follower, { 0.0f, 1.0f }, 4800), 0.9f);

    // Channel 1 was near 1 but is absent from this block: the level drops to 0 instead of
    // reporting the stale value.
    EXPECT_EQ (feed (follower, { 0.0f }, 64), 0.0f);
    // A block with no channels and no samples.
    EXPECT_EQ (feed (follower, {}, 0), 0.0f);
}

TEST (LevelFollowerTest, NonFiniteSamplesDoNotFreezeTheLevel)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity() })
    {
        LevelFollower follower;
        follower.prepare (1, 48000.0, attackMs, releaseMs);
        // One second at 0.5, so the envelope sits at 0.5 before the bad samples arrive.
        feed (follower, { 0.5f }, 48000);

        // Taken as silence: the envelope decays from 0.5 and then tracks the next real signal.
        const auto level = feed (follower, { bad }, 64);
        EXPECT_TRUE (std::isfinite (level)) << bad;
        EXPECT_LE (level, 0.5f) << bad;

        feed (follower, { 0.1f }, 48000);
        // After a second of 0.1 the envelope must be back at 0.1, not stuck at an earlier value.
        EXPECT_NEAR (feed (follower, { 0.1f }, 64), 0.1f, 1.0e-3f) << bad;
    }
}
