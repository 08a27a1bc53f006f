// The user guide as the bundle ships it, read with poppler's command-line tools as a reader's viewer
// would read it.

#include "support/ProgramRun.h"

#include <render/RenderPresets.h>

#include <gtest/gtest.h>

namespace
{
const juce::File guide (VESKAR_BUNDLE_GUIDE);

/** Standard output of a poppler tool run on the guide; empty when the tool fails. */
juce::String runOnGuide (const juce::String& tool, const juce::StringArray& options = {},
                         const juce::StringArray& afterGuide = {})
{
    juce::StringArray commandLine { tool };
    commandLine.addArray (options);
    commandLine.add (guide.getFullPathName());
    commandLine.addArray (afterGuide);

    const auto run = test_support::runProgram (commandLine, juce::ChildProcess::wantStdOut);
    if (! run.started)
    {
        ADD_FAILURE() << tool << " did not start (scripts/setup.sh installs poppler-utils)";
        return {};
    }

    EXPECT_TRUE (run.ended) << tool << " hung";
    EXPECT_EQ (run.exitCode, 0u) << tool;
    return run.output;
}

/** Lines of a poppler listing below its row of dashes. */
juce::StringArray tableRows (const juce::String& listing)
{
    auto lines = juce::StringArray::fromLines (listing.trim());

    while (! lines.isEmpty() && ! lines[0].startsWith ("---"))
        lines.remove (0);

    lines.remove (0);
    return lines;
}

TEST (UserGuideTest, BundleShipsTheGuideAsPdf)
{
    ASSERT_TRUE (guide.existsAsFile()) << guide.getFullPathName();

    juce::FileInputStream stream (guide);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_EQ (stream.readString().substring (0, 5), "%PDF-");

    const auto info = runOnGuide ("pdfinfo");
    EXPECT_TRUE (info.contains ("VESKAR User Guide")) << info;
}

TEST (UserGuideTest, GuideNamesEveryControlAndFactoryPreset)
{
    // Line breaks and runs of blanks fall where the page needs them; the names are what counts.
    auto words =
        juce::StringArray::fromTokens (runOnGuide ("pdftotext", { "-enc", "UTF-8" }, { "-" }), false);
    words.removeEmptyStrings();
    const auto text = words.joinIntoString (" ");

    juce::StringArray names { "Low Shift",
                              "High Shift",
                              "Band power",
                              "S (solo)",
                              "Link",
                              "Split Frequency",
                              "Resolution",
                              "Dry/Wet",
                              "Bypass",
                              "Carrier",
                              "Noise",
                              "Sidechain",
                              "Sidechain Input Gate Threshold",
                              "Show tooltips",
                              "Use current UI size as default for new instances (global)",
                              "Open User Guide",
                              "Select Preset",
                              "veskar-render" };
    names.addArray (RenderPresets::getNames());
    ASSERT_EQ (RenderPresets::getNames().size(), 14);

    for (const auto& name : names)
        EXPECT_TRUE (text.contains (name)) << name;
}

TEST (UserGuideTest, GuideCarriesTheEditorsFontsAndPictures)
{
    const auto fonts = tableRows (runOnGuide ("pdffonts"));
    ASSERT_FALSE (fonts.isEmpty());

    for (const auto& row : fonts)
    {
        // The columns from the right: emb, sub, uni, object number, generation.
        auto columns = juce::StringArray::fromTokens (row, false);
        columns.removeEmptyStrings();
        ASSERT_GE (columns.size(), 6) << row;
        EXPECT_EQ (columns[columns.size() - 5], "yes") << "not embedded: " << row;
    }

    const auto listing = fonts.joinIntoString ("\n");
    EXPECT_TRUE (listing.contains ("Nunito-Sans")) << listing;
    EXPECT_TRUE (listing.contains ("Red-Hat-Display")) << listing;

    // The editor, bypassed, with a tooltip and with the preferences open.
    EXPECT_GE (tableRows (runOnGuide ("pdfimages", { "-list" })).size(), 4);
}
} // namespace
