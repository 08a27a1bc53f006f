#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

/** Loads a VST3 bundle through JUCE's own VST3 hosting, the way a DAW does. Shared by the render tool
    and the host tests.

    Everything here runs on the JUCE message thread, and the message loop must be pumped (prepare()
    does it) for the plug-in's notifications, such as a changed latency, to reach the host side.
*/
class PluginHost
{
public:
    /** Throws std::runtime_error with a message fit for the user when the bundle cannot be loaded. */
    explicit PluginHost (const juce::File& bundle);
    ~PluginHost();

    juce::AudioPluginInstance& getInstance() const noexcept { return *instance; }
    const juce::PluginDescription& getDescription() const noexcept { return description; }

    /** The parameter the plug-in registered under a string identifier such as "lowBandShift", or nullptr. */
    juce::AudioProcessorParameter* findParameter (const juce::String& identifier) const;

    /** Sets a parameter from a value in its own units ("-4", "640") or, for a switch or choice, from one
        of its value texts or its index ("On", "Sidechain", "1"). Throws std::runtime_error naming the
        problem when the identifier is unknown or the value does not fit. */
    void setParameter (const juce::String& identifier, const juce::String& valueText) const;

    /** The number a plain decimal text gives ("-4", "640", "0.5", "+2."), or nothing for any other
        text: hexadecimal, exponents, "inf", "nan", spaces or signs inside, or an empty one. */
    static std::optional<double> parseDecimal (const juce::String& text);

    /** prepareToPlay, then waits until the latency the plug-in reports has reached the host side.
        Throws std::runtime_error when it never does. */
    void prepare (double sampleRate, int maximumBlockSize) const;

    /** Runs the message loop for the given time. */
    static void runMessageLoop (int milliseconds);

private:
    int getLatencyFromPlugin() const;

    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};
