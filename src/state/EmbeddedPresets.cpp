/*
 * Looks up factory presets by index in a fixed table of binary resource names and turns each one
 * into a name or a state tree. getName takes the resource's original file name up to its first
 * dot. read fetches the resource bytes, widens each byte to one character, parses the text as XML
 * and converts it to a ValueTree. Each failure, from an unknown index to a document that does not
 * parse, yields an empty string or an invalid tree.
 */
#include "state/EmbeddedPresets.h"

#include <BinaryData.h>

#include <array>
#include <vector>

namespace
{
// In factory order; the resource names come from the files in resources/presets/.
constexpr std::array<const char*, EmbeddedPresets::numPresets> resourceNames {
    "Bass_Subbasement_xml", "Drums_Bus_HiFi_xml", "Drums_Kick_Enhancer_xml", "Drums_Snare_Enhancer_xml",
    "EQ_Mids_to_Bass_xml",  "Evil_Whisper_xml",   "Guitar_Crisp_Strum_xml",  "Guitar_Fuzzbooster_xml",
    "Mix_Presence_xml",     "Voice_Darth_xml",    "Voice_Larger_xml",        "Voice_Smaller_xml",
    "Voice_Smurfs_xml"
};

bool isValidIndex (int index)
{
    return index >= 0 && index < EmbeddedPresets::numPresets;
}

/** One character per byte: the documents are 8-bit text. */
juce::String latin1ToString (const char* data, int numBytes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    // Each byte from 0 to 255 becomes the code point with the same value; the pushed zero ends the
    // UTF-32 text that juce::String reads.
    std::vector<juce::juce_wchar> characters (bytes, bytes + numBytes);
    characters.push_back (0);
    return juce::String (juce::CharPointer_UTF32 (characters.data()));
}
} // namespace

juce::String EmbeddedPresets::getName (int index)
{
    if (! isValidIndex (index))
        return {};

    return juce::String::fromUTF8 (
               BinaryData::getNamedResourceOriginalFilename (resourceNames[static_cast<size_t> (index)]))
        .upToFirstOccurrenceOf (".", false, false);
}

juce::ValueTree EmbeddedPresets::read (int index)
{
    if (! isValidIndex (index))
        return {};

    int numBytes = 0;
    const auto* data = BinaryData::getNamedResource (resourceNames[static_cast<size_t> (index)], numBytes);

    if (data == nullptr || numBytes <= 0)
        return {};

    if (auto xml = juce::XmlDocument::parse (latin1ToString (data, numBytes)))
        return juce::ValueTree::fromXml (*xml);

    return {};
}
