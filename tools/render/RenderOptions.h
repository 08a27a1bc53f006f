#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

/** What veskar-render was asked to do, parsed from its command line. */
struct RenderOptions
{
    juce::File input;
    juce::File output;
    std::optional<juce::File> sidechain;
    juce::File plugin;
    int blockSize = 512;

    /** A factory preset, applied before the parameter settings. */
    std::optional<juce::String> preset;

    /** identifier=value settings, in the order given. */
    std::vector<std::pair<juce::String, juce::String>> parameters;

    bool showHelp = false;

    static constexpr int maximumBlockSize = 65536;

    /** Parses the arguments after the program name. Relative paths are taken from the current
        directory. Throws std::invalid_argument with a message for the user on a bad command line. */
    static RenderOptions parse (const juce::StringArray& arguments, const juce::File& defaultPlugin);

    static juce::String getUsage();
};
