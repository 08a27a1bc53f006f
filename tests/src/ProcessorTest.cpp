/*
 * Tests Processor through the calls a host makes: fixed answers, buses and layouts,
 * latency-compensated bypass, block splitting, sample-rate limits, unprepared and failing states,
 * bad and denormal input, processing without allocation, the mapping from parameters to engine
 * parameters, preset marks, saving and restoring state, and creating the editor. run pushes
 * signals through processBlock in host-sized blocks of one buffer that holds the main channels
 * followed by two sidechain channels, the order in which getBusBlock finds each bus. maxDelayError
 * and isAllZero judge the output, and tests call dispatchPendingMessages before reading values
 * that the processor sets on the message thread.
 */
#include "Processor.h"

#include "editor/Editor.h"
#include "extern/AllocationCounter.h"
#include "state/ProcessorState.h"
#include "state/StateIdentifiers.h"
#include "support/HeapAllocationCounter.h"
#include "support/MessageLoop.h"
#include "support/StateChunks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <vector>
#include <pmmintrin.h>

namespace
{
using Signal = std::vector<float>;

// run's buffer always reserves two sidechain channels after the main ones, even for a mono main
// bus or when no sidechain signal is given.
constexpr int mainChannels = 2;
constexpr int sidechainChannels = 2;

// juce::Random's nextFloat lies in [0, 1), so samples lie in [-0.5, 0.5); a fixed seed repeats the
// same signal, and different seeds give each channel its own.
Signal makeNoise (std::size_t numSamples, int seed)
{
    juce::Random random (seed);
    Signal signal (numSamples);
    for (auto& s : signal)
        s = random.nextFloat() - 0.5f;
    return signal;
}

/** Runs mono or stereo main input (and an optional sidechain) through the processor in host
    blocks of blockSize samples and returns the main output channels. */
std::vector<Signal> run (Processor& processor, const std::vector<Signal>& main, int blockSize,
                         const std::vector<Signal>& sidechain = {})
{
    // Every main channel is taken to have main[0]'s length, and main must hold at least one
    // channel.
    const auto numMain = static_cast<int> (main.size());
    const auto numSamples = static_cast<int> (main[0].size());
    // Allocated once at blockSize; later blocks only shrink its visible size.
    juce::AudioBuffer<float> buffer (numMain + sidechainChannels, blockSize);
    juce::MidiBuffer midi;
    std::vector<Signal> out (main.size(), Signal (main[0].size()));

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto n = std::min (blockSize, numSamples - start);
        // avoidReallocating keeps the storage when the last block is shorter; the contents are
        // cleared next anyway.
        buffer.setSize (buffer.getNumChannels(), n, false, false, true);
        // Cleared so that sidechain channels without a signal read as silence.
        buffer.clear();

        for (int c = 0; c < numMain; ++c)
            buffer.copyFrom (c, 0, main[(size_t)c].data() + start, n);
        for (int c = 0; c < static_cast<int> (sidechain.size()); ++c)
            buffer.copyFrom (numMain + c, 0, sidechain[(size_t)c].data() + start, n);

        processor.processBlock (buffer, midi);

        // Only the main output channels are kept; whatever the sidechain channels hold after
        // processing is ignored.
        for (int c = 0; c < numMain; ++c)
            std::copy_n (buffer.getReadPointer (c), n, out[(size_t)c].data() + start);
    }

    return out;
}

// value is in the parameter's own units and is converted to normalised for the host-facing setter.
void setParameter (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

// A linear search by ID; an unknown ID throws, which fails the test.
juce::RangedAudioParameter& parameterNamed (Processor& processor, const juce::String& id)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged->getParameterID() == id)
            return *ranged;

    throw std::runtime_error ("no parameter " + id.toStdString());
}

/** Largest |output[t] - input[t - latency]| over the output, with silence before the latency. */
float maxDelayError (const Signal& input, const Signal& output, int latency)
{
    // The absolute error, so a missing sample, a wrong delay or a changed level all show up as
    // large values against noise of up to 0.5.
    float worst = 0.0f;
    for (std::size_t t = 0; t < output.size(); ++t)
    {
        const auto expected = t < (std::size_t)latency ? 0.0f : input[t - (std::size_t)latency];
        worst = std::max (worst, std::abs (output[t] - expected));
    }
    return worst;
}

bool isAllZero (const Signal& signal, std::size_t from = 0,
                std::size_t to = std::numeric_limits<std::size_t>::max())
{
    // Checks [from, to), with to cut to the signal's length.
    for (auto t = from; t < std::min (to, signal.size()); ++t)
        if (signal[t] != 0.0f)
            return false;
    return true;
}

// Counts only the notifications that report a latency change and ignores every other processor
// change.
struct LatencyListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            ++notices;
    }
    int notices = 0;
};

// Rounding in the overlap-add path; a wrong delay or a missing sample is orders larger.
constexpr float delayTolerance = 1e-4f;
} // namespace

TEST (Processor, IdentityAndFixedAnswers)
{
    Processor processor;
    EXPECT_EQ (processor.getName(), "VESKAR 1.0.1");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    ASSERT_NE (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (processor.getBypassParameter())->getParameterID(),
               "bypass");
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // The spectrum has 4097 bins.
    EXPECT_EQ (Processor::getSpectrumSize(), 4097);
    // No spectrum rate yet, because nothing has been prepared or processed.
    EXPECT_FALSE (processor.getSpectrumSampleRate().has_value());
}

TEST (Processor, StateTreeCarriesVersionsFromConstruction)
{
    Processor processor;
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    const auto tree = juce::ValueTree::readFromData (chunk.getData(), chunk.getSize());

    EXPECT_EQ (tree["productVersion"], juce::var ("1.0.1+67abf06"));
    EXPECT_EQ (tree["chunkVersion"], juce::var (1));
    EXPECT_FALSE (tree.hasProperty (StateIdentifiers::isBandLinkEnabled))
        << "unwritten properties stay absent";
}

TEST (Processor, BusesAndAcceptedLayouts)
{
    Processor processor;
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Main");
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Main");
    EXPECT_EQ (processor.getChannelCountOfBus (true, 0), 2);
    EXPECT_EQ (processor.getChannelCountOfBus (true, 1), 2);
    EXPECT_EQ (processor.getChannelCountOfBus (false, 0), 2);

    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set mainIn, mainOut, sidechain;
        bool accepted;
    };
    // Main input and output must have the same channel count and cannot be disabled; the sidechain
    // may be stereo, mono or disabled.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), Set::disabled(), true },
        { Set::mono(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), Set::stereo(), false },
        { Set::mono(), Set::stereo(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((c.mainIn.getDescription() + " -> " + c.mainOut.getDescription() + ", sidechain " +
                       c.sidechain.getDescription())
                          .toStdString());
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = { c.mainIn, c.sidechain };
        layout.outputBuses = { c.mainOut };
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted);
    }
}

TEST (Processor, BusBlocksLocateEachBusInTheHostBuffer)
{
    Processor processor;
    juce::AudioBuffer<float> buffer (4, 32);

    // Bus 0 is buffer channels 0 and 1 and bus 1 is channels 2 and 3, so sidechain channel 1 is
    // buffer channel 3.
    const auto main = processor.getBusBlock (buffer, 0);
    const auto sidechain = processor.getBusBlock (buffer, 1);
    EXPECT_EQ (main.getNumChannels(), 2u);
    EXPECT_EQ (main.getChannelPointer (0), buffer.getWritePointer (0));
    EXPECT_EQ (sidechain.getChannelPointer (1), buffer.getWritePointer (3));
    EXPECT_EQ (sidechain.getNumSamples(), 32u);

    juce::AudioBuffer<float> mainOnly (2, 32); // a host that leaves out the sidechain channels
    // With only two channels there is nothing for bus 1, so the block comes back empty, with no
    // channels and no samples, instead of pointing past the buffer.
    const auto missing = processor.getBusBlock (mainOnly, 1);
    EXPECT_EQ (missing.getNumChannels(), 0u);
    EXPECT_EQ (missing.getNumSamples(), 0u);
}

TEST (Processor, BypassedOutputIsTheInputDelayedByTheReportedLatency)
{
    struct Case
    {
        double sampleRate;
        int latency;
    };

    // The latency doubles with the rate: 1024 samples at 48 kHz, 2048 at 96 kHz and 4096 at 192
    // kHz.
    for (const auto& c : { Case { 48000.0, 1024 }, Case { 96000.0, 2048 }, Case { 192000.0, 4096 } })
    {
        SCOPED_TRACE (c.sampleRate);
        Processor processor;
        LatencyListener listener;
        processor.addListener (&listener);
        // Bypass is set before prepare, so the whole output is the dry path.
        setParameter (parameterNamed (processor, "bypass"), 1.0f);

        processor.prepareToPlay (c.sampleRate, 512);
        EXPECT_EQ (processor.getLatencySamples(), c.latency);
        // The first prepare moves the latency from 0 to its value: exactly one notice.
        EXPECT_EQ (listener.notices, 1);

        processor.prepareToPlay (c.sampleRate, 512);
        EXPECT_EQ (listener.notices, 1) << "an unchanged latency is not reported again";

        // Three latencies plus 777, which is not a multiple of 512, so the last block is short; at
        // 48 kHz, 3849 samples give seven full blocks and a final block of 265.
        const auto numSamples = static_cast<std::size_t> (3 * c.latency + 777);
        const std::vector<Signal> input { makeNoise (numSamples, 1), makeNoise (numSamples, 2) };
        const auto output = run (processor, input, 512);

        EXPECT_LT (maxDelayError (input[0], output[0], c.latency), delayTolerance);
        EXPECT_LT (maxDelayError (input[1], output[1], c.latency), delayTolerance);
        // Past the latency the output must carry signal, not merely stay within the tolerance.
        EXPECT_FALSE (isAllZero (output[0], (std::size_t)c.latency));
        processor.removeListener (&listener);
    }
}

TEST (Processor, BlocksLongerThanPreparedAndMaximumOfZeroAreProcessedInPieces)
{
    struct Case
    {
        int preparedMaximum;
        int hostBlock;
    };

    // A host block of 1000 against a prepared maximum of 256, and prepared maximums of 0 and -5:
    // each must still give the plain input delayed by 1024 samples at 48 kHz.
    for (const auto& c : { Case { 256, 1000 }, Case { 0, 37 }, Case { -5, 8 } })
    {
        SCOPED_TRACE (c.preparedMaximum);
        Processor processor;
        setParameter (parameterNamed (processor, "bypass"), 1.0f);
        processor.prepareToPlay (48000.0, c.preparedMaximum);

        const std::vector<Signal> input { makeNoise (3000, 3), makeNoise (3000, 4) };
        const auto output = run (processor, input, c.hostBlock);
        EXPECT_LT (maxDelayError (input[0], output[0], 1024), delayTolerance);
        EXPECT_LT (maxDelayError (input[1], output[1], 1024), delayTolerance);
    }
}

TEST (Processor, MonoMainLayoutFeedsBothEngineChannelsAndReturnsChannelZero)
{
    Processor processor;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses = { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() };
    layout.outputBuses = { juce::AudioChannelSet::mono() };
    // Mono main input and output with a stereo sidechain is an accepted layout.
    ASSERT_TRUE (processor.setBusesLayout (layout));
    setParameter (parameterNamed (processor, "bypass"), 1.0f);
    processor.prepareToPlay (44100.0, 128);

    const std::vector<Signal> input { makeNoise (4000, 5) };
    const auto output = run (processor, input, 128);
    // The mono output is the mono input delayed by the same 1024 samples as in stereo.
    EXPECT_LT (maxDelayError (input[0], output[0], 1024), delayTolerance);
}

TEST (Processor, SampleRateBelowTheMinimumGivesSilenceAndTheWarningProperty)
{
    Processor processor;
    auto tooLow = processor.getSampleRateTooLowValue();
    const std::vector<Signal> input { makeNoise (4096, 6), makeNoise (4096, 7) };

    // 8000, a rate just under the minimum, NaN and infinity: each must give silence and set the
    // warning.
    for (const auto rate : { 8000.0, 11024.9, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity() })
    {
        SCOPED_TRACE (rate);
        processor.prepareToPlay (rate, 512);
        const auto output = run (processor, input, 512);
        EXPECT_TRUE (isAllZero (output[0]) && isAllZero (output[1]));

        // The warning value is read only after pending messages have been dispatched.
        test_support::dispatchPendingMessages();
        // The value holds a real bool, not a number.
        EXPECT_TRUE (tooLow.getValue().isBool());
        EXPECT_TRUE (static_cast<bool> (tooLow.getValue()));
    }

    // A usable rate afterwards resumes processing, with the first latency-many samples silent.
    setParameter (parameterNamed (processor, "bypass"), 1.0f);
    // Exactly the minimum rate counts as usable, and the latency there is 1024 samples, as at 48
    // kHz.
    processor.prepareToPlay (Processor::minimumSampleRate, 512);
    const auto output = run (processor, input, 512);
    EXPECT_LT (maxDelayError (input[0], output[0], 1024), delayTolerance);

    test_support::dispatchPendingMessages();
    // A usable rate clears the warning again.
    EXPECT_FALSE (static_cast<bool> (tooLow.getValue()));
}

TEST (Processor, UnpreparedProcessingIsSilent)
{
    Processor processor;
    const std::vector<Signal> input { makeNoise (600, 8), makeNoise (600, 9) };

    auto output = run (processor, input, 300);
    EXPECT_TRUE (isAllZero (output[0]) && isAllZero (output[1])) << "never prepared";

    processor.prepareToPlay (48000.0, 300);
    // Released after a prepare, processing is silent again.
    processor.releaseResources();
    output = run (processor, input, 300);
    EXPECT_TRUE (isAllZero (output[0]) && isAllZero (output[1])) << "released";

    // A block size whose work blocks cannot be allocated: the failure stays inside, blocks stay silent.
    EXPECT_NO_THROW (processor.prepareToPlay (48000.0, 600000000));
    output = run (processor, input, 300);
    EXPECT_TRUE (isAllZero (output[0]) && isAllZero (output[1])) << "failed prepare";

    // A normal prepare after the failed one.
    processor.prepareToPlay (48000.0, 300);
    const std::vector<Signal> longer { makeNoise (4800, 10), makeNoise (4800, 11) };
    output = run (processor, longer, 300);
    // Bypass is off here, so the check starts at sample 2048, past the latency, and asks only that
    // something comes out.
    EXPECT_FALSE (isAllZero (output[0], 2048)) << "a later prepare recovers";
}

TEST (Processor, NonFiniteInputNeverReachesTheOutput)
{
    Processor processor;
    processor.prepareToPlay (48000.0, 256);

    auto input = std::vector<Signal> { makeNoise (8192, 10), makeNoise (8192, 11) };
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    // 300 bad samples from index 1500 in steps of 7, alternating channels and cycling through NaN,
    // +Inf and -Inf, so every pairing of channel and bad value occurs.
    for (std::size_t i = 0; i < 300; ++i)
        input[i % 2][1500 + 7 * i] = bad[i % 3];

    // An all-NaN sidechain used as the carrier (carrier on, carrierSource 1) brings the carrier
    // path into the test too.
    const auto sidechain = std::vector<Signal> (2, Signal (8192, std::numeric_limits<float>::quiet_NaN()));
    setParameter (parameterNamed (processor, "carrierEnabled"), 1.0f);
    setParameter (parameterNamed (processor, "carrierSource"), 1.0f);
    const auto output = run (processor, input, 256, sidechain);

    // Carrier off and the same input again, to see the engine recover after the NaN carrier.
    setParameter (parameterNamed (processor, "carrierEnabled"), 0.0f);
    const auto more = run (processor, input, 256);

    for (const auto* block : std::initializer_list<const std::vector<Signal>*> { &output, &more })
        for (const auto& channel : *block)
            for (const auto s : channel)
                ASSERT_TRUE (std::isfinite (s));

    EXPECT_FALSE (isAllZero (more[0])) << "processing goes on after bad input";
}

TEST (Processor, DenormalInputIsFlushedWhileTheCallersFloatingPointModeIsKept)
{
    // Hosts need not flush denormals; processBlock does, for its own duration only. Flush-to-zero
    // and denormals-are-zero are these bits of the SSE control register.
    constexpr unsigned int flushModes = _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON;

    // Two channels of noise scaled below the smallest normal float.
    auto input = std::vector<Signal> { makeNoise (8192, 12), makeNoise (8192, 13) };
    for (auto& channel : input)
        for (auto& s : channel)
            s *= 2e-39f; // below the smallest normal float, 1.18e-38
    // Makes sure the scaling gave denormals, not zeros, at least at this sample.
    ASSERT_NE (input[0][100], 0.0f);

    // The thread's control word before the test, restored after each case.
    const auto callersMode = _mm_getcsr();

    for (const auto callerFlushes : { false, true })
    {
        SCOPED_TRACE (callerFlushes ? "caller flushes" : "caller keeps denormals");
        // Both flush bits set in one case and both cleared in the other; every other bit stays as
        // the caller had it.
        const auto modeBefore = callerFlushes ? (callersMode | flushModes) : (callersMode & ~flushModes);
        _mm_setcsr (modeBefore);

        Processor processor;
        processor.prepareToPlay (48000.0, 256);
        const auto output = run (processor, input, 256);
        // Read right after processing and before restoring, so it shows what processBlock left
        // behind.
        const auto modeAfter = _mm_getcsr();
        _mm_setcsr (callersMode);

        // Only the two flush bits are compared; processBlock must leave them as it found them in
        // both cases.
        EXPECT_EQ (modeAfter & flushModes, modeBefore & flushModes);
        for (const auto& channel : output)
            EXPECT_TRUE (isAllZero (channel)) << "flushed input is silence";
    }
}

TEST (Processor, ProcessBlockAllocatesNothing)
{
    {
        // A sanity check: one make_unique must count as exactly one, or the zero counts below
        // would prove nothing.
        const ScopedAllocationCounter allocations;
        const auto probe = std::make_unique<int> (1);
        ASSERT_EQ (allocations.getCount(), 1u)
            << "the counter must see allocations for this test to mean anything";
    }
    // Sanitizers keep their own malloc: there only operator new is counted.
    if (HeapAllocationCounter::isAvailable())
    {
        const HeapAllocationCounter allocations;
        juce::HeapBlock<float> probe (16);
        static float* volatile escape; // keeps the compiler from eliding the allocation
        escape = probe.get();
        (void)escape;
        ASSERT_EQ (allocations.getCount(), 1u) << "JUCE's heap blocks allocate with malloc";
    }

    Processor processor;
    processor.prepareToPlay (48000.0, 512);
    // Carrier on, so the very first block already takes the carrier path.
    setParameter (parameterNamed (processor, "carrierEnabled"), 1.0f);

    juce::AudioBuffer<float> buffer (mainChannels + sidechainChannels, 512);
    juce::MidiBuffer midi;
    juce::Random random (12);
    // New random samples in every channel, sidechain included, before each block.
    const auto fill = [&]
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);
    };

    fill();
    {
        const ScopedAllocationCounter allocations;
        // Both counters run at once, one for operator new and one for malloc, and their sum must
        // be 0.
        const HeapAllocationCounter mallocs;
        processor.processBlock (buffer, midi);
        ASSERT_EQ (allocations.getCount() + mallocs.getCount(), 0u) << "first block";
    }

    // Every path through the block: both carriers, solo, bypass, and spectrum frames being made.
    const std::pair<const char*, float> settings[] = {
        { "carrierSource", 1.0f },
        { "soloBand", 1.0f },
        { "bypass", 1.0f },
        { "carrierSource", 0.0f },
    };

    // The settings add up: each keeps the earlier ones, ending with bypass on, low band solo and
    // the noise carrier.
    for (const auto& [id, value] : settings)
    {
        setParameter (parameterNamed (processor, id), value);

        // Twelve blocks of 512 samples after each change give the engine time to reach every path,
        // spectrum frames included.
        for (int block = 0; block < 12; ++block)
        {
            fill();
            const ScopedAllocationCounter allocations;
            const HeapAllocationCounter mallocs;
            processor.processBlock (buffer, midi);
            ASSERT_EQ (allocations.getCount() + mallocs.getCount(), 0u) << id;
        }
    }
}

TEST (Processor, ParameterMappingToTheEngine)
{
    Processor processor;
    processor.prepareToPlay (48000.0, 256);

    // Defaults: resolution position 19.99986 maps to 280 Hz, and dry/wet 100 percent maps to 1.
    auto p = processor.makeEngineParameters();
    EXPECT_FLOAT_EQ (p.lowBandShift, 0.0f);
    EXPECT_FLOAT_EQ (p.lowBandGain, 1.0f);
    EXPECT_FALSE (p.lowBandBypassed);
    EXPECT_FLOAT_EQ (p.highBandGain, 1.0f);
    EXPECT_FALSE (p.highBandBypassed);
    EXPECT_NEAR (p.resolution, 280.0f, 0.01f);
    EXPECT_FLOAT_EQ (p.splitFreq, 640.0f);
    EXPECT_FLOAT_EQ (p.dryWet, 1.0f);
    EXPECT_FALSE (p.carrierEnabled);
    EXPECT_FLOAT_EQ (p.carrierGateThreshold, 1e-8f) << "the gate is raised by default";

    setParameter (parameterNamed (processor, "lowBandShift"), -12.5f);
    setParameter (parameterNamed (processor, "highBandShift"), 7.0f);
    setParameter (parameterNamed (processor, "resolution"), 50.0f);
    setParameter (parameterNamed (processor, "splitFreq"), 2500.0f);
    setParameter (parameterNamed (processor, "dryWet"), 25.0f);
    setParameter (parameterNamed (processor, "carrierEnabled"), 1.0f);
    // Turning the sidechain gate off lowers the carrier gate threshold from 1e-8 to 1e-10.
    processor.getSideChainGateEnabledValue() = false;
    p = processor.makeEngineParameters();
    EXPECT_FLOAT_EQ (p.lowBandShift, -12.5f);
    EXPECT_FLOAT_EQ (p.highBandShift, 7.0f);
    EXPECT_NEAR (p.resolution, 574.4f, 0.05f);
    EXPECT_FLOAT_EQ (p.splitFreq, 2500.0f);
    // Dry/wet goes from percent to a fraction: 25 gives 0.25.
    EXPECT_FLOAT_EQ (p.dryWet, 0.25f);
    EXPECT_TRUE (p.carrierEnabled);
    EXPECT_FLOAT_EQ (p.carrierGateThreshold, 1e-10f);

    setParameter (parameterNamed (processor, "bypass"), 1.0f);
    // Bypass sets the engine's dry/wet to 0 whatever the parameter holds.
    EXPECT_FLOAT_EQ (processor.makeEngineParameters().dryWet, 0.0f);

    // Solo keeps the soloed band's power switch, silences the other band and never bypasses it.
    struct SoloCase
    {
        int solo;
        bool lowOn, highOn;
        float lowGain, highGain;
        bool lowBypassed, highBypassed;
    };
    // Example: solo 1 with low off gives low gain 1 with low bypassed, and high gain 0 with high
    // not bypassed; without solo, each band keeps gain 1 and is bypassed when it is off.
    const SoloCase soloCases[] = {
        { 0, false, true, 1.0f, 1.0f, true, false },  { 0, true, false, 1.0f, 1.0f, false, true },
        { 1, false, false, 1.0f, 0.0f, true, false }, { 1, true, true, 1.0f, 0.0f, false, false },
        { 2, false, false, 0.0f, 1.0f, false, true }, { 2, true, true, 0.0f, 1.0f, false, false },
    };

    for (const auto& c : soloCases)
    {
        SCOPED_TRACE (testing::Message() << "solo " << c.solo << " low " << c.lowOn << " high " << c.highOn);
        setParameter (parameterNamed (processor, "soloBand"), (float)c.solo);
        setParameter (parameterNamed (processor, "lowBandOnOff"), c.lowOn ? 1.0f : 0.0f);
        setParameter (parameterNamed (processor, "highBandOnOff"), c.highOn ? 1.0f : 0.0f);
        p = processor.makeEngineParameters();
        EXPECT_FLOAT_EQ (p.lowBandGain, c.lowGain);
        EXPECT_FLOAT_EQ (p.highBandGain, c.highGain);
        EXPECT_EQ (p.lowBandBypassed, c.lowBypassed);
        EXPECT_EQ (p.highBandBypassed, c.highBypassed);
    }

    // Only indices 0 and 1 are passed on as they are; 2, 4 and 6 fall back to 0.
    for (const auto& [index, expected] : { std::pair { 0, 0 }, { 1, 1 }, { 2, 0 }, { 4, 0 }, { 6, 0 } })
    {
        setParameter (parameterNamed (processor, "carrierSource"), (float)index);
        EXPECT_EQ (processor.getCarrierSourceIndex(), expected) << index;
    }
}

TEST (Processor, SplitFrequencyStaysBelowHalfTheSampleRate)
{
    Processor processor;
    processor.prepareToPlay (Processor::minimumSampleRate, 256);
    // 20000 Hz asked for at the minimum rate.
    setParameter (parameterNamed (processor, "splitFreq"), 20000.0f);

    const auto split = processor.makeEngineParameters().splitFreq;
    // Clamped to just under half the rate, within 1 Hz of it.
    EXPECT_LT (split, Processor::minimumSampleRate / 2.0);
    EXPECT_GT (split, Processor::minimumSampleRate / 2.0 - 1.0);
}

TEST (Processor, SidechainLevelIsPublished)
{
    Processor processor;
    processor.prepareToPlay (48000.0, 480);
    EXPECT_EQ (processor.getSideChainLevel(), 0.0f);

    const std::vector<Signal> main (2, Signal (4800, 0.0f));
    // 100 ms of full-level sidechain on both channels against silent main input, in ten blocks of
    // 480 samples.
    run (processor, main, 480, std::vector<Signal> (2, Signal (4800, 1.0f)));
    EXPECT_GT (processor.getSideChainLevel(), 0.95f);
    EXPECT_LE (processor.getSideChainLevel(), 1.0f);
    // After processing, the spectrum rate is the prepared rate.
    EXPECT_EQ (processor.getSpectrumSampleRate(), std::optional<float> (48000.0f));
}

TEST (Processor, ParameterChangeAfterAPresetMarksItModifiedOnce)
{
    Processor processor;
    auto modified = processor.getPresetModifiedValue();
    auto& dryWet = parameterNamed (processor, "dryWet");

    // No preset is loaded yet, so a change marks nothing.
    setParameter (dryWet, 50.0f);
    EXPECT_FALSE (static_cast<bool> (modified.getValue())) << "no preset loaded: nothing to mark";

    processor.getPresetIndexValue() = 3;
    // The change comes from another thread, as host automation may.
    std::thread automation ([&] { setParameter (dryWet, 60.0f); });
    automation.join();
    EXPECT_TRUE (static_cast<bool> (modified.getValue())) << "the cache turns at once";

    // Once pending messages have run, the saved state carries the mark too.
    test_support::dispatchPendingMessages();
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    EXPECT_TRUE (static_cast<bool> (juce::ValueTree::readFromData (
        chunk.getData(), chunk.getSize())[StateIdentifiers::presetModificationProperty]));
}

TEST (Processor, AStateSavedBeforeTheMarkIsWrittenStillCarriesIt)
{
    struct Case
    {
        const char* name;
        // Installed with setHostStateThreadCheck for the case; nullptr leaves the default check in
        // place.
        HostStateThreadCheck hostCheck;
        std::function<juce::MemoryBlock (Processor&)> save;
    };
    const Case cases[] = {
        { "saved on the message thread", nullptr, [] (Processor& p) { return test_support::saveState (p); } },
        { "saved on the host's own thread", [] { return true; },
          [] (Processor& p)
          {
              juce::MemoryBlock chunk;
              std::thread host ([&] { chunk = test_support::saveState (p); });
              host.join();
              return chunk;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set for each case and reset right after saving, so later cases and tests see the
        // default.
        setHostStateThreadCheck (c.hostCheck);
        Processor processor;
        processor.loadFactoryPreset (1);
        // The preset load settles before the parameter moves.
        test_support::dispatchPendingMessages();

        setParameter (parameterNamed (processor, "dryWet"), 10.0f); // the mark's writer is now pending
        // Saved before the pending write has run on the message thread.
        const auto chunk = c.save (processor);
        setHostStateThreadCheck (nullptr);
        EXPECT_TRUE (
            static_cast<bool> (test_support::treeOf (chunk)[StateIdentifiers::presetModificationProperty]));

        Processor restored;
        // The restored instance takes the mark from the state.
        test_support::loadState (restored, chunk);
        EXPECT_TRUE (static_cast<bool> (restored.getPresetModifiedValue().getValue()));
    }
}

TEST (Processor, AStateBringsItsOwnPresetMarks)
{
    juce::MemoryBlock chunk;
    {
        Processor source;
        source.loadFactoryPreset (3);
        // Lets the preset's own updates run before saving, so the chunk holds a settled state.
        test_support::dispatchPendingMessages();
        source.getStateInformation (chunk);
    }

    // The preset's values differ from a fresh instance's, so applying them moves every parameter.
    Processor restored;
    restored.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    test_support::dispatchPendingMessages();
    // The preset index comes from the state.
    EXPECT_EQ (static_cast<int> (restored.getPresetIndexValue().getValue()), 3);
    // Applying the state moves every parameter, yet the mark stays off: the state's own mark wins.
    EXPECT_FALSE (static_cast<bool> (restored.getPresetModifiedValue().getValue()));

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    // Saving the restored instance again gives the same bytes.
    EXPECT_EQ (again, chunk);

    setParameter (parameterNamed (restored, "dryWet"), 10.0f);
    EXPECT_TRUE (static_cast<bool> (restored.getPresetModifiedValue().getValue()))
        << "later moves still mark it";
}

TEST (Processor, StateRoundTripRestoresParametersAndProperties)
{
    juce::MemoryBlock chunk;
    {
        Processor source;
        setParameter (parameterNamed (source, "highBandShift"), -7.0f);
        setParameter (parameterNamed (source, "soloBand"), 2.0f);
        // A property, not a parameter, so the round trip covers both kinds.
        source.getBandLinkEnabledValue() = false;
        source.getStateInformation (chunk);
    }

    Processor restored;
    restored.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_FLOAT_EQ (restored.getHighBandShiftParameter().get(), -7.0f);
    // The solo band is read through its Value after being set through the parameter.
    EXPECT_EQ (static_cast<int> (restored.getSoloBandValue().getValue()), 2);
    EXPECT_FALSE (static_cast<bool> (restored.getBandLinkEnabledValue().getValue()));

    restored.setStateInformation (nullptr, 0); // nothing readable: nothing changes
    EXPECT_FLOAT_EQ (restored.getHighBandShiftParameter().get(), -7.0f);
}

TEST (Processor, CreateEditorOpensTheEditorUnderItsLookAndFeel)
{
    Processor processor;
    // A face resolved under JUCE's own default stays cached by name unless the editor drops it.
    // Fonts share their resolved face with their copies: make a new one each time.
    const auto makeFont = [] { return juce::Font ("Red Hat Display 600", 14.0f, juce::Font::plain); };
    // A face resolved before any editor exists, under JUCE's default look and feel.
    const auto systemFace = makeFont().getTypefacePtr();

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<Editor*> (editor.get()), nullptr);
    // The editor opens at 912 by 600, at the origin.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (912, 600));

    const auto lookAndFeel = getSharedLookAndFeel();
    // The editor's shared look and feel has become the default.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), lookAndFeel.get());
    const auto face = makeFont().getTypefacePtr();
    EXPECT_EQ (face, lookAndFeel->getTypefaceForFont (makeFont()));
    // The new face differs from the one resolved earlier, so the cached system face was dropped.
    EXPECT_NE (face, systemFace);

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    // The saved state now holds an editor child.
    EXPECT_TRUE (juce::ValueTree::readFromData (chunk.getData(), chunk.getSize())
                     .getChildWithName (StateIdentifiers::editor)
                     .isValid());

    // Tells the processor before the unique_ptr destroys the editor.
    processor.editorBeingDeleted (editor.get());
}
