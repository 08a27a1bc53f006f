// VESKAR.vst3 as a DAW sees it: loaded from the built bundle through JUCE's VST3 hosting.

#include "support/HeapAllocationCounter.h"

#include <host/PluginHost.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
// Loads the built VST3 bundle through PluginHost and drives it as a host would. Tests set
// parameters and bus layouts, prepare at a sample rate, then push generated noise, tones or
// impulses through play(). They check latency, bypass alignment, finite output, allocation, state
// save and load, and behaviour across threads. Bus layouts are changed between releaseResources()
// and host.prepare(), and the tests keep that order. The free helpers build inputs and measure
// outputs; largestBlock is the block size prepared for the bypass test and is also used to size
// its input.
constexpr int largestBlock = 8192;

/** Deterministic noise, one independent channel each. */
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, float level = 0.5f, juce::int64 seed = 1)
{
    // The fixed seed makes calls with the same arguments return the same samples; tests pass seed
    // 2 for a sidechain so it differs from a main input made with the default seed 1.
    juce::Random random (seed);
    juce::AudioBuffer<float> noise (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int s = 0; s < numSamples; ++s)
            noise.setSample (c, s, level * (2.0f * random.nextFloat() - 1.0f));

    return noise;
}

juce::AudioBuffer<float> makeTone (int numChannels, int numSamples, double frequency, double sampleRate)
{
    juce::AudioBuffer<float> tone (numChannels, numSamples);

    // Phase advance per sample in radians; e.g. 220 Hz at 48000 Hz gives about 0.0288 rad, so one
    // cycle spans about 218 samples.
    const auto step = juce::MathConstants<double>::twoPi * frequency / sampleRate;

    for (int c = 0; c < numChannels; ++c)
        for (int s = 0; s < numSamples; ++s)
            tone.setSample (c, s, 0.5f * static_cast<float> (std::sin (step * static_cast<double> (s))));

    return tone;
}

bool isFinite (const juce::AudioBuffer<float>& buffer)
{
    // Returns false at the first NaN or infinity; a buffer with no channels or samples counts as
    // finite.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int s = 0; s < buffer.getNumSamples(); ++s)
            if (! std::isfinite (buffer.getSample (c, s)))
                return false;

    return true;
}

float peakFrom (const juce::AudioBuffer<float>& buffer, int startSample)
{
    auto peak = 0.0f;

    // Largest absolute sample over all channels from startSample on; gives 0 when startSample is
    // at or past the end.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int s = startSample; s < buffer.getNumSamples(); ++s)
            peak = std::max (peak, std::abs (buffer.getSample (c, s)));

    return peak;
}

/** Largest difference between output and input delayed by the given number of samples (zeros before). */
float deviationFromDelayedInput (const juce::AudioBuffer<float>& output,
                                 const juce::AudioBuffer<float>& input, int delay)
{
    auto deviation = 0.0f;

    // Walks the output's channels and length, so the input must have at least as many channels and
    // samples.
    for (int c = 0; c < output.getNumChannels(); ++c)
        for (int s = 0; s < output.getNumSamples(); ++s)
        {
            // Before the delay the expected output is silence; e.g. with delay 1024, output sample
            // 1030 is compared with input sample 6.
            const auto expected = s >= delay ? input.getSample (c, s - delay) : 0.0f;
            deviation = std::max (deviation, std::abs (output.getSample (c, s) - expected));
        }

    return deviation;
}

// Each test gets a freshly loaded instance, plus helpers that change its buses, run audio through
// it and reach its VST3 component.
class VeskarVst3Test : public testing::Test
{
protected:
    juce::AudioPluginInstance& plugin() const { return host.getInstance(); }

    void setLayout (int mainChannels, int sidechainChannels) const
    {
        // Maps a channel count to a set: 0 disables the bus, 1 is mono and any larger count is
        // stereo.
        const auto channelSet = [] (int numChannels)
        {
            return numChannels == 0   ? juce::AudioChannelSet::disabled()
                   : numChannels == 1 ? juce::AudioChannelSet::mono()
                                      : juce::AudioChannelSet::stereo();
        };

        setLayout (channelSet (mainChannels), channelSet (sidechainChannels));
    }

    void setLayout (const juce::AudioChannelSet& main, const juce::AudioChannelSet& sidechain) const
    {
        // Both main buses take the same set and input bus 1 takes the sidechain, so the layout
        // must have a second input bus; the plug-in must accept the whole layout.
        auto layout = plugin().getBusesLayout();
        layout.inputBuses.getReference (0) = main;
        layout.outputBuses.getReference (0) = main;
        layout.inputBuses.getReference (1) = sidechain;
        ASSERT_TRUE (plugin().setBusesLayout (layout))
            << main.getDescription() << " main, " << sidechain.getDescription() << " sidechain";
    }

    /** Plays main (and sidechain, when given) through the plug-in in blocks of the given sizes, taken in
        turn; returns the main output. */
    juce::AudioBuffer<float> play (const juce::AudioBuffer<float>& main,
                                   const juce::AudioBuffer<float>* sidechain,
                                   const std::vector<int>& blockSizes) const
    {
        // Channels past the main bus count as sidechain; e.g. a stereo main bus and a mono
        // sidechain give 3 inputs, numMain 2 and numSidechain 1.
        const auto numMain = plugin().getMainBusNumInputChannels();
        const auto numSidechain = plugin().getTotalNumInputChannels() - numMain;
        juce::AudioBuffer<float> output (plugin().getMainBusNumOutputChannels(), main.getNumSamples());
        // One scratch buffer serves as both input and output. It is wide enough for either side
        // and as long as the longest block size, so setSize below can shrink it without
        // reallocating.
        juce::AudioBuffer<float> block (
            std::max (plugin().getTotalNumInputChannels(), plugin().getTotalNumOutputChannels()),
            *std::max_element (blockSizes.begin(), blockSizes.end()));
        juce::MidiBuffer midi;

        // start advances by the samples played, while next picks the block size in turn and wraps
        // round the list.
        for (int start = 0, next = 0; start < main.getNumSamples(); ++next)
        {
            // The last block is cut to what remains; e.g. 1000 samples with sizes {333, 1, 2048}
            // play as 333, 1 and 666.
            const auto numSamples = std::min (blockSizes[static_cast<std::size_t> (next) % blockSizes.size()],
                                              main.getNumSamples() - start);
            // Keeps the channel count and drops the content; avoidReallocating reuses the storage
            // sized above.
            block.setSize (block.getNumChannels(), numSamples, false, false, true);
            // Clearing zeroes every channel not filled below, so a missing sidechain reads as
            // silence.
            block.clear();

            for (int c = 0; c < numMain; ++c)
                block.copyFrom (c, 0, main, c, start, numSamples);

            // With a null sidechain the loop stops at once; a given sidechain must have at least
            // numSidechain channels.
            for (int c = 0; sidechain != nullptr && c < numSidechain; ++c)
                block.copyFrom (numMain + c, 0, *sidechain, c, start, numSamples);

            plugin().processBlock (block, midi);

            // processBlock writes its result in place, so the first main-output channels of the
            // same buffer are the output.
            for (int c = 0; c < output.getNumChannels(); ++c)
                output.copyFrom (c, start, block, c, 0, numSamples);

            start += numSamples;
        }

        return output;
    }

    /** The plug-in's own IComponent, whose state calls some hosts make from any thread; JUCE's
        hosting side would take the message manager lock around each. */
    Steinberg::Vst::IComponent& component() const
    {
        // Records the IComponent when the instance is a VST3 one; otherwise visitVST3Client is not
        // called and found stays null.
        struct ComponentFinder : juce::ExtensionsVisitor
        {
            void visitVST3Client (const VST3Client& client) override { found = client.getIComponentPtr(); }

            Steinberg::Vst::IComponent* found = nullptr;
        };

        ComponentFinder finder;
        plugin().getExtensions (finder);

        // Throws rather than return a null reference, so misuse fails loudly instead of
        // dereferencing null.
        if (finder.found == nullptr)
            throw std::runtime_error ("no IComponent");

        return *finder.found;
    }

    // Each fixture loads its own instance from the path given by VESKAR_VST3_BUNDLE.
    PluginHost host { juce::File (VESKAR_VST3_BUNDLE) };
};

/** A Steinberg memory stream that the test owns; the plug-in only borrows it. */
struct OwnedStream
{
    // Holds the one reference the test takes on the stream.
    OwnedStream() : stream (new Steinberg::MemoryStream()) {}
    // Copying is off so that reference is released exactly once.
    OwnedStream (const OwnedStream&) = delete;
    ~OwnedStream() { stream->release(); }

    Steinberg::MemoryStream* stream;
};
} // namespace

// Checks what the host scanned from the bundle: name, vendor, version, category, format, and that
// it is an effect rather than an instrument.
TEST_F (VeskarVst3Test, PublishesItsIdentity)
{
    const auto& description = host.getDescription();
    EXPECT_EQ (description.name, "VESKAR");
    EXPECT_EQ (description.manufacturerName, "Brelix");
    EXPECT_EQ (description.version, "1.0.1");
    EXPECT_EQ (description.category, "Fx|Tools");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
}

TEST_F (VeskarVst3Test, ListsTheElevenParametersInOrderWithTheirTexts)
{
    struct Expected
    {
        const char* identifier;
        const char* name;
        const char* label;
        const char* defaultText;
        int numSteps; // 0 for continuous
    };

    // Entries follow the plug-in's parameter index order, so the loop below pairs expected[i] with
    // parameters[i].
    const Expected expected[] = {
        { "lowBandShift", "Low Band Shift", "st", "0.0", 0 },
        { "lowBandOnOff", "Low Band On/Off", "", "On", 2 },
        { "highBandShift", "High Band Shift", "st", "0.0", 0 },
        { "highBandOnOff", "High Band On/Off", "", "On", 2 },
        { "resolution", "Resolution", "Hz", "20.0", 0 },
        { "splitFreq", "Split Frequency", "Hz", "640.0", 0 },
        { "dryWet", "Dry/Wet", "%", "100", 0 },
        { "soloBand", "Solo Band", "", "None", 3 },
        { "bypass", "Bypass", "", "Off", 2 },
        { "carrierEnabled", "Carrier On/Off", "", "Off", 2 },
        { "carrierSource", "Carrier Source", "", "Noise", 7 },
    };

    // The plug-in takes MIDI but publishes no hidden parameters for MIDI controllers: a host scans,
    // lists and saves exactly these.
    EXPECT_TRUE (plugin().acceptsMidi());
    const auto& parameters = plugin().getParameters();
    // Stops the test on a count mismatch, since expected[i] below needs equal sizes.
    ASSERT_EQ (parameters.size(), static_cast<int> (std::size (expected)));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& e = expected[i];
        auto* parameter = parameters[i];
        SCOPED_TRACE (e.identifier);

        // Lookup by identifier must return the same object as the index, tying each identifier to
        // its position.
        EXPECT_EQ (host.findParameter (e.identifier), parameter);
        EXPECT_EQ (parameter->getName (100), e.name);
        EXPECT_EQ (parameter->getLabel(), e.label);
        // Text is asked at the default normalised value, with room for 100 characters.
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 100), e.defaultText);
        EXPECT_EQ (parameter->isDiscrete(), e.numSteps != 0);

        if (e.numSteps != 0)
        {
            EXPECT_EQ (parameter->getNumSteps(), e.numSteps);
        }
    }

    // Formats a normalised value of the named parameter; it dereferences the lookup, so the
    // identifier must exist.
    const auto textAt = [&] (const char* identifier, float normalised)
    { return host.findParameter (identifier)->getText (normalised, 100); };

    // The range ends of the semitone shifts: 0 gives -36.0 and 1 gives 36.0.
    EXPECT_EQ (textAt ("lowBandShift", 0.0f), "-36.0");
    EXPECT_EQ (textAt ("highBandShift", 1.0f), "36.0");
    EXPECT_EQ (textAt ("splitFreq", 1.0f), "20000.0");
    EXPECT_EQ (textAt ("dryWet", 0.999f), "99");
    // With three steps, 0.5 is the middle choice and 1.0 the last.
    EXPECT_EQ (textAt ("soloBand", 0.5f), "Low Band Solo");
    EXPECT_EQ (textAt ("soloBand", 1.0f), "High Band Solo");
    // Seven steps put choice k at k/6, so 1/6 is the second choice, Sidechain, and 1.0 the
    // seventh, which reads n/a.
    EXPECT_EQ (textAt ("carrierSource", 1.0f / 6.0f), "Sidechain");
    EXPECT_EQ (textAt ("carrierSource", 1.0f), "n/a");
}

TEST_F (VeskarVst3Test, OwnBypassParameterIsTheHostsBypass)
{
    // The parameter JUCE reports as the host's bypass must be the plug-in's own bypass, at index 8
    // as in the list above.
    auto* bypass = plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, host.findParameter ("bypass"));
    EXPECT_EQ (bypass, plugin().getParameters()[8]);
}

TEST_F (VeskarVst3Test, ReportsLatencyForTheSampleRate)
{
    // Expected latency per rate: 1024 samples at 48000, 44100 and 11025 Hz, then doubling to 2048
    // at 96000 Hz and 4096 at 192000 Hz.
    const std::pair<double, int> cases[] = {
        { 48000.0, 1024 }, { 96000.0, 2048 }, { 192000.0, 4096 }, { 44100.0, 1024 }, { 11025.0, 1024 }
    };

    for (const auto& [sampleRate, latency] : cases)
    {
        // Each prepare is followed by a fresh latency read, with no releaseResources in between.
        host.prepare (sampleRate, 512);
        EXPECT_EQ (plugin().getLatencySamples(), latency) << sampleRate << " Hz";
    }
}

TEST_F (VeskarVst3Test, BypassGivesTheInputDelayedByExactlyTheLatency)
{
    struct Case
    {
        int mainChannels;
        int sidechainChannels;
        double sampleRate;
        std::vector<int> blockSizes;
    };

    // Cases mix channel counts, rates and irregular block sizes, from single samples up to
    // largestBlock, to catch misalignment at block edges.
    const Case cases[] = {
        { 2, 2, 48000.0, { 512 } },           { 2, 0, 48000.0, { 1, 7, 64, 480, 8192, 3, 1000, 4096 } },
        { 1, 0, 96000.0, { 256 } },           { 1, 1, 44100.0, { 8192 } },
        { 2, 1, 192000.0, { 333, 1, 2048 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mainChannels) + " main, " + juce::String (c.sidechainChannels) +
                      " sidechain, " + juce::String (c.sampleRate) + " Hz");
        // Resources are released before the layout changes and prepare comes after, so the layout
        // is set while the instance is unprepared.
        plugin().releaseResources();
        setLayout (c.mainChannels, c.sidechainChannels);
        host.setParameter ("bypass", "On");
        // Prepared for largestBlock because the second case plays blocks of 8192.
        host.prepare (c.sampleRate, largestBlock);

        const auto latency = plugin().getLatencySamples();
        // Long enough to pass the latency several times; e.g. at 48000 Hz that is 4096 + 24576 =
        // 28672 samples.
        const auto input = makeNoise (c.mainChannels, 4 * latency + 3 * largestBlock);
        // With the sidechain bus off this buffer has zero channels; seed 2 keeps it apart from the
        // main noise.
        const auto sidechain = makeNoise (c.sidechainChannels, input.getNumSamples(), 0.5f, 2);
        const auto output = play (input, &sidechain, c.blockSizes);

        // Bypass must pass the input unchanged, only delayed, with near silence for the first
        // latency samples.
        EXPECT_LT (deviationFromDelayedInput (output, input, latency), 1.0e-4f);
        // One sample off would be plain to see in noise.
        EXPECT_GT (deviationFromDelayedInput (output, input, latency + 1), 0.1f);
    }
}

TEST_F (VeskarVst3Test, CarrierFromTheSidechainBusIsSilentWhenTheBusIsOff)
{
    // The carrier is taken from the sidechain; with zero channels the sidechain buffer is empty
    // and nothing is copied.
    host.setParameter ("carrierEnabled", "On");
    host.setParameter ("carrierSource", "Sidechain");

    for (const auto sidechainChannels : { 2, 1, 0 })
    {
        SCOPED_TRACE (juce::String (sidechainChannels) + " sidechain channels");
        plugin().releaseResources();
        setLayout (2, sidechainChannels);
        host.prepare (48000.0, 512);

        const auto latency = plugin().getLatencySamples();
        const auto input = makeNoise (2, 48000);
        const auto sidechain = makeNoise (sidechainChannels, input.getNumSamples(), 0.5f, 2);
        const auto output = play (input, &sidechain, { 512 });

        // ASSERT ends the test at the first non-finite output, before the level checks.
        ASSERT_TRUE (isFinite (output));

        // A silent carrier gates the wet signal: no sound without a sidechain.
        if (sidechainChannels == 0)
            EXPECT_LT (peakFrom (output, 0), 1.0e-6f);
        else
            EXPECT_GT (peakFrom (output, 2 * latency), 0.01f);
    }
}

TEST_F (VeskarVst3Test, StaysSilentBelowTheLowestRateAndRecoversAfterwards)
{
    host.setParameter ("bypass", "On");
    // 8000 Hz is the lowest rate tried; even with bypass on, the output must be exactly zero.
    host.prepare (8000.0, 512);
    EXPECT_EQ (peakFrom (play (makeNoise (2, 16000), nullptr, { 512 }), 0), 0.0f);

    // After releasing, the same instance is prepared at 44100 Hz and must report 1024 samples and
    // pass audio through again.
    plugin().releaseResources();
    host.prepare (44100.0, 512);
    const auto latency = plugin().getLatencySamples();
    EXPECT_EQ (latency, 1024);

    const auto input = makeNoise (2, 16000);
    EXPECT_LT (deviationFromDelayedInput (play (input, nullptr, { 512 }), input, latency), 1.0e-4f);
}

TEST_F (VeskarVst3Test, NonFiniteInputGivesFiniteOutput)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();

    // Both the processing path and the bypass path must clean bad samples.
    for (const auto bypass : { "Off", "On" })
    {
        SCOPED_TRACE (juce::String ("bypass ") + bypass);
        plugin().releaseResources();
        host.setParameter ("bypass", bypass);
        // A nonzero shift so processing differs from plain pass-through.
        host.setParameter ("highBandShift", "5");
        host.prepare (48000.0, 512);

        auto input = makeNoise (2, 48000);
        // Lone bad samples go on each channel, then a run of 512 NaNs from sample 10000 that spans
        // the two 512-blocks 9728–10239 and 10240–10751.
        input.setSample (0, 1000, nan);
        input.setSample (1, 2000, infinity);
        input.setSample (0, 3000, -infinity);
        for (int s = 10000; s < 10512; ++s)
            input.setSample (1, s, nan);

        const auto output = play (input, nullptr, { 512 });
        // Every output sample must be finite, including those produced from the NaN run.
        EXPECT_TRUE (isFinite (output));
        // The signal around the bad samples keeps coming through.
        EXPECT_GT (peakFrom (output, 40000), 0.01f);
    }
}

TEST_F (VeskarVst3Test, ProcessBlockAllocatesNothingAfterTheFirstBlock)
{
    if (! HeapAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocation counting is off in sanitizer builds";

    // Covers stereo with a stereo sidechain, mono without one, and a six-channel 5.1 main bus.
    const std::pair<juce::AudioChannelSet, juce::AudioChannelSet> layouts[] = {
        { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
        { juce::AudioChannelSet::mono(), juce::AudioChannelSet::disabled() },
        { juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::disabled() },
    };

    for (const auto& [main, sidechain] : layouts)
    {
        SCOPED_TRACE (main.getDescription() + " main, " + sidechain.getDescription() + " sidechain");
        plugin().releaseResources();
        setLayout (main, sidechain);
        // The carrier is on so its path runs too.
        host.setParameter ("carrierEnabled", "On");
        host.prepare (48000.0, 512);

        // JUCE 7.0.5's VST3 wrapper copies the channel map (a std::vector) of every input bus, enabled
        // or not, on each block before it calls the processor; nothing else may allocate.
        const auto wrapperAllocations = static_cast<std::size_t> (plugin().getBusCount (true));

        // The buffer covers the wider side, as in play().
        const auto numChannels =
            std::max (plugin().getTotalNumInputChannels(), plugin().getTotalNumOutputChannels());
        const auto noise = makeNoise (numChannels, 512);
        juce::AudioBuffer<float> block (numChannels, 512);
        juce::MidiBuffer midi;
        auto* shift = host.findParameter ("lowBandShift");

        // The first block is not counted, so any allocations it makes are allowed.
        block.makeCopyOf (noise, true);
        plugin().processBlock (block, midi);

        // Twenty automation changes in 200 blocks: at i = 0, 10, …, 190 the shift moves to i /
        // 200, from 0 up to 0.95.
        for (int i = 0; i < 200; ++i)
        {
            // Automation, as a DAW sends it: the change reaches the plug-in inside the next processBlock.
            if (i % 10 == 0)
                shift->setValueNotifyingHost (static_cast<float> (i) / 200.0f);

            block.makeCopyOf (noise, true);
            // Every third block is the full 512 and the rest are 100 + i, from 101 to 299, so
            // sizes never exceed the prepared 512. Keeping content and avoiding reallocation keeps
            // the resize itself from allocating.
            block.setSize (numChannels, i % 3 == 0 ? 512 : 100 + i, true, false, true);

            // Created after the test's own buffer work, so it counts only allocations inside
            // processBlock.
            HeapAllocationCounter allocations;
            plugin().processBlock (block, midi);
            // The only allowed allocations are one per input bus, e.g. 2 when a sidechain bus
            // exists even while disabled.
            ASSERT_EQ (allocations.getCount(), wrapperAllocations) << "block " << i;
        }
    }
}

TEST_F (VeskarVst3Test, StateRoundTripRestoresTheParametersInAFreshInstance)
{
    // Every parameter is set by text to a value off its default, so each restored value can be
    // told apart from its default below.
    const std::pair<const char*, const char*> settings[] = {
        { "lowBandShift", "-7.5" }, { "lowBandOnOff", "Off" }, { "highBandShift", "12" },
        { "highBandOnOff", "Off" }, { "resolution", "55" },    { "splitFreq", "1234" },
        { "dryWet", "40" },         { "soloBand", "2" },       { "bypass", "On" },
        { "carrierEnabled", "On" }, { "carrierSource", "1" },
    };

    for (const auto& [identifier, value] : settings)
        host.setParameter (identifier, value);

    // Two saves with no change between them must give identical bytes, so comparing the restored
    // instance's bytes later is meaningful.
    juce::MemoryBlock state, again;
    plugin().getStateInformation (state);
    plugin().getStateInformation (again);
    EXPECT_EQ (again, state) << "saving twice gives the same bytes";

    // A second, independent instance from the same bundle, never prepared, takes the saved bytes.
    const PluginHost restored { juce::File (VESKAR_VST3_BUNDLE) };
    restored.getInstance().setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    for (const auto& [identifier, value] : settings)
    {
        const auto* before = host.findParameter (identifier);
        const auto* after = restored.findParameter (identifier);
        ASSERT_NE (after, nullptr) << identifier;
        // Fails if a parameter kept its default, which would mean its value was not loaded.
        EXPECT_NE (after->getValue(), after->getDefaultValue()) << identifier;
        EXPECT_NEAR (after->getValue(), before->getValue(), 1.0e-6f) << identifier;
    }

    juce::MemoryBlock restoredState;
    restored.getInstance().getStateInformation (restoredState);
    // Re-saving the restored instance must give back the same bytes, so nothing is lost or altered
    // on the way through.
    EXPECT_EQ (restoredState, state);
}

TEST_F (VeskarVst3Test, SavingStateDuringPlaybackLeavesTheSoundAlone)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // 600 blocks of 512 at 48000 Hz is 307200 samples, 6.4 seconds of tone.
    constexpr int numBlocks = 600;
    // The audio thread waits for the saves where it gets ahead of them, so that 150 saves fall
    // inside the run however fast either thread is.
    constexpr int blocksPerSave = 4;

    host.setParameter ("highBandShift", "5");
    // A 220 Hz tone at half scale on both channels for the whole run.
    const auto tone = makeTone (2, numBlocks * blockSize, 220.0, sampleRate);

    struct Run
    {
        // Holds the whole run's output, how many saves were made, and how many of them differed
        // from the save taken before playback.
        juce::AudioBuffer<float> output;
        int numSaves = 0;
        int numChangedStates = 0;
    };

    // The host's audio thread plays the tone while its message thread saves, when asked, as often
    // as it can.
    const auto playTone = [&] (bool saving)
    {
        // Each run starts from a fresh prepare so both runs begin alike.
        plugin().releaseResources();
        host.prepare (sampleRate, blockSize);

        juce::MemoryBlock stateAtRest;
        // Reference bytes taken before playback; every save during playback is compared with them.
        plugin().getStateInformation (stateAtRest);

        Run run;
        run.output.setSize (2, tone.getNumSamples());
        std::atomic<int> savesDone { 0 };
        std::atomic<bool> finished { false };

        std::thread audio (
            [&]
            {
                // The block is sized to the input channel count and only channels 0 and 1 are
                // filled, so it expects the default stereo input.
                juce::AudioBuffer<float> block (plugin().getTotalNumInputChannels(), blockSize);
                juce::MidiBuffer midi;

                for (int b = 0; b < numBlocks; ++b)
                {
                    // Block b waits until b / blocksPerSave saves have finished, e.g. block 8
                    // waits for 2; with saving off it never waits.
                    while (saving && savesDone.load() < b / blocksPerSave)
                        std::this_thread::yield();

                    block.clear();
                    for (int c = 0; c < 2; ++c)
                        block.copyFrom (c, 0, tone, c, b * blockSize, blockSize);

                    // processBlock runs on this thread while getStateInformation runs on the
                    // calling one.
                    plugin().processBlock (block, midi);

                    for (int c = 0; c < 2; ++c)
                        run.output.copyFrom (c, b * blockSize, block, c, 0, blockSize);
                }

                // Set after the last block; the save loop checks it before each save and stops.
                finished = true;
            });

        while (saving && ! finished)
        {
            juce::MemoryBlock state;
            plugin().getStateInformation (state);
            run.numChangedStates += state == stateAtRest ? 0 : 1;
            // Publishes the count to the audio thread, which may be waiting on it.
            run.numSaves = ++savesDone;
        }

        audio.join();
        return run;
    };

    const auto withoutSaves = playTone (false);
    const auto withSaves = playTone (true);
    EXPECT_GE (withSaves.numSaves, numBlocks / blocksPerSave);
    EXPECT_EQ (withSaves.numChangedStates, 0) << "every save gives the bytes of a save at rest";

    // The plug-in mutes its first latency's worth of output; every block after that carries sound.
    const auto firstSoundingBlock = (plugin().getLatencySamples() + blockSize - 1) / blockSize;
    // Ceiling division; with latency 1024 and blocks of 512, blocks 0 and 1 are skipped and
    // counting starts at block 2.
    int numSilentBlocks = 0, numChangedBlocks = 0;

    for (int b = firstSoundingBlock; b < numBlocks; ++b)
    {
        auto silent = true;
        auto deviation = 0.0f;

        for (int c = 0; c < 2; ++c)
            for (int s = b * blockSize; s < (b + 1) * blockSize; ++s)
            {
                // A block counts as silent only if every sample on both channels is exactly zero.
                silent = silent && withSaves.output.getSample (c, s) == 0.0f;
                deviation = std::max (deviation, std::abs (withSaves.output.getSample (c, s) -
                                                           withoutSaves.output.getSample (c, s)));
            }

        numSilentBlocks += silent ? 1 : 0;
        // Far below the tone's level, above the rounding a second FFT plan may bring.
        numChangedBlocks += deviation > 1.0e-5f ? 1 : 0;
    }

    // Confirms the reference run itself sounds, so zero changed blocks can't come from two silent
    // runs.
    EXPECT_GT (peakFrom (withoutSaves.output, firstSoundingBlock * blockSize), 0.1f);
    EXPECT_EQ (numSilentBlocks, 0) << "of " << numBlocks - firstSoundingBlock << " blocks";
    EXPECT_EQ (numChangedBlocks, 0) << "of " << numBlocks - firstSoundingBlock << " blocks";
}

TEST_F (VeskarVst3Test, NonFiniteParameterValuesGiveTheDefaultOrARangeEnd)
{
    // All eleven identifiers, each driven through every non-finite case.
    const char* identifiers[] = { "lowBandShift", "lowBandOnOff",   "highBandShift", "highBandOnOff",
                                  "resolution",   "splitFreq",      "dryWet",        "soloBand",
                                  "bypass",       "carrierEnabled", "carrierSource" };

    struct Case
    {
        float value;
        const char* what;
        float expected; // normalised; negative for the parameter's default
    };

    const auto infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { std::numeric_limits<float>::quiet_NaN(), "NaN", -1.0f },
        // A NaN with payload bits, which JUCE's own rounding turns into an arbitrary integer.
        { std::nanf ("0x12345"), "NaN with a payload", -1.0f },
        { -std::numeric_limits<float>::quiet_NaN(), "negative NaN", -1.0f },
        { infinity, "+Inf", 1.0f },
        { -infinity, "-Inf", 0.0f },
    };

    host.prepare (48000.0, 512);
    // At 48000 Hz the latency is 1024, so this is 4096 samples, eight blocks of 512.
    const auto input = makeNoise (2, 4 * plugin().getLatencySamples());

    for (const auto* identifier : identifiers)
    {
        auto* parameter = host.findParameter (identifier);
        ASSERT_NE (parameter, nullptr) << identifier;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (identifier) + " = " + c.what);
            // A negative expected value stands for the default: NaNs of any sign or payload fall
            // back to it, while +Inf maps to 1 and -Inf to 0.
            const auto expected = c.expected < 0.0f ? parameter->getDefaultValue() : c.expected;
            const auto expectedText = parameter->getText (expected, 100);
            // The text for the raw non-finite value must match the text for the expected value,
            // checked before anything is set.
            EXPECT_EQ (parameter->getText (c.value, 100), expectedText);

            // Set as a host would, then played through so the plug-in takes the value up during
            // processing.
            parameter->setValueNotifyingHost (c.value);
            const auto output = play (input, nullptr, { 512 });
            EXPECT_TRUE (isFinite (output));
            EXPECT_EQ (parameter->getCurrentValueAsText(), expectedText);

            // Reset to the default so the next case and parameter start from a known state.
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        }
    }
}

TEST_F (VeskarVst3Test, HugeFiniteSamplesGiveFiniteOutput)
{
    constexpr auto largest = std::numeric_limits<float>::max();

    struct Case
    {
        float sample;
        bool inSidechain;
    };

    const Case cases[] = { { 1.0e20f, false }, { largest, false }, { -largest, false }, { 1.0e9f, false },
                           { 1.0e20f, true },  { largest, true },  { -1.0e20f, true } };

    // The carrier comes from the sidechain, so a huge sidechain sample reaches the processing too.
    host.setParameter ("carrierEnabled", "On");
    host.setParameter ("carrierSource", "Sidechain");

    // The largest frames come at the highest rates.
    for (const auto sampleRate : { 48000.0, 192000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.sample) +
                          (c.inSidechain ? " in the sidechain at " : " in the main input at ") +
                          juce::String (sampleRate) + " Hz");
            host.prepare (sampleRate, 512);
            const auto latency = plugin().getLatencySamples();
            // E.g. at 48000 Hz with latency 1024: 12288 samples, the huge sample at 2065 and the
            // sounding check from 8192. At 192000 Hz with latency 4096: 49152 samples, the sample
            // at 8209, and the check from 32768.
            auto input = makeNoise (2, 12 * latency);
            auto sidechain = makeNoise (2, input.getNumSamples(), 0.5f, 2);
            (c.inSidechain ? sidechain : input).setSample (0, 2 * latency + 17, c.sample);

            const auto output = play (input, &sidechain, { 512 });
            EXPECT_TRUE (isFinite (output));
            // Sound goes on once the frames that saw the sample have passed.
            EXPECT_GT (peakFrom (output, 8 * latency), 0.01f);
        }
}

TEST_F (VeskarVst3Test, EveryChannelOfAWideBusKeepsTheLatency)
{
    // Six-channel 5.1 and three-channel LCR, both wider than stereo.
    const juce::AudioChannelSet layouts[] = { juce::AudioChannelSet::create5point1(),
                                              juce::AudioChannelSet::createLCR() };

    for (const auto& layout : layouts)
        for (const auto bypass : { "Off", "On" })
        {
            SCOPED_TRACE (layout.getDescription() + ", bypass " + bypass);
            plugin().releaseResources();
            setLayout (layout, juce::AudioChannelSet::disabled());
            host.setParameter ("bypass", bypass);
            host.prepare (48000.0, 512);

            const auto latency = plugin().getLatencySamples();
            constexpr int impulseAt = 3000;
            // Room for the impulse plus three latencies; e.g. at 48000 Hz that is 3000 + 3072 =
            // 6072 samples, with the peak expected at 4024.
            juce::AudioBuffer<float> input (layout.size(), impulseAt + 3 * latency);
            input.clear();

            for (int c = 0; c < input.getNumChannels(); ++c)
                input.setSample (c, impulseAt, 1.0f);

            // Blocks of 480 don't divide the latency of 1024, so the delayed impulse falls
            // mid-block.
            const auto output = play (input, nullptr, { 480 });

            for (int c = 0; c < output.getNumChannels(); ++c)
            {
                const auto* samples = output.getReadPointer (c);
                const auto peak =
                    std::max_element (samples, samples + output.getNumSamples(),
                                      [] (float a, float b) { return std::abs (a) < std::abs (b); });
                // The largest absolute sample must sit at exactly impulseAt + latency on every
                // channel.
                EXPECT_EQ (peak - samples, impulseAt + latency) << "channel " << c;
                EXPECT_GT (std::abs (*peak), 0.5f) << "channel " << c;
            }
        }
}

TEST_F (VeskarVst3Test, OverlappingLoadsFromSeveralThreadsLeaveTheSoundOn)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    host.setParameter ("highBandShift", "5");
    host.prepare (sampleRate, blockSize);

    OwnedStream saved;
    // Saves through the VST3 component directly, as a host calling from any thread would, rather
    // than through JUCE.
    ASSERT_EQ (component().getState (saved.stream), Steinberg::kResultOk);
    // Copies the saved bytes so each load can write them into a fresh stream.
    const juce::MemoryBlock state (saved.stream->getData(),
                                   static_cast<std::size_t> (saved.stream->getSize()));

    const auto load = [&]
    {
        // Each load has its own stream, so threads share only the saved bytes and the component.
        OwnedStream stream;
        stream.stream->write (const_cast<void*> (state.getData()),
                              static_cast<Steinberg::int32> (state.getSize()), nullptr);
        return component().setState (stream.stream);
    };

    // Each load waits for the plug-in's message thread, so loads that start together overlap.
    constexpr int numThreads = 4;
    constexpr int loadsPerThread = 25;
    std::atomic<int> numStarted { 0 };
    std::atomic<int> numFailed { 0 };
    std::vector<std::thread> loaders;

    for (int t = 0; t < numThreads; ++t)
        loaders.emplace_back (
            [&]
            {
                // Start barrier: each thread counts itself in and spins until all four have, so
                // the loads begin together.
                for (++numStarted; numStarted.load() < numThreads;)
                    std::this_thread::yield();

                for (int i = 0; i < loadsPerThread; ++i)
                    numFailed += load() == Steinberg::kResultOk ? 0 : 1;
            });

    for (auto& loader : loaders)
        loader.join();

    EXPECT_EQ (numFailed.load(), 0);
    // One more load after all threads have finished must also succeed.
    EXPECT_EQ (load(), Steinberg::kResultOk) << "a plain load after them";

    constexpr int numBlocks = 40;
    // 40 blocks of tone after the loads; with latency 1024 the first two are skipped, leaving 38
    // that must each carry sound.
    const auto output = play (makeTone (2, numBlocks * blockSize, 220.0, sampleRate), nullptr, { blockSize });
    const auto firstSoundingBlock = (plugin().getLatencySamples() + blockSize - 1) / blockSize;
    int numSilentBlocks = 0;

    for (int b = firstSoundingBlock; b < numBlocks; ++b)
    {
        juce::AudioBuffer<float> block (2, blockSize);
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, output, c, b * blockSize, blockSize);

        // A block is silent when its peak over both channels is exactly zero.
        numSilentBlocks += peakFrom (block, 0) == 0.0f ? 1 : 0;
    }

    EXPECT_EQ (numSilentBlocks, 0) << "of " << numBlocks - firstSoundingBlock << " blocks";
}
