#include "Processor.h"

#include "ParameterLayout.h"
#include "ThreadCpuTime.h"

#include "src/VowelSignal.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using benchmark_support::threadCpuNanoseconds;

constexpr double sampleRate = 48000.0;
constexpr int numSamples = 10 * 48000;
constexpr int numEngineChannels = VeskarShifter::numMainChannels + VeskarShifter::numSideChannels;
// The editor's renderer takes a frame from each analyser every 66 ms.
constexpr int displayPeriod = static_cast<int> (0.066 * sampleRate);

/** Main pair: a vowel-like pulse train through three resonators; sidechain pair: white noise. */
juce::AudioBuffer<float> makeInput()
{
    juce::AudioBuffer<float> input (numEngineChannels, numSamples);
    const auto vowel = engine_test::makeVowel (
        sampleRate, numSamples, 123.0, { { 700.0f, 90.0f }, { 1220.0f, 110.0f }, { 2600.0f, 160.0f } });
    std::copy (vowel.begin(), vowel.end(), input.getWritePointer (0));
    input.copyFrom (1, 0, input, 0, 0, numSamples);

    std::mt19937 generator (2);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int c = 2; c < numEngineChannels; ++c)
        for (int t = 0; t < numSamples; ++t)
            input.setSample (c, t, noise (generator));
    return input;
}

void setParameter (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

void setParameter (Processor& processor, const juce::String& identifier, float value)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (ranged->getParameterID() == identifier)
                setParameter (*ranged, value);
}

struct Setting
{
    bool sidechain = false, carrier = false, display = false;
    float resolutionHz = 280.0f;
    int blockSize = 256;
};

/** A host's view of the plug-in: buses, parameters and prepare as a DAW sets them up. */
void setUp (Processor& processor, const Setting& setting)
{
    auto layout = processor.getBusesLayout();
    layout.inputBuses.getReference (1) =
        setting.sidechain ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
    processor.setBusesLayout (layout);

    setParameter (processor.getResolutionParameter(), hzToResolution (setting.resolutionHz));
    setParameter (processor.getLowBandShiftParameter(), 3.0f);
    setParameter (processor.getHighBandShiftParameter(), -2.0f);
    setParameter (processor, "carrierEnabled", setting.carrier ? 1.0f : 0.0f);
    // The sidechain carries the carrier when there is one; noise otherwise.
    setParameter (processor.getCarrierSourceParameter(), setting.sidechain ? 1.0f : 0.0f);
    processor.prepareToPlay (sampleRate, setting.blockSize);
}

/** Nanoseconds for one pass of processBlock over the whole input, in place, as a host calls it. */
double runProcessor (Processor& processor, const juce::AudioBuffer<float>& input,
                     juce::AudioBuffer<float>& work, const Setting& setting)
{
    const auto numChannels = processor.getTotalNumInputChannels();
    for (int c = 0; c < numChannels; ++c)
        work.copyFrom (c, 0, input, c, 0, numSamples);

    juce::MidiBuffer midi;
    brelix::Vector<float> frame;
    int nextDisplayFrame = 0;
    double displayNanoseconds = 0.0;

    const auto start = threadCpuNanoseconds();
    for (int t = 0; t + setting.blockSize <= numSamples; t += setting.blockSize)
    {
        juce::AudioBuffer<float> block (work.getArrayOfWritePointers(), numChannels, t, setting.blockSize);
        processor.processBlock (block, midi);

        if (setting.display && t >= nextDisplayFrame)
        {
            // The display's own thread does this; its time is not the audio thread's.
            const auto displayStart = threadCpuNanoseconds();
            processor.popInputSpectrum (frame);
            processor.popOutputSpectrum (frame);
            nextDisplayFrame += displayPeriod;
            displayNanoseconds += threadCpuNanoseconds() - displayStart;
        }
    }
    benchmark::ClobberMemory();
    return threadCpuNanoseconds() - start - displayNanoseconds;
}

/** Nanoseconds for one pass of the engine alone over the same input, with the processor's
    parameters, the same block size and a carrier like the processor's. */
double runEngine (VeskarShifter& engine, const juce::AudioBuffer<float>& input,
                  juce::AudioBuffer<float>& output, const Setting& setting)
{
    // processBlock runs the engine with denormals flushed; so does this reference.
    const juce::ScopedNoDenormals noDenormals;
    const auto start = threadCpuNanoseconds();
    for (int t = 0; t + setting.blockSize <= numSamples; t += setting.blockSize)
    {
        const auto samples = static_cast<std::size_t> (setting.blockSize);
        engine.process (
            { input.getArrayOfReadPointers(), numEngineChannels, samples, static_cast<std::size_t> (t) },
            { output.getArrayOfWritePointers(), numEngineChannels, samples, static_cast<std::size_t> (t) });
    }
    benchmark::ClobberMemory();
    return threadCpuNanoseconds() - start;
}

/** Arguments: sidechain bus on (0/1), carrier on (0/1), resolution in Hz, block size, display
    taking frames (0/1). Both runs take turns in every iteration, so both see the same load on the
    machine; the counters set the fastest of each against the other. */
void BM_ProcessBlockAgainstEngine (benchmark::State& state)
{
    static const auto input = makeInput();

    Setting setting;
    setting.sidechain = state.range (0) != 0;
    setting.carrier = state.range (1) != 0;
    setting.resolutionHz = static_cast<float> (state.range (2));
    setting.blockSize = static_cast<int> (state.range (3));
    setting.display = state.range (4) != 0;

    Processor processor;
    setUp (processor, setting);

    VeskarShifter engine;
    engine.setParameters (processor.makeEngineParameters());
    engine.prepare (sampleRate, static_cast<std::size_t> (setting.blockSize));

    juce::AudioBuffer<float> work (numEngineChannels, numSamples),
        engineOutput (numEngineChannels, numSamples);
    // Touched once before timing: the first write to fresh pages costs the kernel's time, not ours.
    work.clear();
    engineOutput.clear();

    double fastestProcessor = 1e30, fastestEngine = 1e30;
    for (auto _ : state)
    {
        fastestProcessor = std::min (fastestProcessor, runProcessor (processor, input, work, setting));
        fastestEngine = std::min (fastestEngine, runEngine (engine, input, engineOutput, setting));
    }

    const auto blocks = static_cast<double> (numSamples / setting.blockSize);
    state.counters["processBlockUs"] = fastestProcessor / blocks * 1e-3;
    state.counters["engineUs"] = fastestEngine / blocks * 1e-3;
    state.counters["ratio"] = fastestProcessor / fastestEngine;
}

void settings (benchmark::internal::Benchmark* b)
{
    for (const int sidechain : { 0, 1 })
        for (const int carrier : { 0, 1 })
            for (const int resolution : { 280, 1200 })
                for (const int blockSize : { 256, 512 })
                    b->Args ({ sidechain, carrier, resolution, blockSize, 0 });

    // With a display open the analysers run; a reference, not a target.
    b->Args ({ 0, 0, 280, 256, 1 });
    b->Args ({ 1, 1, 280, 256, 1 });
}

BENCHMARK (BM_ProcessBlockAgainstEngine)
    ->ArgNames ({ "sidechain", "carrier", "resolution", "block", "display" })
    ->Apply (settings)
    ->Unit (benchmark::kMillisecond);

// The smallest normal float is 1.18e-38; an upstream effect's decaying tail passes below it.
constexpr float denormalPeak = 1e-39f;

/** The input scaled so that every sample lies below the smallest normal float. */
juce::AudioBuffer<float> makeDenormalInput (const juce::AudioBuffer<float>& input)
{
    juce::AudioBuffer<float> scaled (input);
    for (int c = 0; c < scaled.getNumChannels(); ++c)
        scaled.applyGain (c, 0, numSamples, denormalPeak / scaled.getMagnitude (c, 0, numSamples));
    return scaled;
}

/** The input fading by 48 dB a second from 40 dB above the smallest normal float: normal for the
    first 0.8 s, then below it until it reaches 0 after 3.8 s. */
juce::AudioBuffer<float> makeDecayingInput (const juce::AudioBuffer<float>& input)
{
    constexpr double startPeak = 1.18e-36, dbPerSecond = 48.0;
    juce::AudioBuffer<float> faded (input);
    for (int c = 0; c < faded.getNumChannels(); ++c)
    {
        const auto peak = static_cast<double> (faded.getMagnitude (c, 0, numSamples));
        auto* samples = faded.getWritePointer (c);
        for (int t = 0; t < numSamples; ++t)
            samples[t] = static_cast<float> (samples[t] / peak * startPeak *
                                             std::pow (10.0, -dbPerSecond * t / sampleRate / 20.0));
    }
    return faded;
}

/** processBlock on input below the smallest normal float, beside the same input at its usual
    level. Arguments as above; the three inputs take turns in every iteration. */
void BM_ProcessBlockOnDenormalInput (benchmark::State& state)
{
    static const auto normal = makeInput();
    static const auto denormal = makeDenormalInput (normal);
    static const auto decaying = makeDecayingInput (normal);

    Setting setting;
    setting.sidechain = state.range (0) != 0;
    setting.carrier = state.range (1) != 0;
    setting.resolutionHz = static_cast<float> (state.range (2));
    setting.blockSize = static_cast<int> (state.range (3));

    Processor processor;
    setUp (processor, setting);
    juce::AudioBuffer<float> work (numEngineChannels, numSamples);
    work.clear();

    double fastestNormal = 1e30, fastestDenormal = 1e30, fastestDecaying = 1e30;
    for (auto _ : state)
    {
        fastestNormal = std::min (fastestNormal, runProcessor (processor, normal, work, setting));
        fastestDenormal = std::min (fastestDenormal, runProcessor (processor, denormal, work, setting));
        fastestDecaying = std::min (fastestDecaying, runProcessor (processor, decaying, work, setting));
    }

    const auto blocks = static_cast<double> (numSamples / setting.blockSize);
    state.counters["normalUs"] = fastestNormal / blocks * 1e-3;
    state.counters["denormalUs"] = fastestDenormal / blocks * 1e-3;
    state.counters["decayingUs"] = fastestDecaying / blocks * 1e-3;
    state.counters["denormalRatio"] = fastestDenormal / fastestNormal;
    state.counters["decayingRatio"] = fastestDecaying / fastestNormal;
}

BENCHMARK (BM_ProcessBlockOnDenormalInput)
    ->ArgNames ({ "sidechain", "carrier", "resolution", "block" })
    ->Args ({ 0, 0, 280, 256 })
    ->Args ({ 1, 1, 280, 256 })
    ->Args ({ 0, 1, 1200, 512 })
    ->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    // The processor's asynchronous writers need a message manager.
    const juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
