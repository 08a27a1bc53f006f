#pragma once

#include <juce_core/juce_core.h>

class PluginHost;

/** VESKAR's factory presets for the render tool. The plug-in offers them to no host (it has a single
    program), so the tool applies them itself through the hosted parameters: "Default" sets every
    parameter to its default, the others set the values their embedded documents hold. On a fresh
    instance that gives the parameters that loading the preset in the plug-in's own preset box does. */
class RenderPresets
{
public:
    static juce::StringArray getNames();

    /** Applies the preset called name, one of getNames(). */
    static void apply (const juce::String& name, const PluginHost& host);
};
