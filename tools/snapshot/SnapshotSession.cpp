#include "SnapshotSession.h"

#include "editor/spectrum/SpectralView.h"
#include "src/VowelSignal.h"
#include "support/MessageLoop.h"
#include "tools/HangGuard.h"

#include <cstdlib>

namespace
{
// Roughly what a host plays before the user opens the window: enough for the spectrum taps and the
// envelope smoothing to settle.
constexpr int blocksBeforeOpening = 40;
// The vowel is quiet as made; this brings it near a mixed track's level.
constexpr float vowelGain = 20.0f;
constexpr float noiseLevel = 0.25f;
// The spectral view renders about 15 frames a second in a host; the audio between two frames.
constexpr double framesPerSecond = 15.0;
// Several frames of the spectral view at a new scale, so that its trail has grown again.
constexpr int framesAtNewScale = 8;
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

    // A spectrum waiting now would reach the view's renderer or not, as its thread happens to run
    // before it is stopped below: the view starts from empty queues instead.
    brelix::Vector<float> spectrum;
    processor->popInputSpectrum (spectrum);
    processor->popOutputSpectrum (spectrum);

    // The editor is rendered off-screen: no display bounds its size, whichever one this runs on.
    Editor::setUserAreaFinder ([] (const juce::Component&) { return std::optional<juce::Rectangle<int>>(); });
    editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
    jassert (editor != nullptr);
    auto& view = editor->getContent().getSpectralView();

    // Opening the window can take longer than the renderer's frame period (on a loaded machine), and
    // then its job renders a frame at the view's size before it is stopped below. The guide's test
    // asks for that case in its second run, so that the pictures must not depend on it.
    if (std::getenv ("VESKAR_SNAPSHOT_SLOW_OPEN") != nullptr)
        waitForFirstImage (view);

    // From here on, every frame of the spectral view is rendered by playFrame(), after its audio.
    auto& renderer = view.getEnvelopeRenderer();
    renderer.stop();
    // Once the view has its size, the job renders a frame before any spectrum arrives if it gets a
    // turn before stop() (on a loaded machine). That frame draws nothing but leaves the renderer's
    // trail switched off, so that the first frame played leaves no trail. This step renders it where
    // the job did not; after the job's, it changes nothing.
    renderer.renderStep();
}

SnapshotSession::~SnapshotSession()
{
    processor->editorBeingDeleted (editor.get());
    editor.reset();
    test_support::dispatchPendingMessages();
}

void SnapshotSession::waitForFirstImage (const SpectralView& view)
{
    // Messages stay waiting, as they do while the window opens; they reach the view with the first
    // frame played.
    // The renderer's first frame comes within its frame period, many times that on a machine under
    // heavy load: the limit is only a guard against a hang.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + hang_guard::milliseconds;

    while (! view.getLatestImage().isValid() && juce::Time::getMillisecondCounterHiRes() < deadline)
        juce::Thread::sleep (1);

    jassert (view.getLatestImage().isValid());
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

void SnapshotSession::play (int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        playFrame();
        test_support::dispatchPendingMessages();
    }
}

void SnapshotSession::playFrame()
{
    const auto samplesPerFrame = sampleRate / framesPerSecond;

    for (; samplesSinceFrame < samplesPerFrame; samplesSinceFrame += blockSize)
        playBlock();

    samplesSinceFrame -= samplesPerFrame;
    editor->getContent().getSpectralView().getEnvelopeRenderer().renderStep();
}

bool SnapshotSession::writeImages (const juce::File& folder, const juce::String& name)
{
    for (const auto scale : { 1, 2 })
    {
        // The spectral view renders at the scale it was last painted at. When this paint showed it
        // another one, its frames start again at that size: audio plays until its trail has grown,
        // and the window is taken again. No messages are delivered meanwhile, so that a state such
        // as a shown tooltip lasts until the snapshot.
        const auto& spectralView = editor->getContent().getSpectralView();
        const auto scaleBefore = spectralView.getPaintScale();
        const auto bounds = editor->getLocalBounds();
        auto image = editor->createComponentSnapshot (bounds, true, static_cast<float> (scale));

        if (spectralView.getPaintScale() != scaleBefore)
        {
            for (int i = 0; i < framesAtNewScale; ++i)
                playFrame();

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
