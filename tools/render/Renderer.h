#pragma once

#include "RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <memory>

class PluginHost;

/** Renders an audio file through the plug-in as a DAW's offline bounce would: at the file's rate, in
    host-sized blocks, with the latency flushed so that the output lines up with the input and has its
    length. The output appears only once it is complete. */
class Renderer
{
public:
    struct Result
    {
        double sampleRate = 0.0;
        int numChannels = 0;
        juce::int64 numSamples = 0;
        int latencySamples = 0;
        double renderSeconds = 0.0;
        /** The largest sample magnitude the plug-in put out; 1 is full scale. */
        float peak = 0.0f;
        /** Samples past full scale that an integer output format had to clip; a float output keeps
            them all. */
        juce::int64 numClippedSamples = 0;
    };

    /** Opens the input files and loads the plug-in. Throws std::runtime_error with a message for the
        user when a file cannot be read or does not suit the plug-in. */
    explicit Renderer (const RenderOptions& options);
    ~Renderer();

    /** Renders and writes the output file; reports progress from 0 to 1 along the way. Throws
        std::runtime_error when the output cannot be written, leaving no file behind. */
    Result render (const std::function<void (double)>& onProgress);

    double getInputSeconds() const noexcept
    {
        return static_cast<double> (input->lengthInSamples) / input->sampleRate;
    }

    /** Below this rate VESKAR stays unprepared and outputs only silence. */
    static constexpr double minimumSampleRate = 11025.0;

private:
    std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file, const juce::String& role);
    /** Refuses an uncompressed file whose samples JUCE would decode wrongly or whose header promises
        more samples than the file holds (JUCE would pad them with silence). */
    void checkUncompressedData (const juce::File& file, const juce::AudioFormatReader& reader,
                                const juce::String& name);
    void setUpBuses() const;
    std::unique_ptr<juce::AudioFormatWriter> createWriter (const juce::File& file) const;

    RenderOptions options;
    juce::AudioFormatManager formats;
    std::unique_ptr<juce::AudioFormatReader> input;
    std::unique_ptr<juce::AudioFormatReader> sidechain;
    std::unique_ptr<PluginHost> host;
    juce::File outputDestination;
};
