#include "SnapshotSession.h"

#include "src/VowelSignal.h"
#include "support/MessageLoop.h"

namespace
{
// Roughly what a host plays before the user opens the window: enough for the spectrum taps and the
// envelope smoothing to settle.
constexpr int blocksBeforeOpening = 40;
// The vowel is quiet as made; this brings it near a mixed track's level.
constexpr float vowelGain = 20.0f;
constexpr float noiseLevel = 0.25f;
// Several frames of the spectral view at a new scale, so that its trail has grown again.
constexpr int framesAtScaleMs = 500;
} // namespace

SnapshotSession::SnapshotSession (double rate)
    : sampleRate (rate),
      vowel (engine_test::makeVowel (rate, static_cast<std::size_t> (rate), 150.0,
                                     { { 700.0f, 80.0f }, { 1200.0f, 90.0f }, { 2600.0f, 120.0f } }))
{
    for (auto& sample : vowel)
        sample *= vowelGain;

    processor->prepareToPlay (sampleRate, blockSize);

    // Shifted bands, so that the output curves part from the input curve.
    setParameter (processor->getLowBandShiftParameter(), 7.0f);
    setParameter (processor->getHighBandShiftParameter(), -5.0f);

    for (int i = 0; i < blocksBeforeOpening; ++i)
        playBlock();

    // The editor is rendered off-screen: no display bounds its size, whichever one this runs on.
    Editor::setUserAreaFinder ([] (const juce::Component&) { return std::optional<juce::Rectangle<int>>(); });
    editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
    jassert (editor != nullptr);
}

SnapshotSession::~SnapshotSession()
{
    processor->editorBeingDeleted (editor.get());
    editor.reset();
    test_support::dispatchPendingMessages();
}

void SnapshotSession::setParameter (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

void SnapshotSession::playBlock()
{
    for (int i = 0; i < blockSize; ++i)
    {
        const auto v = vowel[vowelPosition];
        vowelPosition = (vowelPosition + 1) % vowel.size();
        buffer.setSample (0, i, v);
        buffer.setSample (1, i, v);
        buffer.setSample (2, i, noiseLevel * (2.0f * noise.nextFloat() - 1.0f));
        buffer.setSample (3, i, noiseLevel * (2.0f * noise.nextFloat() - 1.0f));
    }

    processor->processBlock (buffer, midi);
}

void SnapshotSession::run (int milliseconds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    int blocksPlayed = 0;

    test_support::dispatchMessagesUntil (
        [&]
        {
            const auto elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - start) * 0.001;
            for (; blocksPlayed < static_cast<int> (elapsedSeconds * sampleRate / blockSize); ++blocksPlayed)
                playBlock();
            return false;
        },
        milliseconds);
}

void SnapshotSession::playWithoutMessages (int milliseconds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto blockMs = 1000.0 * blockSize / sampleRate;

    for (int blocks = 0; blocks * blockMs < milliseconds; ++blocks)
    {
        playBlock();
        const auto due = start + (blocks + 1) * blockMs;
        juce::Thread::sleep (
            juce::jmax (0, static_cast<int> (due - juce::Time::getMillisecondCounterHiRes())));
    }
}

bool SnapshotSession::writeImages (const juce::File& folder, const juce::String& name)
{
    for (const auto scale : { 1, 2 })
    {
        // The spectral view renders at the scale it was last painted at. When this paint showed it
        // another one, its frames start again at that size: audio plays until its trail has grown,
        // and the window is taken again. The message loop stays still meanwhile, so that a state
        // such as a shown tooltip lasts until the snapshot.
        const auto& spectralView = editor->getContent().getSpectralView();
        const auto scaleBefore = spectralView.getPaintScale();
        const auto bounds = editor->getLocalBounds();
        auto image = editor->createComponentSnapshot (bounds, true, static_cast<float> (scale));

        if (spectralView.getPaintScale() != scaleBefore)
        {
            playWithoutMessages (framesAtScaleMs);
            image = editor->createComponentSnapshot (bounds, true, static_cast<float> (scale));
        }

        const auto file = folder.getChildFile (name + "@" + juce::String (scale) + "x.png");
        file.deleteFile();
        auto stream = file.createOutputStream();

        if (stream == nullptr || ! juce::PNGImageFormat().writeImageToStream (image, *stream))
            return false;
    }

    return true;
}
