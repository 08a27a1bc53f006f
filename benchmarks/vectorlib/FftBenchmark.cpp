// One forward + inverse pair per iteration, the way the engine runs a frame: through the FFT class
// of each level, and as a raw FFTW r2c + c2r pair. Against the raw pair planned with FFTW_ESTIMATE
// (the plans the adaptor makes, for reproducible output) the ratio is the adaptor's own cost
// (frame copy, packing); against FFTW_MEASURE it also includes what the deterministic plans give up.
#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/VectorFunctionTable.h>

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <random>
#include <vector>

namespace
{
std::vector<float> makeNoise (int n)
{
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (static_cast<std::size_t> (n));
    for (auto& v : x)
        v = dist (rng);
    return x;
}

void cbrxfFftPair (benchmark::State& state)
{
    const auto level = static_cast<int> (state.range (0));
    const auto n = static_cast<int> (state.range (1));

    initVectorFunctions (-2);
    initVectorFunctions (level);

    if (getVectorFunctionLevel() != level)
    {
        state.SkipWithError ("level not supported on this processor");
        initVectorFunctions (-2);
        return;
    }

    CbrxfFFT_If* fft = nullptr;
    if (VectorFunctionTable::createFft (&fft, n, 1, 0) != vectorLibOk)
    {
        state.SkipWithError ("createFft failed");
        initVectorFunctions (-2);
        return;
    }

    const auto input = makeNoise (n);
    std::vector<float> spectrum (static_cast<std::size_t> (n)), output (static_cast<std::size_t> (n));

    for (auto _ : state)
    {
        fft->forward (spectrum.data(), input.data());
        fft->inverse (output.data(), spectrum.data());
        benchmark::DoNotOptimize (output.data());
        benchmark::ClobberMemory();
    }

    VectorFunctionTable::destroyFft (&fft);
    initVectorFunctions (-2);
}

void rawFftwPair (benchmark::State& state)
{
    const auto n = static_cast<int> (state.range (0));
    const auto planner = state.range (1) != 0 ? FFTW_MEASURE : FFTW_ESTIMATE;
    float* samples = fftwf_alloc_real (static_cast<std::size_t> (n));
    float* output = fftwf_alloc_real (static_cast<std::size_t> (n));
    fftwf_complex* spectrum = fftwf_alloc_complex (static_cast<std::size_t> (n / 2 + 1));

    // Planning may overwrite the arrays, so the input is written afterwards.
    fftwf_plan forwardPlan = fftwf_plan_dft_r2c_1d (n, samples, spectrum, planner);
    fftwf_plan inversePlan = fftwf_plan_dft_c2r_1d (n, spectrum, output, planner);

    const auto input = makeNoise (n);
    std::copy (input.begin(), input.end(), samples);

    for (auto _ : state)
    {
        fftwf_execute (forwardPlan);
        fftwf_execute (inversePlan);
        benchmark::DoNotOptimize (output);
        benchmark::ClobberMemory();
    }

    fftwf_destroy_plan (forwardPlan);
    fftwf_destroy_plan (inversePlan);
    fftwf_free (spectrum);
    fftwf_free (output);
    fftwf_free (samples);
}
} // namespace

// Levels: 0 generic (our own real FFT), 3 SSE2, 4 SSE3, 5 SSE4, 6 AVX.
BENCHMARK (cbrxfFftPair)->ArgNames ({ "level", "n" })->ArgsProduct ({ { 0, 3, 4, 5, 6 }, { 1024, 2048, 4096 } });
BENCHMARK (rawFftwPair)->ArgNames ({ "n", "measure" })->ArgsProduct ({ { 1024, 2048, 4096 }, { 0, 1 } });
