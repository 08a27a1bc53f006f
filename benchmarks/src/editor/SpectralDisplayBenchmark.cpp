#include "Processor.h"
#include "editor/Editor.h"
#include "editor/VeskarLookAndFeel.h"
#include "editor/spectrum/EnvelopeRenderer.h"
#include "editor/spectrum/SpectralView.h"
#include "src/VowelSignal.h"
#include "support/HeapAllocationCounter.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int viewWidth = 912;
constexpr int viewHeight = 340;

/** Feeds a looping vowel to the processor so that its analysers have something to show. */
class VowelSource
{
public:
    explicit VowelSource (Processor& p) : processor (p)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        for (auto& s : vowel)
            s *= 20.0f;
    }

    /** The default is long enough for each analyser to publish at least one fresh frame. */
    void play (int numSamples = 4096)
    {
        for (int done = 0; done < numSamples; done += blockSize)
        {
            buffer.clear();
            for (int i = 0; i < blockSize; ++i, ++position)
            {
                const auto v = vowel[position % vowel.size()];
                buffer.setSample (0, i, v);
                buffer.setSample (1, i, v);
            }
            processor.processBlock (buffer, midi);
        }
    }

private:
    Processor& processor;
    std::vector<float> vowel = engine_test::makeVowel (
        sampleRate, 48000, 150.0, { { 700.0f, 80.0f }, { 1200.0f, 90.0f }, { 2600.0f, 120.0f } });
    std::size_t position = 0;
    juce::AudioBuffer<float> buffer { 4, blockSize };
    juce::MidiBuffer midi;
};

/** One renderStep as the pool thread runs it, with the view's callback work (ink scan and image
    swap) included. */
void rendererFrame (benchmark::State& state)
{
    const auto scale = static_cast<int> (state.range (0));
    const auto width = viewWidth * scale, height = viewHeight * scale;

    Processor processor;
    VowelSource source (processor);
    juce::Image latest;
    EnvelopeRenderer renderer (processor,
                               [&latest] (juce::Image&& image)
                               {
                                   benchmark::DoNotOptimize (SpectralView::InkStrips::find (image));
                                   std::swap (image, latest);
                               });
    renderer.stop();
    renderer.setGeometry (width, height, SpectralView::rendererGeometry (viewWidth, viewHeight));
    renderer.setSplitFrequency (640.0f);
    renderer.setInputRegions (0, EnvelopeRenderer::bothBands);
    renderer.setOutputRegions (1, EnvelopeRenderer::bothBands);
    renderer.setDifferenceRegions (0, EnvelopeRenderer::bothBands);

    source.play (2 * 48000);
    for (int warmUp = 0; warmUp < 3; ++warmUp)
    {
        source.play();
        renderer.renderStep();
    }

    std::size_t allocations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        source.play();
        state.ResumeTiming();

        const HeapAllocationCounter counter;
        renderer.renderStep();
        allocations += counter.getCount();
    }

    state.counters["allocations/frame"] =
        benchmark::Counter (static_cast<double> (allocations), benchmark::Counter::kAvgIterations);
}

/** Cost of SpectralView::paint once a rendered image of the scale it is painted at has arrived. */
void viewPaint (benchmark::State& state)
{
    const auto scale = static_cast<float> (state.range (0));

    Processor processor;
    VowelSource source (processor);
    Editor editor (processor, juce::ValueTree ("EDITOR"));
    {
        SpectralView view (editor);
        view.setSize (viewWidth, viewHeight);

        juce::Image target (juce::Image::ARGB, juce::roundToInt (viewWidth * scale),
                            juce::roundToInt (viewHeight * scale), true);
        const auto paint = [&]
        {
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            view.paint (g);
        };

        // A first paint tells the view its scale; then its own renderer thread supplies an image of
        // that size: run audio for a while so it has one.
        paint();
        source.play (2 * 48000);
        test_support::dispatchMessagesUntil (
            [&source]
            {
                source.play();
                return false;
            },
            1500);
        view.getEnvelopeRenderer().stop();
        test_support::dispatchPendingMessages();

        for (auto _ : state)
            paint();
    }
    processor.editorBeingDeleted (&editor);
}

BENCHMARK (rendererFrame)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (viewPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    const test_support::TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    VeskarLookAndFeel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    return 0;
}
