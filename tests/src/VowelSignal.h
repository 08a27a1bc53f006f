#pragma once

// A test signal shared by the engine tests and benchmarks; free of any test framework.

#include <cmath>
#include <vector>

namespace engine_test
{
struct Formant
{
    float frequency;
    float bandwidth;
};

/** A vowel-like sound: a pulse train at f0 through parallel two-pole resonators. */
inline std::vector<float> makeVowel (double sampleRate, std::size_t numSamples, double f0,
                                     const std::vector<Formant>& formants)
{
    std::vector<float> out (numSamples, 0.0f);
    const auto period = sampleRate / f0;

    for (const auto& formant : formants)
    {
        const double r = std::exp (-M_PI * formant.bandwidth / sampleRate);
        const double a1 = 2.0 * r * std::cos (2.0 * M_PI * formant.frequency / sampleRate);
        const double a2 = -r * r;
        double y1 = 0.0, y2 = 0.0, nextPulse = 0.0;

        for (std::size_t t = 0; t < numSamples; ++t)
        {
            double x = 0.0;
            if (static_cast<double> (t) >= nextPulse)
            {
                x = 1.0;
                nextPulse += period;
            }
            const double y = x + a1 * y1 + a2 * y2;
            y2 = y1;
            y1 = y;
            out[t] += static_cast<float> (0.05 * y * (1.0 - r));
        }
    }
    return out;
}

} // namespace engine_test
