#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The factory presets that ship as XML documents among the plug-in's binary resources, each a
    state tree ("Processor" root, one "PARAM" child per parameter). Needs only juce_data_structures
    and the binary resources, so tools that host the plug-in can read the presets too. */
class EmbeddedPresets
{
public:
    static constexpr int numPresets = 13;

    /** The preset's name: its file name up to the first "."; empty for an unknown index. */
    static juce::String getName (int index);

    /** The preset's state tree; an invalid tree for an unknown index, a missing resource or a
        document that does not parse. */
    static juce::ValueTree read (int index);
};
