/*
 * Checks how RenderOptions::parse turns a command line into files, parameter assignments and
 * options, and which command lines it refuses with std::invalid_argument. The helpers split a
 * command line at spaces and resolve relative names against the current working directory, as
 * parse is expected to. The plugin passed in is the one options.plugin keeps when no --plugin is
 * given.
 */
#include <render/RenderOptions.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// The path need not exist: these tests only compare it with what parse returns.
const juce::File defaultPlugin ("/plugins/VESKAR.vst3");

// The split uses no quote characters, so a name holding a space cannot be written this way; the
// preset test builds its argument arrays directly for that reason.
RenderOptions parse (const juce::String& commandLine)
{
    return RenderOptions::parse (juce::StringArray::fromTokens (commandLine, " ", ""), defaultPlugin);
}

juce::File fromHere (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

TEST (RenderOptionsTest, TakesFilesParametersAndOptionsInAnyOrder)
{
    const auto options = parse ("--sidechain voice.wav in.wav --block-size 64 lowBandShift=3 out/x.wav "
                                "highBandShift=-4.5 --plugin /opt/V.vst3");

    EXPECT_EQ (options.input, fromHere ("in.wav"));
    EXPECT_EQ (options.output, fromHere ("out/x.wav"));
    ASSERT_TRUE (options.sidechain.has_value());
    EXPECT_EQ (*options.sidechain, fromHere ("voice.wav"));
    EXPECT_EQ (options.plugin, juce::File ("/opt/V.vst3"));
    EXPECT_EQ (options.blockSize, 64);
    EXPECT_FALSE (options.showHelp);

    // Parameters keep their command-line order, and their values stay text, even "-4.5".
    ASSERT_EQ (options.parameters.size(), 2u);
    EXPECT_EQ (options.parameters[0], std::make_pair (juce::String ("lowBandShift"), juce::String ("3")));
    EXPECT_EQ (options.parameters[1], std::make_pair (juce::String ("highBandShift"), juce::String ("-4.5")));

    // A file name may hold "=" as long as what precedes it cannot be an identifier.
    EXPECT_EQ (parse ("in.wav ./mix=2.wav").output, fromHere ("mix=2.wav"));
}

TEST (RenderOptionsTest, DefaultsAndHelp)
{
    const auto options = parse ("in.wav out.wav");
    EXPECT_EQ (options.plugin, defaultPlugin);
    EXPECT_EQ (options.blockSize, 512);
    EXPECT_FALSE (options.sidechain.has_value());
    EXPECT_TRUE (options.parameters.empty());

    EXPECT_TRUE (parse ("--help").showHelp);
    EXPECT_TRUE (parse ("in.wav -h").showHelp);
}

TEST (RenderOptionsTest, RejectsBadCommandLines)
{
    // In order: no files, one file, three files, a parameter with no files, --block-size with no
    // value, out-of-range or non-numeric sizes, --sidechain with no file, an unknown option, an
    // output equal to the input, and an output equal to the sidechain.
    const char* commandLines[] = {
        "",
        "in.wav",
        "a.wav b.wav c.wav",
        "lowBandShift=3",
        "in.wav out.wav --block-size",
        "--block-size 0 in.wav out.wav",
        "--block-size 65537 in.wav out.wav",
        "--block-size 12x in.wav out.wav",
        "--block-size -5 in.wav out.wav",
        "--sidechain",
        "--frobnicate in.wav out.wav",
        "in.wav in.wav",
        "--sidechain sc.wav in.wav sc.wav",
    };

    for (const auto* commandLine : commandLines)
        EXPECT_THROW (parse (commandLine), std::invalid_argument) << "\"" << commandLine << "\"";
}

TEST (RenderOptionsTest, TakesAFactoryPresetByNameAndListsThemOnAnUnknownOne)
{
    const auto options =
        RenderOptions::parse ({ "in.wav", "--preset", "Voice Darth", "out.wav" }, defaultPlugin);
    EXPECT_EQ (options.preset, juce::String ("Voice Darth"));
    EXPECT_FALSE (parse ("in.wav out.wav").preset.has_value());
    EXPECT_EQ (parse ("in.wav out.wav --preset Default").preset, juce::String ("Default"));

    // Neither a prefix nor a different case of a preset name is taken; only an exact match is.
    for (const auto* name : { "Voice", "voice darth" })
    {
        try
        {
            RenderOptions::parse ({ "in.wav", "out.wav", "--preset", name }, defaultPlugin);
            ADD_FAILURE() << "\"" << name << "\" was taken";
        }
        catch (const std::invalid_argument& error)
        {
            // The refusal lists the presets, checked by its start and its end.
            EXPECT_TRUE (juce::String (error.what()).contains ("Default, Bass Subbasement, Drums Bus HiFi, "))
                << error.what();
            EXPECT_TRUE (juce::String (error.what()).endsWith ("Voice Smaller, Voice Smurfs"))
                << error.what();
        }
    }

    EXPECT_THROW (parse ("in.wav out.wav --preset"), std::invalid_argument);
}
