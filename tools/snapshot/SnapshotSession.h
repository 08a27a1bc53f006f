#pragma once

#include "Processor.h"
#include "editor/Editor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

class SpectralView;

/** One plug-in instance with audio flowing and its editor open, as a host runs it, for rendering the
    editor into images without a display. Audio and the frames of the spectral view come in a fixed
    amount and order, whatever the clock says, so the same session always gives the same images.
    Message thread only. */
class SnapshotSession
{
public:
    /** Prepares a processor at the rate and plays a first stretch of audio through it. */
    explicit SnapshotSession (double sampleRate);
    ~SnapshotSession();

    Processor& getProcessor() noexcept { return *processor; }
    Editor& getEditor() noexcept { return *editor; }

    /** Plays the audio of this many frames of the spectral view, rendering each frame after its audio
        and then delivering the messages that wait, so that the meter and the view keep up as in a
        host. */
    void play (int frames);

    /** Writes the whole window at scales 1 and 2 as name@1x.png and name@2x.png into the folder. Returns
        false when a file could not be written. */
    bool writeImages (const juce::File& folder, const juce::String& name);

    /** Sets a host parameter from a value in its own units. */
    void setParameter (juce::RangedAudioParameter& parameter, float value);

private:
    /** Lets the spectral view's renderer run until it delivered its first image. */
    static void waitForFirstImage (const SpectralView& view);
    void playBlock();
    /** One frame's audio and the frame rendered from it, without delivering messages. */
    void playFrame();

    static constexpr int blockSize = 512;

    double sampleRate;
    // Made as a host makes it, so that the tooltip texts are installed too.
    std::unique_ptr<Processor> processor { static_cast<Processor*> (createPluginFilter()) };
    std::vector<float> vowel;
    std::size_t vowelPosition = 0;
    juce::Random noise { 1 };
    juce::AudioBuffer<float> buffer { 4, blockSize };
    juce::MidiBuffer midi;
    // Samples played since the last frame of the spectral view was rendered.
    double samplesSinceFrame = 0.0;
    std::unique_ptr<Editor> editor;
};
