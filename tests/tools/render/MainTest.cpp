// veskar-render as a user meets it: the built program, run with a command line.

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
struct Run
{
    int exitCode = -1;
    juce::String output;
};

Run runTool (const juce::StringArray& arguments)
{
    juce::StringArray commandLine{ VESKAR_RENDER_TOOL };
    commandLine.addArray (arguments);

    juce::ChildProcess process;
    EXPECT_TRUE (
        process.start (commandLine, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));

    Run run;
    run.output = process.readAllProcessOutput();
    EXPECT_TRUE (process.waitForProcessToFinish (60000));
    run.exitCode = static_cast<int> (process.getExitCode());
    return run;
}

class VeskarRenderTest : public testing::Test
{
protected:
    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::TemporaryFile folder;
};
} // namespace

TEST_F (VeskarRenderTest, RendersAndReportsLatencyAndSpeed)
{
    const auto input = file ("in.wav");
    {
        juce::AudioBuffer<float> tone (1, 48000);
        for (int s = 0; s < tone.getNumSamples(); ++s)
            tone.setSample (0, s, 0.5f * std::sin (0.05f * static_cast<float> (s)));

        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            input.createOutputStream().release(), 48000.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
    }

    const auto run =
        runTool ({ input.getFullPathName(), file ("out.wav").getFullPathName(), "lowBandShift=-4" });

    EXPECT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Latency: 1024 samples")) << run.output;
    EXPECT_TRUE (run.output.contains ("times faster than real time")) << run.output;
    EXPECT_TRUE (file ("out.wav").existsAsFile());
}

TEST_F (VeskarRenderTest, FailsWithAMessageAndAnExitCode)
{
    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
        const char* message;
    };

    const auto missing = file ("missing.wav").getFullPathName();
    const auto output = file ("out.wav").getFullPathName();

    const Case cases[] = {
        { {}, 2, "expected two file names" },
        { { missing, output, "--block-size", "0" }, 2, "--block-size must be" },
        { { missing, output }, 1, "veskar-render: cannot read the input file" },
    };

    for (const auto& c : cases)
    {
        const auto run = runTool (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        EXPECT_FALSE (file ("out.wav").exists());
    }

    const auto help = runTool ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.output.startsWith ("Usage: veskar-render")) << help.output;
}
