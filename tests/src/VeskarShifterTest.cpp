/*
 * Tests VeskarShifter end to end on four-channel time signals, two main and two carrier. Engine
 * sets parameters, prepares the shifter and feeds a signal through it in fixed blocks.
 * EveryChannelEngine wraps a bare SpectralProcessor in push, overlap-add and FFT stages as a
 * reference, and the shifter's main output must match it bit for bit. Frequency-domain checks go
 * through averagePowerSpectrum, which averages windowed DFT frames, and envelopeInDecibels, which
 * turns the result into a 280 Hz envelope in dB whose peaks locate formants. Latency, precondition
 * checks, reset, block-size independence, allocation and rejected parameter values are covered as
 * well.
 */
#include "VeskarShifter.h"

#include "SpectralProcessor.h"

#include "extern/Algorithms/FrameworkTestSupport.h"
#include "extern/AllocationCounter.h"
#include "src/EngineTestSupport.h"

#include <Algorithms/BlockSize.h>
#include <Algorithms/FftWrapper.h>
#include <Algorithms/OverlapAddWrapper.h>
#include <Algorithms/PushWrapper.h>
#include <Algorithms/Windows.h>
#include <vectorlib/SpectralEnvelopeEstimation.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>

namespace
{
using testing_support::Signal;

constexpr double sampleRate = 44100.0;
constexpr std::size_t fftSize = 1024;
constexpr std::size_t numBins = fftSize / 2 + 1;
constexpr std::size_t maxBlockSize = 512;
// Four channels: the main pair followed by the carrier pair.
constexpr std::size_t numChannels = VeskarShifter::numMainChannels + VeskarShifter::numSideChannels;
// 24 FFT lengths, 24576 samples, which is a whole number of 512-sample blocks.
constexpr std::size_t numSamples = 24 * fftSize;

// Four bins apart at 44.1 kHz and 1024 points, so harmonics sit on bin centres (period 256 samples).
constexpr double f0 = 4.0 * sampleRate / fftSize;

// At 43.07 Hz per bin the first values of these formants fall near bins 14, 42 and 70, all inside
// the bins 8 to 99 the carrier test compares.
const std::vector<engine_test::Formant> formants { { 600.0f, 90.0f },
                                                   { 1800.0f, 120.0f },
                                                   { 3000.0f, 160.0f } };

/** Main channels carry the vowel (the second a little quieter); carrier channels noise or silence. */
void fillEngineInput (Signal& input, bool noiseCarrier)
{
    // Noise fills every channel first, so the carrier channels hold noise unless they are cleared
    // below.
    testing_support::fillWithNoise (input, 11);
    const auto vowel = engine_test::makeVowel (sampleRate, input.numSamples, f0, formants);
    for (std::size_t t = 0; t < input.numSamples; ++t)
    {
        input.at (0, t) = vowel[t];
        // The second main channel gets half the amplitude, so the two main channels differ.
        input.at (1, t) = 0.5f * vowel[t];
        if (! noiseCarrier)
            input.at (2, t) = input.at (3, t) = 0.0f;
    }
}

/** Power spectrum of channel c averaged over Hann-windowed frames overlapping by half, from start on. */
std::vector<float> averagePowerSpectrum (const Signal& s, std::size_t channel, std::size_t start,
                                         std::size_t numFrames)
{
    // Power is accumulated in double and converted to float only on return.
    std::vector<double> power (numBins, 0.0), window (fftSize);
    std::vector<std::complex<double>> twiddle (fftSize);
    for (std::size_t m = 0; m < fftSize; ++m)
    {
        // One table of N roots of unity; index (j * k) % N gives e^(−2πi·jk/N) without recomputing
        // sine and cosine.
        twiddle[m] = std::polar (1.0, -2.0 * M_PI * static_cast<double> (m) / fftSize);
        // Periodic Hann window: the divisor is N, not N − 1.
        window[m] = 0.5 - 0.5 * std::cos (2.0 * M_PI * static_cast<double> (m) / fftSize);
    }

    for (std::size_t f = 0; f < numFrames; ++f)
        for (std::size_t k = 0; k < numBins; ++k)
        {
            std::complex<double> sum;
            for (std::size_t j = 0; j < fftSize; ++j)
            {
                // A direct O(N²) DFT per frame, with frame f starting f * 512 samples after start.
                // The last sample read is start + (numFrames − 1) * 512 + 1023; for 16 frames from
                // 9216 that is 17919, inside 24576.
                sum += window[j] * s.at (channel, start + f * fftSize / 2 + j) * twiddle[(j * k) % fftSize];
            }
            // Dividing each frame's power by numFrames makes the sum the mean power per bin.
            power[k] += std::norm (sum) / static_cast<double> (numFrames);
        }

    return { power.begin(), power.end() };
}

/** The true envelope (280 Hz) of an averaged magnitude spectrum, in dB. */
std::vector<float> envelopeInDecibels (const std::vector<float>& power)
{
    SpectralEnvelopeEstimation estimator;
    estimator.init (static_cast<int> (fftSize), static_cast<float> (sampleRate));
    estimator.setResolution (280.0f);

    std::vector<float> magnitudes (numBins), envelope (numBins);
    for (std::size_t k = 0; k < numBins; ++k)
        magnitudes[k] = std::sqrt (power[k]);
    estimator.process (magnitudes.data(), envelope.data());
    for (auto& e : envelope)
        e = 20.0f * std::log10 (e);
    return envelope;
}

struct Engine
{
    explicit Engine (VeskarShifter::Parameters p = {}, double rate = sampleRate,
                     std::size_t maxBlock = maxBlockSize)
    {
        // Parameters are set before prepare, so the prepared engine starts from them.
        shifter.setParameters (p);
        shifter.prepare (rate, maxBlock);
    }

    void run (Signal& input, Signal& output, std::size_t blockSize = maxBlockSize)
    {
        // numSamples / blockSize equal blocks; with 24576 and 512 that is 48 blocks with no
        // remainder.
        testing_support::processInBlocks (shifter, input, output,
                                          std::vector<std::size_t> (input.numSamples / blockSize, blockSize));
    }

    VeskarShifter shifter;
};

TEST (VeskarShifter, FftSizeAndLatencyFollowTheSampleRate)
{
    EXPECT_EQ (VeskarShifter().getLatencySamples(), 0);

    // The expected latency equals the FFT size: 1024 below 64 kHz, 2048 from 64 kHz up to 128 kHz,
    // and 4096 above.
    const struct
    {
        double rate;
        int latency;
    } cases[] = { { 11025.0, 1024 },  { 44100.0, 1024 },  { 48000.0, 1024 },
                  { 63999.0, 1024 },  { 64000.0, 2048 },  { 96000.0, 2048 },
                  { 128000.0, 2048 }, { 128001.0, 4096 }, { 192000.0, 4096 } };
    for (const auto& c : cases)
        EXPECT_EQ (Engine ({}, c.rate).shifter.getLatencySamples(), c.latency) << c.rate;

    // A largest block of 0 is taken as 1: the latency stays the FFT size and 1-sample blocks run.
    Engine zero ({}, sampleRate, 0);
    EXPECT_EQ (zero.shifter.getLatencySamples(), 1024);
    Signal in (numChannels, 1), out (numChannels, 1);
    EXPECT_NO_THROW (zero.shifter.process (in.view(), out.view()));
}

TEST (VeskarShifter, RejectsWrongChannelCountsAndOversizeBlocks)
{
    Engine engine;
    Signal two (2, 64), four (numChannels, maxBlockSize + 1);
    const std::string file = "src/VeskarShifter.cpp";

    // The output is a 64-sample view so that only the input's channel count is wrong.
    testing_support::expectConditionViolation (
        [&] { engine.shifter.process (two.view(), four.view (0, 64)); }, "Cannot process",
        "input.getNumChannels() == (numMainChannels + numSideChannels)", file);
    testing_support::expectConditionViolation (
        [&] { engine.shifter.process (four.view (0, 64), two.view()); }, "Cannot process",
        "output.getNumChannels() == (numMainChannels + numSideChannels)", file);
    // 513 samples exceed the prepared largest block of 512; the check fires in PushWrapper, not in
    // the shifter's source.
    testing_support::expectConditionViolation ([&] { engine.shifter.process (four.view(), four.view()); },
                                               "Cannot process",
                                               "getInputBlockSize().matches (inputBlock.getNumSamples())",
                                               "extern/Algorithms/include/Algorithms/PushWrapper.h");
}

TEST (VeskarShifter, ResetNeedsANewPrepare)
{
    Engine engine;
    Signal input (numChannels, maxBlockSize), output (numChannels, maxBlockSize);
    // After reset the latency is still reported, but process throws until prepare is called again.
    engine.shifter.reset();
    EXPECT_EQ (engine.shifter.getLatencySamples(), 1024);
    EXPECT_THROW (engine.shifter.process (input.view(), output.view()), std::runtime_error);

    engine.shifter.prepare (sampleRate, maxBlockSize);
    EXPECT_NO_THROW (engine.shifter.process (input.view(), output.view()));
}

class VeskarShifterAtLevel : public engine_test::AtEveryLevel
{
};

/** The engine's chain around a step that does not name the channels it uses, so that every channel
    is transformed both ways whether the carrier is on or not. */
class EveryChannelEngine
{
public:
    explicit EveryChannelEngine (double rate)
    {
        // For the rates used here this is the same size rule the latency test shows: 1024 below 64
        // kHz, otherwise 2048.
        const std::size_t n = rate < 64000.0 ? 1024 : 2048;
        getStep().prepare ({ static_cast<float> (rate), n, VeskarShifter::numMainChannels });
        FftWrapper<Step>::PrepareParameters fftParameters;
        fftParameters.blockSize = n;
        // The FFT stage applies no window of its own; windowing is left to the overlap-add stage.
        fftParameters.analysisWindow = makeRectangularWindow;
        fftParameters.numChannels = numChannels;
        chain.getWrapped().getFrameProcessor().prepare (fftParameters);
        // A hop of a quarter of the FFT size, with Hann windows on analysis and synthesis.
        chain.getWrapped().prepare ({ n, n / 4, numChannels, makeHannWindow, makeHannWindow });
        // Prepared from the innermost stage out: step, FFT, overlap-add, then the push stage that
        // accepts blocks of up to 512 samples.
        chain.prepare ({ numChannels, BlockSize::upTo (maxBlockSize) });
    }

    void process (const VeskarShifter::Parameters& p, brelix::AudioBlockView<const float> input,
                  brelix::AudioBlockView<float> output)
    {
        auto& step = getStep();
        // Every setting is pushed to the step on each call because the test hands over a full
        // Parameters set before every block. Split and resolution are set after the shift, gain
        // and bypass values.
        step.setCarrierGateThreshold (p.carrierGateThreshold);
        step.setLowBandShift (p.lowBandShift);
        step.setLowBandGain (p.lowBandGain);
        step.setLowBandBypassed (p.lowBandBypassed);
        step.setHighBandShift (p.highBandShift);
        step.setHighBandGain (p.highBandGain);
        step.setHighBandBypassed (p.highBandBypassed);
        step.setResolution (p.resolution);
        step.setSplitFrequency (p.splitFreq);
        step.setDryWet (p.dryWet);
        step.setCarrierEnabled (p.carrierEnabled);
        chain.process (input, output);
    }

private:
    struct Step
    {
        void process (brelix::ComplexAudioBlockView<const float> in, brelix::ComplexAudioBlockView<float> out)
        {
            spectral.process (in, out);
        }

        SpectralProcessor spectral;
    };

    // Reaches the processor held by value inside Step, through both wrappers.
    SpectralProcessor& getStep() { return chain.getWrapped().getFrameProcessor().getSpectralStep().spectral; }

    // The push stage collects host blocks of any size, the overlap-add stage cuts them into hops
    // and frames, and the FFT stage transforms each frame for Step.
    PushWrapper<OverlapAddWrapper<FftWrapper<Step>>> chain;
};

TEST_P (VeskarShifterAtLevel, MainOutputIsBitIdenticalToTransformingEveryChannel)
{
    // Blocks of every size up to the largest, the carrier switched on and off between them.
    const struct
    {
        const char* name;
        double rate;
        float resolution, lowShift, highShift, dryWet;
        bool lowBypassed;
    } cases[] = {
        { "280 Hz", 48000.0, 280.0f, 3.0f, -2.0f, 1.0f, false },
        { "1200 Hz, half wet", 48000.0, 1200.0f, -5.0f, 7.0f, 0.5f, false },
        { "low band bypassed", 44100.0, 350.0f, 12.0f, 0.0f, 1.0f, true },
        { "96 kHz", 96000.0, 280.0f, 2.0f, 2.0f, 0.8f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Signal input (numChannels, numSamples), expected (numChannels, numSamples),
            output (numChannels, numSamples);
        fillEngineInput (input, true);

        VeskarShifter::Parameters p;
        p.resolution = c.resolution;
        p.lowBandShift = c.lowShift;
        p.highBandShift = c.highShift;
        p.dryWet = c.dryWet;
        p.lowBandBypassed = c.lowBypassed;

        VeskarShifter engine;
        engine.prepare (c.rate, maxBlockSize);
        EveryChannelEngine reference (c.rate);

        std::size_t blockSize = 1;
        for (std::size_t t = 0, block = 0; t < numSamples; t += blockSize, ++block)
        {
            // Sizes follow (block * 97) % 512 + 1: block 0 gives 1, block 1 gives 98 and block 6
            // gives 72. The last block is cut to what is left.
            blockSize = std::min ((block * 97) % maxBlockSize + 1, numSamples - t);
            // The carrier is off for blocks 0–6, on for blocks 7–13, and so on.
            p.carrierEnabled = (block / 7) % 2 == 1;
            engine.setParameters (p);
            engine.process (input.view (t, blockSize), output.view (t, blockSize));
            reference.process (p, input.view (t, blockSize), expected.view (t, blockSize));
        }

        for (std::size_t ch = 0; ch < VeskarShifter::numMainChannels; ++ch)
            for (std::size_t t = 0; t < numSamples; ++t)
                ASSERT_EQ (std::bit_cast<std::uint32_t> (output.at (ch, t)),
                           std::bit_cast<std::uint32_t> (expected.at (ch, t)))
                    << ch << ", " << t;
    }
}

TEST_P (VeskarShifterAtLevel, DryPathsAreTheInputDelayedByTheFftSize)
{
    VeskarShifter::Parameters dry;
    dry.dryWet = 0.0f;
    // A shift that would alter the wet path, showing that a dry/wet of 0 ignores it.
    dry.lowBandShift = 7.0f;

    VeskarShifter::Parameters bypassed;
    bypassed.highBandShift = -3.0f;
    bypassed.lowBandBypassed = bypassed.highBandBypassed = true;

    for (const auto& p : { dry, bypassed })
    {
        Signal input (numChannels, numSamples), output (numChannels, numSamples);
        fillEngineInput (input, true);
        Engine engine (p);
        engine.run (input, output);

        // Only the two main channels are copied out and compared.
        Signal mainIn (2, numSamples), mainOut (2, numSamples);
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t t = 0; t < numSamples; ++t)
            {
                mainIn.at (c, t) = input.at (c, t);
                mainOut.at (c, t) = output.at (c, t);
            }
        // At 44.1 kHz the delay is 1024 samples, the reported latency.
        testing_support::expectDelayedCopy (mainIn, mainOut, fftSize, 1e-5f);
    }
}

TEST_P (VeskarShifterAtLevel, OutputDoesNotDependOnHostBlockSizes)
{
    VeskarShifter::Parameters p;
    p.lowBandShift = 3.0f;
    p.highBandShift = -2.0f;
    p.dryWet = 0.7f;

    Signal input (numChannels, numSamples), fixed (numChannels, numSamples),
        varying (numChannels, numSamples);
    fillEngineInput (input, true);

    Engine a (p), b (p);
    a.run (input, fixed);
    // Random lengths from 1 to 512 with seed 3; the result must equal the fixed-block run exactly.
    testing_support::processInBlocks (
        b.shifter, input, varying, testing_support::makeRandomBlockLengths (numSamples, 1, maxBlockSize, 3));

    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t t = 0; t < numSamples; ++t)
            ASSERT_EQ (fixed.at (c, t), varying.at (c, t)) << c << ", " << t;
}

TEST_P (VeskarShifterAtLevel, FormantsMoveBySemitones)
{
    Signal input (numChannels, numSamples);
    fillEngineInput (input, false);
    // Eight FFT lengths in, so the start-up frames are left out.
    const std::size_t start = 8 * fftSize;
    const auto inputPower = averagePowerSpectrum (input, 0, start, 8);
    const auto inputEnvelope = envelopeInDecibels (inputPower);
    const auto inputPeaks = engine_test::findPeaks (inputEnvelope, 8, 2.0f, 1, 100);
    ASSERT_EQ (inputPeaks.size(), 3u);

    for (const float semitones : { 0.0f, 4.0f, -5.0f })
    {
        VeskarShifter::Parameters p;
        p.carrierEnabled = false;
        p.lowBandShift = p.highBandShift = semitones;
        Signal output (numChannels, numSamples);
        Engine (p).run (input, output);

        // Read one FFT length later, so the output frames line up with the input frames after the
        // latency.
        const auto outputPower = averagePowerSpectrum (output, 0, start + fftSize, 8);
        const auto outputPeaks = engine_test::findPeaks (envelopeInDecibels (outputPower), 8, 2.0f, 1, 100);
        ASSERT_EQ (outputPeaks.size(), inputPeaks.size()) << semitones;

        // Converts semitones to a frequency ratio: +4 gives 2^(4/12) ≈ 1.26, so a peak near bin 14
        // should move to about 17.6, within 2 bins.
        const double factor = std::exp2 (semitones / 12.0);
        for (std::size_t i = 0; i < inputPeaks.size(); ++i)
            EXPECT_NEAR (static_cast<double> (outputPeaks[i]), inputPeaks[i] * factor, 2.0)
                << semitones << " semitones, formant " << i;

        // Unshifted, the spectrum itself stays (apart from the Nyquist bin), so its envelope does.
        // Bins between the harmonics hold only rounding noise and are left out.
        if (semitones == 0.0f)
        {
            const float floor = 1e-8f * *std::max_element (inputPower.begin(), inputPower.end());
            // Bins 1 to 499 leave out bin 0 and the top bins, the Nyquist bin among them.
            for (std::size_t k = 1; k < 500; ++k)
            {
                if (inputPower[k] > floor)
                {
                    ASSERT_NEAR (outputPower[k], inputPower[k], 1e-3f * inputPower[k]) << k;
                }
            }
        }
    }
}

TEST_P (VeskarShifterAtLevel, CarrierTakesTheInputEnvelopeAndASilentOneGates)
{
    Signal input (numChannels, numSamples), output (numChannels, numSamples);
    fillEngineInput (input, true);
    Engine engine; // default parameters: carrier on
    engine.run (input, output);

    const std::size_t start = 8 * fftSize;
    const auto inputPower = averagePowerSpectrum (input, 0, start, 16);
    const auto outputPower = averagePowerSpectrum (output, 0, start + fftSize, 16);
    const auto inputEnvelope = envelopeInDecibels (inputPower);
    const auto outputEnvelope = envelopeInDecibels (outputPower);

    // The envelope follows the input's across the formant region ...
    double meanDifference = 0.0;
    // Bins 8 to 99 are 92 bins, hence the division by 92; the mean absolute dB difference must
    // stay under 3.
    for (std::size_t k = 8; k < 100; ++k)
        meanDifference += std::abs (outputEnvelope[k] - inputEnvelope[k]) / 92.0;
    EXPECT_LT (meanDifference, 3.0);
    const auto inputPeaks = engine_test::findPeaks (inputEnvelope, 8, 2.0f, 1, 100);
    const auto outputPeaks = engine_test::findPeaks (outputEnvelope, 8, 2.0f, 1, 100);
    ASSERT_FALSE (outputPeaks.empty());
    EXPECT_NEAR (static_cast<double> (outputPeaks[0]), static_cast<double> (inputPeaks[0]), 2.0);

    // ... while the vowel's harmonics (every 4th bin) give way to the noise's flat fine structure.
    const auto harmonicity = [] (const std::vector<float>& power)
    {
        double onHarmonics = 0.0, between = 0.0;
        for (std::size_t k = 8; k < 100; k += 4)
        {
            onHarmonics += power[k];
            // k + 2 lies midway between harmonics, which are 4 bins apart because f0 is 4 bin
            // widths.
            between += power[k + 2];
        }
        return onHarmonics / between;
    };
    EXPECT_GT (harmonicity (inputPower), 100.0);
    // Input harmonics carry over 100 times the power of the gaps, while the noise carrier leaves
    // the output nearly flat.
    EXPECT_LT (harmonicity (outputPower), 3.0);

    // A silent carrier gates the wet signal: only the dry share is left.
    VeskarShifter::Parameters p;
    // A dry/wet of 0.75 leaves a dry share of 0.25 once the silent carrier gates the wet part.
    p.dryWet = 0.75f;
    fillEngineInput (input, false);
    Engine gated (p);
    gated.run (input, output);
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t t = fftSize; t < numSamples; ++t)
            ASSERT_NEAR (output.at (c, t), 0.25f * input.at (c, t - fftSize), 1e-5f) << c << ", " << t;
}

TEST_P (VeskarShifterAtLevel, ProcessAllocatesNothingAndIgnoresRejectedValues)
{
    VeskarShifter::Parameters p;
    p.lowBandShift = 2.0f;
    p.highBandShift = 5.0f;
    Signal input (numChannels, numSamples), expected (numChannels, numSamples),
        output (numChannels, numSamples);
    fillEngineInput (input, true);
    Engine reference (p);
    reference.run (input, expected);

    // Halfway, the split frequency and resolution turn invalid: the previous ones stay in force.
    Engine engine (p);
    const std::size_t half = numSamples / 2;
    std::size_t numAllocations = 0;
    {
        // Counts heap allocations while the scope is open; the first 24 blocks must make none.
        ScopedAllocationCounter counter;
        for (std::size_t t = 0; t < half; t += maxBlockSize)
            engine.shifter.process (input.view (t, maxBlockSize), output.view (t, maxBlockSize));
        numAllocations = counter.getCount();
    }
    EXPECT_EQ (numAllocations, 0u);
    // Nyquist as the split and a negative resolution are both rejected, so the earlier values stay
    // in force and the output must equal the reference exactly.
    p.splitFreq = static_cast<float> (sampleRate / 2);
    p.resolution = -1.0f;
    engine.shifter.setParameters (p);
    for (std::size_t t = half; t < numSamples; t += maxBlockSize)
        engine.shifter.process (input.view (t, maxBlockSize), output.view (t, maxBlockSize));

    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t t = 0; t < numSamples; ++t)
            ASSERT_EQ (output.at (c, t), expected.at (c, t)) << c << ", " << t;
}

// Instantiates every TEST_P of the suite once per level the support macro defines.
ENGINE_TEST_AT_EVERY_LEVEL (VeskarShifterAtLevel);
} // namespace
