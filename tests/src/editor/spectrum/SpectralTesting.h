#pragma once

// Shared by the spectral display's tests: audio for the processor's spectrum taps and a view on a
// real processor.

#include "Processor.h"
#include "editor/Editor.h"
#include "editor/spectrum/SpectralView.h"
#include "src/VowelSignal.h"
#include "state/StateIdentifiers.h"
#include "support/EditorLookAndFeelFixture.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace spectral_test
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A frequency at the centre of a bin of the analysers' 4096-point transform at 48 kHz, where a sine
    of amplitude A gives a frame peak of A / 2. */
inline float binCentredFrequency (int bin)
{
    return static_cast<float> (bin * sampleRate / 4096.0);
}

/** Feeds the processor's main input, both channels alike, and keeps the signal's phase across calls. */
class SignalFeeder
{
public:
    explicit SignalFeeder (Processor& processorToFeed) : processor (processorToFeed)
    {
        processor.prepareToPlay (sampleRate, blockSize);
    }

    void feed (const std::function<float (juce::int64 sample)>& signal, double seconds)
    {
        juce::AudioBuffer<float> buffer (4, blockSize);
        juce::MidiBuffer midi;
        const auto total = static_cast<juce::int64> (seconds * sampleRate);

        for (juce::int64 done = 0; done < total; done += blockSize)
        {
            buffer.clear();
            for (int i = 0; i < blockSize; ++i)
            {
                const auto value = signal (position++);
                buffer.setSample (0, i, value);
                buffer.setSample (1, i, value);
            }
            processor.processBlock (buffer, midi);
        }
    }

    void feedSine (float hz, float amplitude, double seconds)
    {
        feed (
            [=] (juce::int64 t)
            {
                return amplitude *
                       static_cast<float> (std::sin (2.0 * M_PI * hz * static_cast<double> (t) / sampleRate));
            },
            seconds);
    }

    /** Long enough for the analysers' smoothing (a time constant of about half a second) to settle,
        then empties both queues and feeds on until each holds a fresh frame. */
    void settleOnSine (float hz, float amplitude)
    {
        feedSine (hz, amplitude, 4.0);
        drainSpectra();
        feedSine (hz, amplitude, 0.1);
    }

    void drainSpectra()
    {
        brelix::Vector<float> frame;
        while (processor.popInputSpectrum (frame))
        {
        }
        while (processor.popOutputSpectrum (frame))
        {
        }
    }

private:
    Processor& processor;
    juce::int64 position = 0;
};

/** A vowel on 150 Hz with formants at 700, 1200 and 2600 Hz, looped, loud enough for clear curves. */
inline std::function<float (juce::int64)> makeLoopedVowel()
{
    auto vowel = std::make_shared<std::vector<float>> (engine_test::makeVowel (
        sampleRate, 48000, 150.0, { { 700.0f, 80.0f }, { 1200.0f, 90.0f }, { 2600.0f, 120.0f } }));
    return [vowel] (juce::int64 t) { return 20.0f * (*vowel)[static_cast<std::size_t> (t) % vowel->size()]; };
}

/** The pixels inside area whose red, green and blue each lie within 12 of colour's. */
inline int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto c = image.getPixelAt (x, y); std::abs (c.getRed() - colour.getRed()) < 12 &&
                                                        std::abs (c.getGreen() - colour.getGreen()) < 12 &&
                                                        std::abs (c.getBlue() - colour.getBlue()) < 12)
                ++count;
    return count;
}

/** Sets a parameter by its identifier to a plain value, as the host would. */
inline void setParameter (Processor& processor, const juce::String& id, float plainValue)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ranged != nullptr && ranged->paramID == id)
            return ranged->setValueNotifyingHost (ranged->convertTo0to1 (plainValue));

    FAIL() << "no parameter " << id;
}

/** A spectral view of the editor's size on a real processor, under the editor's look-and-feel. */
class ViewFixture : public test_support::EditorLookAndFeelFixture
{
protected:
    static constexpr int width = 912;
    static constexpr int height = 340;

    ViewFixture()
    {
        // The editor's own view would take the spectrum frames meant for the view under test, at
        // moments of its renderer thread's choosing.
        editor.getContent().getSpectralView().getEnvelopeRenderer().stop();
        view->setSize (width, height);
    }

    ~ViewFixture() override
    {
        view.reset();
        processor.editorBeingDeleted (&editor);
    }

    Processor processor;
    Editor editor { processor, juce::ValueTree (StateIdentifiers::editor) };
    std::unique_ptr<SpectralView> view = std::make_unique<SpectralView> (editor);
};
} // namespace spectral_test
