#include "LevelFollower.h"

#include <algorithm>
#include <cmath>

namespace
{
/** The per-sample coefficient with which a one-pole follower covers 95 % of a step in the given time. */
float calculateCoefficient (double sampleRate, float milliseconds)
{
    // Kept in single precision throughout: the ratio of the remaining distance at the start (100 %)
    // to the one at the end (5 %) then comes out as 19.999996, not 20.
    const float startPercent = 0.0f;
    const float endPercent = 95.0f;
    const float ratio = (1.0f - startPercent / 100.0f) / (1.0f - endPercent / 100.0f);
    const float samples = static_cast<float> (sampleRate) * milliseconds / 1000.0f;
    return 1.0f - std::exp (-std::log (ratio) / samples);
}
} // namespace

void LevelFollower::prepare (int numChannels, double sampleRate, float attackMs, float releaseMs)
{
    const auto channels = static_cast<std::size_t> (std::max (numChannels, 0));
    peaks.assign (channels, 0.0f);
    envelopes.assign (channels, 0.0f);
    attack = calculateCoefficient (sampleRate, attackMs);
    release = 1.0f - calculateCoefficient (sampleRate, releaseMs);
}

void LevelFollower::process (brelix::AudioBlockView<const float> block) noexcept
{
    const auto numChannels = std::min (block.getNumChannels(), envelopes.size());

    for (std::size_t c = 0; c < numChannels; ++c)
    {
        auto envelope = envelopes[c];
        auto peak = 0.0f;

        for (const auto sample : block.getChannel (c))
        {
            const auto x = std::isfinite (sample) ? std::abs (sample) : 0.0f;

            if (x > envelope)
                envelope = (1.0f - attack) * envelope + attack * x;
            else
                envelope = std::max (x, envelope * release);

            peak = std::max (peak, envelope);
        }

        envelopes[c] = envelope;
        peaks[c] = peak;
    }

    // A channel the block does not carry had no level in it.
    std::fill (peaks.begin() + static_cast<std::ptrdiff_t> (numChannels), peaks.end(), 0.0f);
}

float LevelFollower::getMaxLevel() const noexcept
{
    return peaks.empty() ? 0.0f : *std::max_element (peaks.begin(), peaks.end());
}
