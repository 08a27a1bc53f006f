// veskar-render as a user meets it: the built program, run with a command line.

#include "support/MessageLoop.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn takes the environment explicitly; passing environ gives the tool the test program's
// own.
extern char** environ;

namespace
{
// exitCode stays -1 when the tool was not run or did not end.
struct Run
{
    int exitCode = -1;
    juce::String output;
};

/** The tool's exit code and output. A run takes seconds, many times more in a sanitizer build beside
    other tests on a busy machine; one still running at the hang guard has hung. */
Run runTool (const juce::StringArray& arguments)
{
    // After a run that hung, later ones are not waited for: a hang costs the guard once.
    static bool aRunHung = false;
    // Returned as it is, with exitCode -1, when the run is skipped.
    Run run;

    if (aRunHung)
    {
        ADD_FAILURE() << "not run: an earlier run of the tool hung";
        return run;
    }

    // VESKAR_RENDER_TOOL, the path of the built program, comes first, then the arguments as the
    // user would type them.
    juce::StringArray commandLine { VESKAR_RENDER_TOOL };
    commandLine.addArray (arguments);
    const auto program = test_support::runProgram (commandLine);
    EXPECT_TRUE (program.started);
    EXPECT_TRUE (program.ended) << "the tool hung: " << program.output;
    // A tool that failed to start did not hang, so it does not stop later runs.
    aRunHung = program.started && ! program.ended;

    if (program.ended)
        run.exitCode = static_cast<int> (program.exitCode);

    run.output = program.output;
    return run;
}

class VeskarRenderTest : public testing::Test
{
protected:
    // Every file a test makes lives in the scratch folder that TearDown removes.
    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    /** A mono tone as a 16-bit WAV file. */
    juce::File writeTone (const juce::String& name, int numSamples, int bitsPerSample = 16) const
    {
        // A sine at half of full scale, advancing 0.05 radians each sample.
        return writeWav (name, numSamples, bitsPerSample,
                         [] (int s) { return 0.5f * std::sin (0.05f * static_cast<float> (s)); });
    }

    /** A mono sawtooth of 400 Hz at 48 kHz, peaking at the given level, as a 16-bit WAV file. */
    juce::File writeSawtooth (const juce::String& name, float level) const
    {
        // 48000 / 120 = 400 Hz. Each period ramps from -level at s % 120 == 0 to level * 0.983 at
        // s % 120 == 119, so the peak stays just under the given level.
        constexpr int period = 120;
        return writeWav (name, 48000, 16,
                         [level] (int s)
                         { return level * (2.0f * static_cast<float> (s % period) / period - 1.0f); });
    }

    template <typename SampleAt>
    juce::File writeWav (const juce::String& name, int numSamples, int bitsPerSample, SampleAt sampleAt) const
    {
        juce::AudioBuffer<float> tone (1, numSamples);
        for (int s = 0; s < numSamples; ++s)
            tone.setSample (0, s, sampleAt (s));

        const auto result = file (name);
        // The WAV header is complete only once the writer is destroyed, which happens when this
        // function returns, before any caller hands the file to the tool.
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            result.createOutputStream().release(), 48000.0, 1, bitsPerSample, {}, 0));
        EXPECT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples());
        return result;
    }

    /** Overwrites the little-endian field of the given size found offset bytes after the first
        occurrence of chunk (a four-letter chunk name) in the file. */
    static void patchWav (const juce::File& wav, const char* chunk, int offset, juce::uint32 value, int size)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (wav.loadFileAsData (bytes));
        const auto* data = static_cast<const char*> (bytes.getData());
        // With the standard WAV layout, offset 4 after "data" is that chunk's byte count, and
        // offset 22 after "fmt " is the bits-per-sample field.
        const auto* found = std::search (data, data + bytes.getSize(), chunk, chunk + 4);
        ASSERT_NE (found, data + bytes.getSize()) << chunk;

        // Byte i takes bits 8i to 8i+7; for example, 12 written with size 2 becomes the bytes
        // 0x0C, 0x00.
        for (int i = 0; i < size; ++i)
            bytes[static_cast<size_t> (found - data + offset + i)] =
                static_cast<char> ((value >> (8 * i)) & 0xff);

        ASSERT_TRUE (wav.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    // The TemporaryFile only supplies a unique name; the folder itself is made here and removed
    // with its contents in TearDown.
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
    // At 48 kHz the tool reports 1024 samples of latency, the same value RendererTest expects at
    // that rate.
    EXPECT_TRUE (run.output.contains ("Latency: 1024 samples")) << run.output;
    EXPECT_TRUE (run.output.contains ("times faster than real time")) << run.output;
    EXPECT_TRUE (file ("out.wav").existsAsFile());
}

TEST_F (VeskarRenderTest, WarnsWhenTheOutputClipsAndNamesTheRemedy)
{
    struct Case
    {
        float level;
        bool clips;
    };

    // Three octaves up, the sawtooth's weak upper harmonics take on the strength of its lowest ones.
    for (const auto& [level, clips] : { Case { 0.9f, true }, Case { 0.05f, false } })
    {
        SCOPED_TRACE (level);
        const auto input = writeSawtooth ("in-" + juce::String (level) + ".wav", level);
        // 36 semitones is three octaves. At level 0.9 the shifted output passes full scale; at
        // 0.05 it stays below.
        const auto run = runTool ({ input.getFullPathName(), file ("out.wav").getFullPathName(),
                                    "lowBandShift=36", "highBandShift=36" });

        EXPECT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (run.output.contains ("warning"), clips) << run.output;

        if (clips)
        {
            // Keeps the warning line from after "warning: " to the end of the line.
            // getLargeIntValue reads its leading number, the count of clipped samples, which must
            // be above zero.
            const auto warning = run.output.fromFirstOccurrenceOf ("warning: ", false, false)
                                     .upToFirstOccurrenceOf ("\n", false, false);
            EXPECT_GT (warning.getLargeIntValue(), 0) << warning;
            EXPECT_TRUE (warning.contains ("samples went past full scale and were clipped (peak +") &&
                         warning.contains (" dBFS); a 32-bit float input keeps the peaks"))
                << warning;
        }
    }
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

    // Argument errors exit with 2, and failures while rendering exit with 1. The block-size case
    // also names a missing input, yet still exits with 2, so arguments are checked before the
    // input is read.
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
        // No case may leave an output file behind.
        EXPECT_FALSE (file ("out.wav").exists());
    }

    // Help is a success, with exit code 0, and starts with the usage line.
    const auto help = runTool ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.output.startsWith ("Usage: veskar-render")) << help.output;
}

TEST_F (VeskarRenderTest, RefusesBadFilesPathsAndValuesAndLeavesEverythingAsItWas)
{
    const auto input = writeTone ("in.wav", 4800);
    // A snapshot for proving, at the end, that no case touched the input.
    const auto originalInput = input.loadFileAsString();
    // Serves as the main input in the sidechain case, while in.wav becomes the sidechain.
    writeTone ("second.wav", 4800);

    const auto truncated = writeTone ("truncated.wav", 48000);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (truncated.loadFileAsData (bytes));
    // Cuts the file to half its bytes, so the header still promises 48000 samples that are no
    // longer there.
    ASSERT_TRUE (truncated.replaceWithData (bytes.getData(), bytes.getSize() / 2));

    // A data chunk that claims close to 4 GB.
    patchWav (writeTone ("huge-header.wav", 4800), "data", 4, 0xFFFFFFF0u, 4);
    // 12-bit samples in 16-bit containers: the field says 12, the block alignment stays 2.
    patchWav (writeTone ("12-bit.wav", 4800), "fmt ", 22, 12, 2);
    // Zero samples: a valid header with nothing to render.
    writeTone ("empty.wav", 0);

    ASSERT_TRUE (file ("folder").createDirectory());
    ASSERT_EQ (::mkfifo (file ("pipe.wav").getFullPathName().toRawUTF8(), 0644), 0);
    // Outputs that exist but are not regular files: a folder, a named pipe, and a link to the
    // character device /dev/null.
    ASSERT_TRUE (juce::File ("/dev/null").createSymbolicLink (file ("null.wav"), false));
    // linked-folder/in.wav reaches in.wav by another path, so the tool must resolve links to see
    // that the output is the input.
    ASSERT_TRUE (folder.getFile().createSymbolicLink (file ("linked-folder"), false));

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
        std::string message;
    };

    const auto in = input.getFullPathName();
    const auto out = file ("out.wav").getFullPathName();
    // Full path of a name inside the scratch folder.
    const auto at = [this] (const char* name) { return file (name).getFullPathName(); };

    std::vector<Case> cases = {
        { { at ("truncated.wav"), out },
          1,
          "is cut short: its header promises 48000 samples, the file holds" },
        { { at ("huge-header.wav"), out }, 1, "is cut short: its header promises 2147483640 samples" },
        { { at ("12-bit.wav"), out }, 1, "holds 12-bit integer samples" },
        { { at ("empty.wav"), out }, 1, "holds no audio; nothing was rendered" },
        { { in, at ("folder") }, 1, "exists and is not a regular file" },
        { { in, at ("pipe.wav") }, 1, "exists and is not a regular file" },
        { { in, at ("null.wav") }, 1, "exists and is not a regular file" },
        { { in, at ("linked-folder/in.wav") }, 2, "the output file must not be one of the input files" },
        { { at ("second.wav"), at ("linked-folder/in.wav"), "--sidechain", in },
          2,
          "must not be one of the input files" },
        { { in, out, "lowBandShift=0x10" }, 1, "lowBandShift=0x10: the value is not a plain decimal number" },
        { { in, out, "dryWet=1e1" }, 1, "not a plain decimal number" },
        { { in, out, "splitFreq=inf" }, 1, "not a plain decimal number" },
        { { in, out, "splitFreq=nan" }, 1, "not a plain decimal number" },
        { { in, out, "--block-size", "4294967297" }, 2, "--block-size must be" },
        // A folder no one can create files in, even root: the message names the output.
        { { in, "/proc/veskar-render-out.wav" }, 1, "cannot write /proc/veskar-render-out.wav: " },
    };

    // Permissions do not hold root back.
    if (::geteuid() != 0)
    {
        // setReadOnly and then a mode of 0 leave the file unreadable for its owner.
        const auto unreadable = writeTone ("unreadable.wav", 4800);
        ASSERT_TRUE (unreadable.setReadOnly (true));
        ASSERT_EQ (::chmod (unreadable.getFullPathName().toRawUTF8(), 0), 0);
        ASSERT_TRUE (file ("read-only").createDirectory());
        ASSERT_EQ (::chmod (file ("read-only").getFullPathName().toRawUTF8(), 0555), 0);

        cases.push_back ({ { unreadable.getFullPathName(), out }, 1, "cannot read the input file" });
        cases.push_back ({ { in, at ("read-only") + "/out.wav" },
                           1,
                           "cannot write " + at ("read-only").toStdString() + "/out.wav: " });
    }

    // Each case is compared with this count, so a run that leaves a temporary or output file
    // behind, or removes a file, fails.
    const auto filesBefore = folder.getFile().findChildFiles (juce::File::findFilesAndDirectories, false);

    for (const auto& c : cases)
    {
        const auto run = runTool (c.arguments);
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        EXPECT_EQ (run.exitCode, c.exitCode) << run.output;
        EXPECT_TRUE (run.output.contains (c.message)) << run.output;
        // JUCE temporary files carry "_temp" in their names; a message should name the user's
        // output, not the file the tool writes first.
        EXPECT_FALSE (run.output.contains ("_temp")) << "names a temporary file: " << run.output;
        EXPECT_EQ (folder.getFile().findChildFiles (juce::File::findFilesAndDirectories, false).size(),
                   filesBefore.size());
    }

    EXPECT_EQ (input.loadFileAsString(), originalInput);
    EXPECT_TRUE (file ("folder").isDirectory());
    // The pipe and /dev/null must keep their kinds after the runs that tried to write to them.
    EXPECT_TRUE (std::filesystem::is_fifo (file ("pipe.wav").getFullPathName().toStdString()));
    EXPECT_TRUE (std::filesystem::is_character_file ("/dev/null"));
    EXPECT_FALSE (juce::File ("/proc/veskar-render-out.wav").exists());
    ::chmod (file ("read-only").getFullPathName().toRawUTF8(), 0755);
}

TEST_F (VeskarRenderTest, WritesThroughALinkToARegularFile)
{
    const auto input = writeTone ("in.wav", 4800);
    const auto target = file ("target.wav");
    target.replaceWithText ("old");
    // link.wav points at target.wav, which holds three bytes of text.
    ASSERT_TRUE (target.createSymbolicLink (file ("link.wav"), false));

    const auto run = runTool ({ input.getFullPathName(), file ("link.wav").getFullPathName() });
    EXPECT_EQ (run.exitCode, 0) << run.output;
    // The tool writes into the file the link points at, so the link itself stays a link.
    EXPECT_TRUE (file ("link.wav").isSymbolicLink());
    // 4800 samples of 16-bit mono take 9600 bytes of audio, so target.wav now holds a rendering
    // rather than "old".
    EXPECT_GT (target.getSize(), 4800 * 2);
}

TEST_F (VeskarRenderTest, InterruptedRenderLeavesNoTemporaryFile)
{
    // Long enough, in blocks of one sample, to be caught in the middle.
    const auto input = writeTone ("in.wav", 60 * 48000);

    for (const auto signalNumber : { SIGINT, SIGTERM })
    {
        SCOPED_TRACE (signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
        // These strings own the characters that argv points to, and outlive the spawn.
        const std::string tool = VESKAR_RENDER_TOOL;
        const std::string inputPath = input.getFullPathName().toStdString();
        const std::string outputPath = file ("out.wav").getFullPathName().toStdString();
        const char* argv[] = { tool.c_str(),      "--block-size",     "1",
                               inputPath.c_str(), outputPath.c_str(), nullptr };

        // Its progress line would only clutter the test's output.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init (&quiet);
        posix_spawn_file_actions_addopen (&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto spawned =
            ::posix_spawn (&pid, tool.c_str(), &quiet, nullptr, const_cast<char**> (argv), environ);
        posix_spawn_file_actions_destroy (&quiet);
        ASSERT_EQ (spawned, 0);

        // Temporary files are found by the "_temp" part of their names.
        const auto findTemporary = [this]
        { return folder.getFile().findChildFiles (juce::File::findFiles, false, "*_temp*"); };
        // Looked at without collecting it: the tool makes its temporary file soon after it starts, and
        // one that has ended without it never will.
        const auto hasEnded = [pid]
        {
            siginfo_t info {};
            return ::waitid (P_PID, static_cast<id_t> (pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                   info.si_pid == pid;
        };

        // Polls every 10 ms until the temporary file appears, the tool ends, or the hang guard
        // runs out.
        const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + test_support::hangGuardMs;
        while (findTemporary().isEmpty() && ! hasEnded() &&
               juce::Time::getMillisecondCounterHiRes() < giveUpAt)
            juce::Thread::sleep (10);

        const auto temporaries = findTemporary().size();
        const auto endedFirst = hasEnded();

        // Unless exactly one temporary file exists, the tool is killed and reaped, so the failing
        // assertion below leaves no process behind.
        if (temporaries != 1)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
        }

        // The other signal would wait as long.
        ASSERT_EQ (temporaries, 1) << (endedFirst ? "the tool ended first" : "");
        ::kill (pid, signalNumber);

        // The tool must die by the very signal it was sent, after removing its temporary file and
        // without creating out.wav.
        int status = 0;
        ASSERT_EQ (::waitpid (pid, &status, 0), pid);
        EXPECT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == signalNumber) << status;
        EXPECT_TRUE (findTemporary().isEmpty());
        EXPECT_FALSE (file ("out.wav").exists());
    }
}
