#include "VeskarShifter.h"

#include "ThreadCpuTime.h"

#include "src/VowelSignal.h"

#include <vectorlib/VectorFunctionTable.h>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using benchmark_support::threadCpuNanoseconds;

constexpr double sampleRate = 48000.0;
constexpr std::size_t blockSize = 512;
constexpr std::size_t numSamples = 10 * 48000;
constexpr std::size_t numChannels = VeskarShifter::numMainChannels + VeskarShifter::numSideChannels;
constexpr std::size_t hopSize = 256; // a quarter of the 1024-point FFT used at 48 kHz

/** One raw 1024-point real FFTW transform planned with FFTW_MEASURE: the floor against which the
    engine's cost is judged. Timed in batches between the engine's runs, so that both see the same
    load on the machine. */
class RawFft
{
public:
    RawFft()
    {
        in = fftwf_alloc_real (n);
        out = fftwf_alloc_complex (n / 2 + 1);
        plan = fftwf_plan_dft_r2c_1d (n, in, out, FFTW_MEASURE);

        std::mt19937 generator (1);
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        for (int i = 0; i < n; ++i)
            in[i] = noise (generator);
    }

    ~RawFft()
    {
        fftwf_destroy_plan (plan);
        fftwf_free (out);
        fftwf_free (in);
    }

    /** Nanoseconds per transform over one batch. */
    double timeBatch()
    {
        constexpr int repetitions = 4000;
        const auto start = threadCpuNanoseconds();
        for (int r = 0; r < repetitions; ++r)
        {
            fftwf_execute (plan);
            benchmark::DoNotOptimize (out);
        }
        return (threadCpuNanoseconds() - start) / repetitions;
    }

private:
    static constexpr int n = 1024;
    float* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
};

/** Main pair: a vowel-like pulse train through three resonators; carrier pair: white noise. */
std::vector<std::vector<float>> makeInput()
{
    std::vector<std::vector<float>> channels (numChannels, std::vector<float> (numSamples));
    channels[0] = engine_test::makeVowel (sampleRate, numSamples, 123.0,
                                          { { 700.0f, 90.0f }, { 1220.0f, 110.0f }, { 2600.0f, 160.0f } });
    channels[1] = channels[0];

    std::mt19937 generator (2);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (std::size_t c = 2; c < numChannels; ++c)
        for (auto& x : channels[c])
            x = noise (generator);
    return channels;
}

/** Arguments: carrier on (0/1), resolution in Hz, level (0 generic, -2 best). */
void BM_VeskarShifterProcess (benchmark::State& state)
{
    static RawFft rawFft;
    static const auto input = makeInput();

    const int level = static_cast<int> (state.range (2));
    initVectorFunctions (level);

    {
        std::vector<std::vector<float>> output (numChannels, std::vector<float> (numSamples));
        std::vector<const float*> in (numChannels);
        std::vector<float*> out (numChannels);
        for (std::size_t c = 0; c < numChannels; ++c)
        {
            in[c] = input[c].data();
            out[c] = output[c].data();
        }

        VeskarShifter shifter;
        VeskarShifter::Parameters parameters;
        parameters.carrierEnabled = state.range (0) != 0;
        parameters.resolution = static_cast<float> (state.range (1));
        parameters.lowBandShift = 3.0f;
        parameters.highBandShift = -2.0f;
        shifter.setParameters (parameters);
        shifter.prepare (sampleRate, blockSize);

        const auto iterationsBefore = shifter.getEnvelopeIterationCount();
        std::size_t numRuns = 0;
        double fastestRun = 1e30, fftNanoseconds = 1e30;
        for (auto _ : state)
        {
            state.PauseTiming();
            fftNanoseconds = std::min (fftNanoseconds, rawFft.timeBatch());
            state.ResumeTiming();

            const auto start = threadCpuNanoseconds();
            for (std::size_t t = 0; t + blockSize <= numSamples; t += blockSize)
                shifter.process ({ in.data(), numChannels, blockSize, t },
                                 { out.data(), numChannels, blockSize, t });
            benchmark::ClobberMemory();
            fastestRun = std::min (fastestRun, threadCpuNanoseconds() - start);
            ++numRuns;
        }

        // Per hop; the fastest run is set against the floor from the fastest FFT batch.
        constexpr double hopsPerRun = numSamples / hopSize;
        const auto hops = hopsPerRun * static_cast<double> (numRuns);
        const auto iterationsPerHop =
            static_cast<double> (shifter.getEnvelopeIterationCount() - iterationsBefore) / hops;
        // The FFT-only floor per hop: 4 channels in and out, two transforms per smoothing iteration.
        const auto floorNsPerHop = (8.0 + 2.0 * iterationsPerHop) * fftNanoseconds;

        state.counters["nsPerHop"] =
            benchmark::Counter (hops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["bestNsPerHop"] = fastestRun / hopsPerRun;
        state.counters["iterationsPerHop"] = iterationsPerHop;
        state.counters["fftNs"] = fftNanoseconds;
        state.counters["floorNsPerHop"] = floorNsPerHop;
        state.counters["floorRatio"] = fastestRun / hopsPerRun / floorNsPerHop;
        state.counters["level"] = getVectorFunctionLevel();
    }

    initVectorFunctions (-2);
}

BENCHMARK (BM_VeskarShifterProcess)
    ->ArgNames ({ "carrier", "resolution", "level" })
    ->ArgsProduct ({ { 0, 1 }, { 280, 1200 }, { -2, 0 } })
    ->Unit (benchmark::kMillisecond)
    ->MinTime (1.0);
} // namespace
