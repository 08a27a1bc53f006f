#pragma once

#include <Algorithms/AudioBlock.h>

#include <vector>

/** Follows the level of a multichannel signal with a one-pole attack and an exponential release, for
    the sidechain meter. process() runs on the audio thread and allocates nothing; prepare() sizes the
    per-channel state.
*/
class LevelFollower
{
public:
    /** Resets every envelope to 0. attackMs and releaseMs are the times in which the envelope covers
        95 % of a step up or down. */
    void prepare (int numChannels, double sampleRate, float attackMs, float releaseMs);

    /** Follows at most as many channels as were prepared; further channels of the block are ignored, and
        prepared channels the block lacks report no level. Non-finite samples count as silence, so one
        bad sample cannot freeze the meter. */
    void process (brelix::AudioBlockView<const float> block) noexcept;

    /** The largest envelope value any channel reached in the last block; 0 without channels. */
    float getMaxLevel() const noexcept;

private:
    std::vector<float> peaks;
    std::vector<float> envelopes;
    float attack = 0.0f;
    float release = 1.0f;
};
