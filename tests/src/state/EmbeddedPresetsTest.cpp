/*
 * Checks the presets embedded through JUCE BinaryData. For each one it checks the name, the
 * resource's byte size and its exact XML text layout, and that it reads back as a Processor state
 * tree of 14 sorted PARAM children. Out-of-range indices must give an empty name and an invalid
 * tree. The table below pairs each preset index with the name, resource and size it must map to,
 * so its order must match EmbeddedPresets' indices.
 */
#include "state/EmbeddedPresets.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

namespace
{
// The array is sized by numPresets, so more entries than presets fail to compile. Resource names
// are the file names with spaces and dots turned into underscores, as BinaryData names them.
const struct
{
    const char* name;
    const char* resourceName;
    // The exact byte count of the file, including its CR LF line ends.
    int size;
} presetFiles[EmbeddedPresets::numPresets] = {
    { "Bass Subbasement", "Bass_Subbasement_xml", 707 },
    { "Drums Bus HiFi", "Drums_Bus_HiFi_xml", 710 },
    { "Drums Kick Enhancer", "Drums_Kick_Enhancer_xml", 707 },
    { "Drums Snare Enhancer", "Drums_Snare_Enhancer_xml", 706 },
    { "EQ Mids to Bass", "EQ_Mids_to_Bass_xml", 707 },
    { "Evil Whisper", "Evil_Whisper_xml", 711 },
    { "Guitar Crisp Strum", "Guitar_Crisp_Strum_xml", 705 },
    { "Guitar Fuzzbooster", "Guitar_Fuzzbooster_xml", 706 },
    { "Mix Presence", "Mix_Presence_xml", 705 },
    { "Voice Darth", "Voice_Darth_xml", 712 },
    { "Voice Larger", "Voice_Larger_xml", 705 },
    { "Voice Smaller", "Voice_Smaller_xml", 703 },
    { "Voice Smurfs", "Voice_Smurfs_xml", 715 },
};
} // namespace

TEST (EmbeddedPresetsTest, FilesAreEmbeddedByteExactInJuceXmlLayout)
{
    for (int i = 0; i < EmbeddedPresets::numPresets; ++i)
    {
        const auto& file = presetFiles[i];
        SCOPED_TRACE (file.name);

        EXPECT_EQ (EmbeddedPresets::getName (i), file.name);

        int size = 0;
        // The resource is looked up by name, and size receives its length.
        const auto* data = BinaryData::getNamedResource (file.resourceName, size);
        ASSERT_NE (data, nullptr);
        EXPECT_EQ (size, file.size);

        // The text is built from exactly size bytes of the resource.
        const juce::String text (data, static_cast<size_t> (size));
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                      "<Processor productVersion=\"0.1.0\"\r\n"
                                      "           chunkVersion=\"1\">\r\n"));
        EXPECT_TRUE (text.endsWith ("/>\r\n</Processor>\r\n"));
        EXPECT_EQ (text.retainCharacters ("\r").length(), text.retainCharacters ("\n").length())
            << "every line ends with CR LF";
    }
}

TEST (EmbeddedPresetsTest, EveryPresetReadsAsAStateTree)
{
    for (int i = 0; i < EmbeddedPresets::numPresets; ++i)
    {
        SCOPED_TRACE (presetFiles[i].name);
        // read parses the embedded XML into a ValueTree.
        const auto tree = EmbeddedPresets::read (i);

        ASSERT_TRUE (tree.hasType ("Processor"));
        EXPECT_EQ (tree["productVersion"].toString(), "0.1.0");
        EXPECT_EQ (tree["chunkVersion"].toString(), "1");
        ASSERT_EQ (tree.getNumChildren(), 14);

        juce::StringArray ids;
        for (const auto& child : tree)
        {
            EXPECT_TRUE (child.hasType ("PARAM"));
            ids.add (child["id"].toString());
        }

        auto sorted = ids;
        // sort(false) sorts case-sensitively, so the ids must already be in that order, with
        // upper-case letters before lower-case ones.
        sorted.sort (false);
        EXPECT_EQ (ids, sorted) << "parameters in alphabetical order";

        // These three ids must also be present in every preset.
        for (auto unmatched : { "autoPitchSmoothing", "autoPitchTranspose", "fixedPitchMidiNote" })
            EXPECT_TRUE (ids.contains (unmatched)) << unmatched;
    }
}

TEST (EmbeddedPresetsTest, UnknownIndicesGiveNothing)
{
    // The indices are one below zero, exactly one past the last preset, and far past it.
    for (auto index : { -1, EmbeddedPresets::numPresets, 1000 })
    {
        EXPECT_TRUE (EmbeddedPresets::getName (index).isEmpty());
        EXPECT_FALSE (EmbeddedPresets::read (index).isValid());
    }
}
