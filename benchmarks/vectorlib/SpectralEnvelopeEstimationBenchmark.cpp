/*
 * Times SpectralEnvelopeEstimation::process on one fixed 513-bin spectrum, for each mix of tonal
 * or noise input, three resolutions and two vector-function levels. The function table is switched
 * to the requested level before the estimator is built, and set back to the best level at the end
 * so that later benchmarks run at the default. After the loop, counters report the estimator's
 * last iteration count and order, and the level actually installed.
 */
#include <vectorlib/SpectralEnvelopeEstimation.h>
#include <vectorlib/VectorFunctionTable.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int fftSize = 1024;
// DC through Nyquist inclusive: 1024 / 2 + 1 = 513 bins.
constexpr int numBins = fftSize / 2 + 1;
constexpr float sampleRate = 48000.0f;

/** A vowel-like magnitude spectrum with three resonances: a 123 Hz harmonic comb (tonal) or
    exponentially distributed magnitudes (noise) under the same curve. */
std::vector<float> makeMagnitudes (bool tonal)
{
    // A fixed seed gives every run and every benchmark the same noise magnitudes.
    std::mt19937 generator (4);
    std::exponential_distribution<float> randomMagnitude (1.0f);
    std::vector<float> m (numBins);
    // 48000 / 1024 = 46.875 Hz per bin.
    const float binHz = sampleRate / fftSize;

    for (int k = 0; k < numBins; ++k)
    {
        const float hz = static_cast<float> (k) * binHz;
        // The floor keeps bins between and beyond the resonances above zero.
        float envelope = 1e-3f;
        for (const auto [centre, width] :
             { std::pair { 700.0f, 120.0f }, { 1220.0f, 150.0f }, { 2600.0f, 250.0f } })
            envelope += std::exp (-0.5f * std::pow ((hz - centre) / width, 2.0f));

        if (tonal)
        {
            const float harmonic = hz / 123.0f;
            // This is the distance in bins to the nearest multiple of 123 Hz. For bin 3 (140.625
            // Hz) the harmonic is 1.143, 0.143 * 123 = 17.6 Hz and 17.6 / 46.875 = 0.38 bins, so
            // the bin gets the full envelope.
            const float distance = std::abs (harmonic - std::round (harmonic)) * 123.0f / binHz;
            m[static_cast<std::size_t> (k)] = envelope * (distance < 0.5f ? 1.0f : 0.01f);
        }
        else
        {
            m[static_cast<std::size_t> (k)] = envelope * randomMagnitude (generator);
        }
    }
    return m;
}

// Level argument: 0 times the plain scalar code, -2 whatever this machine's CPU selects best.
void BM_TrueEnvelope (benchmark::State& state)
{
    // range (2) is the level argument, and it must be installed before the estimator is built.
    initVectorFunctions (static_cast<int> (state.range (2)));
    {
        // The estimator lives in this inner scope, so it is destroyed before the table is reset
        // below.
        SpectralEnvelopeEstimation estimator;
        estimator.init (fftSize, sampleRate);
        estimator.setResolution (static_cast<float> (state.range (1)));

        const auto magnitudes = makeMagnitudes (state.range (0) != 0);
        std::vector<float> envelope (numBins);

        for (auto _ : state)
        {
            estimator.process (magnitudes.data(), envelope.data());
            benchmark::DoNotOptimize (envelope.data());
        }

        // These values come from the last process call of the timed loop.
        state.counters["iterations"] = estimator.getLastIterationCount();
        state.counters["order"] = estimator.getOrder();
        state.counters["level"] = getVectorFunctionLevel();
    }
    // Restores the best level for whatever runs next.
    initVectorFunctions (-2);
}

BENCHMARK (BM_TrueEnvelope)
    ->ArgNames ({ "tonal", "resolution", "level" })
    ->ArgsProduct ({ { 0, 1 }, { 160, 280, 1200 }, { -2, 0 } })
    ->Unit (benchmark::kMicrosecond);
} // namespace
