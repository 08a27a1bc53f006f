/*
 * Runs Renderer on WAV files written into a scratch folder and checks the files and Result it
 * produces. The tests cover: bypass reproducing the input, shifts changing it, a short sidechain
 * being padded, refused inputs throwing std::runtime_error without touching the output, a preset
 * combining with parameters, and clipping being counted. SetUp makes the scratch folder the
 * working directory, so command lines use bare names. optionsFor parses them with the built VST3
 * bundle as the plugin, and render ignores progress.
 */
#include <render/Renderer.h>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace
{
/** A scratch folder for the files of one test. */
class RendererTest : public testing::Test
{
protected:
    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    /** Writes deterministic noise, peaking at the given level, as a WAV file. */
    juce::File writeWav (const juce::String& name, int numChannels, double sampleRate, int numSamples,
                         int bitsPerSample = 32, float level = 0.5f) const
    {
        // Seeded from the channel count and length, so the same arguments always give the same
        // noise; the float copy in the clipping test relies on this.
        juce::Random random (numChannels * 1000 + numSamples);
        juce::AudioBuffer<float> audio (numChannels, numSamples);

        // nextFloat lies in [0, 1), so samples lie in [-level, level).
        for (int c = 0; c < numChannels; ++c)
            for (int s = 0; s < numSamples; ++s)
                audio.setSample (c, s, level * (2.0f * random.nextFloat() - 1.0f));

        return writeWav (name, audio, sampleRate, bitsPerSample);
    }

    juce::File writeWav (const juce::String& name, const juce::AudioBuffer<float>& audio, double sampleRate,
                         int bitsPerSample) const
    {
        const auto result = file (name);
        result.deleteFile(); // an output stream would append to it
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            result.createOutputStream().release(), sampleRate,
            static_cast<unsigned int> (audio.getNumChannels()), bitsPerSample, {}, 0));
        EXPECT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        return result;
    }

    // Returns null for a file that is not WAV; tests that expect output check it before use, and
    // readAll assumes a readable file.
    std::unique_ptr<juce::AudioFormatReader> read (const juce::File& wav) const
    {
        return std::unique_ptr<juce::AudioFormatReader> (
            juce::WavAudioFormat().createReaderFor (wav.createInputStream().release(), true));
    }

    juce::AudioBuffer<float> readAll (const juce::File& wav) const
    {
        auto reader = read (wav);
        juce::AudioBuffer<float> audio (static_cast<int> (reader->numChannels),
                                        static_cast<int> (reader->lengthInSamples));
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        return audio;
    }

    static RenderOptions optionsFor (const juce::String& commandLine)
    {
        return RenderOptions::parse (juce::StringArray::fromTokens (commandLine, " ", ""),
                                     juce::File (VESKAR_VST3_BUNDLE));
    }

    Renderer::Result render (const juce::String& commandLine) const
    {
        Renderer renderer (optionsFor (commandLine));
        // Progress reports are dropped; only the Result matters here.
        return renderer.render ([] (double) {});
    }

    // Command lines name files relative to the scratch folder.
    void SetUp() override
    {
        ASSERT_TRUE (folder.getFile().createDirectory());
        folder.getFile().setAsCurrentWorkingDirectory();
    }

    void TearDown() override
    {
        previousDirectory.setAsCurrentWorkingDirectory();
        folder.getFile().deleteRecursively();
    }

    juce::TemporaryFile folder;
    // Captured at construction, before SetUp changes directory; TearDown restores it before
    // deleting the folder, so the process never keeps a removed folder as its working directory.
    const juce::File previousDirectory = juce::File::getCurrentWorkingDirectory();
};
} // namespace

TEST_F (RendererTest, BypassedRenderEqualsTheInputForAnyBlockSize)
{
    struct Case
    {
        int numChannels;
        double sampleRate;
        int blockSize;
    };

    for (const auto& [numChannels, sampleRate, blockSize] :
         { Case{ 2, 48000.0, 512 }, Case{ 1, 44100.0, 100 }, Case{ 2, 96000.0, 4096 } })
    {
        SCOPED_TRACE (juce::String (numChannels) + " channels, " + juce::String (sampleRate) +
                      " Hz, blocks of " + juce::String (blockSize));
        // 30001 samples divides evenly by none of the block sizes: 512 leaves 305, 100 leaves 1,
        // 4096 leaves 1329, so the last block is always partial.
        const auto input = writeWav ("in.wav", numChannels, sampleRate, 30001);
        const auto result = render ("in.wav out.wav bypass=On --block-size " + juce::String (blockSize));

        // Latency is 1024 samples, and 2048 above 64 kHz. The output must still match the input
        // sample for sample, so the renderer must make up for the delay.
        EXPECT_EQ (result.latencySamples, sampleRate > 64000.0 ? 2048 : 1024);
        EXPECT_EQ (result.numSamples, 30001);

        const auto reader = read (file ("out.wav"));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->sampleRate, sampleRate);
        EXPECT_EQ (reader->numChannels, static_cast<unsigned int> (numChannels));
        EXPECT_EQ (reader->lengthInSamples, 30001);

        const auto in = readAll (input);
        const auto out = readAll (file ("out.wav"));
        auto deviation = 0.0f;

        for (int c = 0; c < numChannels; ++c)
            for (int s = 0; s < in.getNumSamples(); ++s)
                deviation = std::max (deviation, std::abs (out.getSample (c, s) - in.getSample (c, s)));

        // The input is 32-bit float, so only processing error shows up here, not quantisation.
        EXPECT_LT (deviation, 1.0e-4f);
    }
}

TEST_F (RendererTest, ShiftChangesTheSoundAndKeepsTheFormat)
{
    const auto input = writeWav ("in.wav", 2, 48000.0, 48000, 16);
    render ("in.wav shifted.wav lowBandShift=-4 highBandShift=-4 splitFreq=800");

    const auto reader = read (file ("shifted.wav"));
    ASSERT_NE (reader, nullptr);
    // A 16-bit input gives a 16-bit output of the same length.
    EXPECT_EQ (reader->bitsPerSample, 16u);
    EXPECT_EQ (reader->lengthInSamples, 48000);

    const auto in = readAll (input);
    const auto out = readAll (file ("shifted.wav"));
    // Both windows start at 4096 samples, past the 1024 samples of latency.
    EXPECT_GT (out.getMagnitude (4096, 40000), 0.05f);

    auto difference = 0.0f;
    for (int s = 4096; s < 44096; ++s)
        difference = std::max (difference, std::abs (out.getSample (0, s) - in.getSample (0, s)));
    EXPECT_GT (difference, 0.05f);
}

TEST_F (RendererTest, ShorterSidechainIsPaddedAndCarriesTheSound)
{
    writeWav ("in.wav", 2, 48000.0, 48000);
    writeWav ("carrier.wav", 1, 48000.0, 24000);
    render ("in.wav out.wav --sidechain carrier.wav carrierEnabled=On carrierSource=Sidechain");

    const auto out = readAll (file ("out.wav"));
    EXPECT_EQ (out.getNumSamples(), 48000);
    // Samples 2048 to 22048 lie within the 24000-sample carrier.
    EXPECT_GT (out.getMagnitude (2048, 20000), 0.01f);
    // Past the end of the carrier the gate closes.
    EXPECT_LT (out.getMagnitude (30000, 18000), 1.0e-4f);
}

TEST_F (RendererTest, RefusesWhatItCannotRenderAndLeavesTheOutputAlone)
{
    writeWav ("in.wav", 2, 48000.0, 4800);
    writeWav ("surround.wav", 3, 48000.0, 4800);
    writeWav ("slow.wav", 1, 8000.0, 4800);
    writeWav ("other-rate.wav", 1, 44100.0, 4800);
    file ("text.wav").replaceWithText ("not audio");
    file ("out.wav").replaceWithText ("keep me");

    // Refused cases include: a missing or non-audio input, three channels, an 8 kHz input, a
    // sidechain at another rate or missing, an unknown parameter, values out of range, of the
    // wrong kind or not among the choices, an unusable plugin path, and an output folder that does
    // not exist.
    const char* commandLines[] = {
        "missing.wav out.wav",
        "text.wav out.wav",
        "surround.wav out.wav",
        "slow.wav out.wav",
        "in.wav out.wav --sidechain other-rate.wav",
        "in.wav out.wav --sidechain missing.wav",
        "in.wav out.wav noSuchParameter=1",
        "in.wav out.wav lowBandShift=40",
        "in.wav out.wav lowBandShift=loud",
        "in.wav out.wav carrierSource=Guitar",
        "in.wav out.wav soloBand=3",
        "in.wav out.wav --plugin missing.vst3",
        "in.wav out.wav --plugin in.wav",
        "in.wav no-such-folder/out.wav",
    };

    for (const auto* commandLine : commandLines)
    {
        EXPECT_THROW (render (commandLine), std::runtime_error) << commandLine;
        EXPECT_EQ (file ("out.wav").loadFileAsString(), "keep me") << commandLine;
    }

    // Nothing half-written stays behind.
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 6);
}

TEST_F (RendererTest, PresetGivesItsParametersAndTheCommandLineOverridesThem)
{
    writeWav ("in.wav", 2, 48000.0, 24000);
    // An argument array keeps "Voice Smurfs" as one argument; the space-split command line of
    // render would break it in two.
    const auto renderWith = [] (juce::StringArray arguments)
    {
        Renderer renderer (RenderOptions::parse (arguments, juce::File (VESKAR_VST3_BUNDLE)));
        renderer.render ([] (double) {});
    };

    // "Voice Smurfs" takes no carrier, so its sound is deterministic.
    renderWith ({ "in.wav", "preset.wav", "--preset", "Voice Smurfs" });
    render ("in.wav explicit.wav lowBandShift=12 highBandShift=-4 resolution=1 splitFreq=4884");
    renderWith ({ "in.wav", "bypassed.wav", "--preset", "Voice Smurfs", "bypass=On" });

    const auto preset = readAll (file ("preset.wav"));
    const auto explicitly = readAll (file ("explicit.wav"));
    const auto input = readAll (file ("in.wav"));
    const auto bypassed = readAll (file ("bypassed.wav"));

    auto fromExplicit = 0.0f, fromInput = 0.0f, bypassedFromInput = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int s = 0; s < input.getNumSamples(); ++s)
        {
            fromExplicit =
                std::max (fromExplicit, std::abs (preset.getSample (c, s) - explicitly.getSample (c, s)));
            fromInput = std::max (fromInput, std::abs (preset.getSample (c, s) - input.getSample (c, s)));
            bypassedFromInput =
                std::max (bypassedFromInput, std::abs (bypassed.getSample (c, s) - input.getSample (c, s)));
        }

    // The explicit parameters must give the very same samples as the preset, so they are exactly
    // the values the preset sets.
    EXPECT_EQ (fromExplicit, 0.0f);
    EXPECT_GT (fromInput, 0.05f);
    // A parameter on the command line is applied after the preset's own and wins.
    EXPECT_LT (bypassedFromInput, 1.0e-4f) << "bypass=On came after the preset's bypass 0";
}

TEST_F (RendererTest, CountsTheSamplesAnIntegerOutputClipsAndAFloatOutputKeeps)
{
    // Full-scale noise with its envelope three octaves up goes past full scale. The float copy holds
    // the very same samples, so both renders put out the same signal.
    writeWav ("loud.wav", 2, 48000.0, 24000, 16, 1.0f);
    // A 32-bit float copy of the same 16-bit samples.
    writeWav ("loud-float.wav", readAll (file ("loud.wav")), 48000.0, 32);

    const auto clipped = render ("loud.wav clipped.wav lowBandShift=36 highBandShift=36");
    const auto kept = render ("loud-float.wav kept.wav lowBandShift=36 highBandShift=36");

    const auto output = readAll (file ("kept.wav"));
    juce::int64 pastFullScale = 0;
    auto peak = 0.0f;

    for (int c = 0; c < output.getNumChannels(); ++c)
        for (int s = 0; s < output.getNumSamples(); ++s)
        {
            const auto magnitude = std::abs (output.getSample (c, s));
            peak = std::max (peak, magnitude);
            pastFullScale += magnitude > 1.0f ? 1 : 0;
        }

    ASSERT_GT (pastFullScale, 0);
    // The 16-bit render must count just the samples that go past 1.0 in the float render, and
    // report the same peak, which the float output keeps unclipped.
    EXPECT_EQ (clipped.numClippedSamples, pastFullScale);
    EXPECT_EQ (clipped.peak, peak);
    EXPECT_EQ (kept.numClippedSamples, 0);
    EXPECT_EQ (kept.peak, peak);
}
