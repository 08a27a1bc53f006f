/*
 * Turns command-line arguments into RenderOptions, then renders the input through the plug-in with
 * a Renderer and reports the result. Bad arguments print the usage and exit with 2, and a help
 * request prints it and exits with 0. Any exception while loading or rendering is reported and
 * exits with 1, so scripts can tell wrong usage from a failed render.
 */
#include "RenderOptions.h"
#include "Renderer.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace
{
// Progress is shown for inputs at least this long; shorter ones finish before it would help.
constexpr double secondsWorthShowingProgress = 10.0;

// Returns the exit code it is given, so a caller can write "return fail (...)".
int fail (const juce::String& message, int exitCode)
{
    std::cerr << "veskar-render: " << message << std::endl;
    return exitCode;
}
} // namespace

int main (int argc, char* argv[])
{
    // Hosting a plug-in needs JUCE's message manager, though no window is ever opened.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    RenderOptions options;

    try
    {
        // argv[0] is the program's name, so only the arguments after it are parsed.
        options = RenderOptions::parse (juce::StringArray (argv + 1, argc - 1),
                                        juce::File (VESKAR_DEFAULT_VST3_BUNDLE));
    }
    catch (const std::invalid_argument& error)
    {
        std::cerr << RenderOptions::getUsage() << std::endl;
        return fail (error.what(), 2);
    }

    if (options.showHelp)
    {
        std::cout << RenderOptions::getUsage();
        return 0;
    }

    try
    {
        Renderer renderer (options);
        const auto showsProgress = renderer.getInputSeconds() >= secondsWorthShowingProgress;
        auto shownPercent = -1;

        const auto result = renderer.render (
            [&] (double progress)
            {
                // The percentage is truncated, so a progress of 0.999 shows 99 and not 100.
                const auto percent = static_cast<int> (progress * 100.0);

                // A line is written only when the whole percentage changes, and "\r" redraws it in
                // place.
                if (showsProgress && percent != shownPercent)
                {
                    std::cerr << "\rRendering " << percent << " %" << std::flush;
                    shownPercent = percent;
                }
            });

        // Ends the progress line so the summary starts on a fresh line.
        if (showsProgress)
            std::cerr << std::endl;

        const auto audioSeconds = static_cast<double> (result.numSamples) / result.sampleRate;

        std::cout << "Latency: " << result.latencySamples << " samples ("
                  << juce::String (1000.0 * result.latencySamples / result.sampleRate, 1) << " ms at "
                  << result.sampleRate << " Hz)\n"
                  << "Wrote " << options.output.getFullPathName() << ": " << juce::String (audioSeconds, 2)
                  << " s, " << (result.numChannels == 1 ? "mono" : "stereo") << ", rendered "
                  << juce::String (audioSeconds / std::max (result.renderSeconds, 1.0e-9), 1)
                  << " times faster than real time" << std::endl;

        if (result.numClippedSamples > 0)
            std::cerr << "veskar-render: warning: " << result.numClippedSamples
                      << " samples went past full scale and were clipped (peak +"
                      << juce::String (juce::Decibels::gainToDecibels (result.peak), 1)
                      << " dBFS); a 32-bit float input keeps the peaks, or lower the input's level first"
                      << std::endl;

        return 0;
    }
    catch (const std::exception& error)
    {
        return fail (error.what(), 1);
    }
}
