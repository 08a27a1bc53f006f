/*
 * Tests the English tooltip table. Its source text must follow JUCE's LocalisedStrings file
 * layout. Creating the plugin must install the table as the current translation, so tooltip keys
 * resolve to English text while unknown keys come back unchanged.
 */
#include "state/EnglishTooltips.h"
#include "Processor.h"

#include <gtest/gtest.h>

#include <memory>

TEST (EnglishTooltips, SourceFollowsTheTranslationFileLayout)
{
    const auto source = getEnglishTooltipSource();
    // The source opens with a line break; the rest is split into lines, and blank lines are
    // dropped.
    ASSERT_TRUE (source.startsWith ("\n"));

    auto lines = juce::StringArray::fromLines (source.substring (1));
    lines.removeEmptyStrings (false);
    for (const auto& line : lines)
        EXPECT_TRUE (line.startsWith (juce::String::repeatedString (" ", 16)) && line[16] != ' ') << line;

    // These are the header lines LocalisedStrings reads for the language and its countries.
    EXPECT_EQ (lines[0].trim(), "language: English");
    EXPECT_EQ (lines[1].trim(), "countries: uk us");
}

TEST (EnglishTooltips, CreatePluginFilterInstallsTheTable)
{
    // Mappings are cleared first, so any table found later must come from createPluginFilter.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    ASSERT_NE (dynamic_cast<Processor*> (processor.get()), nullptr);

    EXPECT_EQ (juce::translate ("TOOLTIPBYPASS"),
               "Latency-compensated soft bypass. If both bands are off, toggling re-enables them.");
    // translate returns an unknown key unchanged.
    EXPECT_EQ (juce::translate ("notAKey"), "notAKey");

    const auto shift = juce::translate ("tooltipBandShift");
    // The band shift tooltip spans five lines.
    EXPECT_EQ (juce::StringArray::fromLines (shift).size(), 5);
    EXPECT_TRUE (shift.startsWith (juce::String::fromUTF8 ("Shift band in a range of \xc2\xb1"
                                                           "36 semi-tones.\n")));
    EXPECT_TRUE (shift.contains ("double-click displayed value. \nReset to Default"));

    EXPECT_EQ (
        juce::translate ("tooltipCarrierDisplay"),
        "Choose [Carrier] source.\nWhen \"Sidechain\" is selected, an external carrier signal must be routed "
        "into VESKAR for anything to be audible.");

    // Each key must have a translation, shown by text that differs from the key.
    for (const auto* key :
         { "tooltipSpectralView", "tooltipCarrierControlTileHeader", "tooltipBandPowerAndSolo",
           "tooltipBandLink", "tooltipResolution", "tooltipDryWet" })
        EXPECT_NE (juce::translate (key), key) << key;

    EXPECT_EQ (juce::translate ("tooltipDryWet"),
               "Blend signal between Dry (0) and Wet (100).\nReset to Default (100) = Double-click edge");
    // The mappings are removed again so later tests start with none.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}
