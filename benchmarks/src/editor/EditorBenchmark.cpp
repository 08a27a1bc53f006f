#include "../ThreadCpuTime.h"
#include "Processor.h"
#include "src/VowelSignal.h"
#include "support/MessageLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace test_support
{
void ignoreXErrors();
}

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** A host's audio thread: a vowel into the main input and noise into the sidechain, one block at a
    time at the pace of real time, until destroyed. */
class RealTimeAudio
{
public:
    explicit RealTimeAudio (Processor& p) : processor (p)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~RealTimeAudio()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        // The vowel is quiet as made; this brings it near a mixed track's level.
        auto vowel = engine_test::makeVowel (sampleRate, 48000, 150.0,
                                             { { 700.0f, 80.0f }, { 1200.0f, 90.0f }, { 2600.0f, 120.0f } });
        for (auto& s : vowel)
            s *= 20.0f;

        juce::AudioBuffer<float> buffer (4, blockSize);
        juce::MidiBuffer midi;
        juce::Random noise (1);
        std::size_t position = 0;
        const auto blockMs = 1000.0 * blockSize / sampleRate;
        auto due = juce::Time::getMillisecondCounterHiRes();

        while (running)
        {
            for (int i = 0; i < blockSize; ++i, position = (position + 1) % vowel.size())
            {
                buffer.setSample (0, i, vowel[position]);
                buffer.setSample (1, i, vowel[position]);
                buffer.setSample (2, i, 0.25f * (2.0f * noise.nextFloat() - 1.0f));
                buffer.setSample (3, i, 0.25f * (2.0f * noise.nextFloat() - 1.0f));
            }
            processor.processBlock (buffer, midi);

            due += blockMs;
            const auto wait = due - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0.0)
                juce::Thread::sleep (static_cast<int> (wait));
        }
    }

    Processor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** The editor as a host opens it, deleted as a host deletes it. The default look-and-feel that
    opening it replaces comes back afterwards, for the other benchmarks of this program. */
class OpenEditor
{
public:
    explicit OpenEditor (Processor& p) : processor (p), editor (p.createEditorIfNeeded()) {}

    ~OpenEditor()
    {
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        juce::LookAndFeel::setDefaultLookAndFeel (&previousLookAndFeel);
        test_support::dispatchPendingMessages();
    }

    juce::AudioProcessorEditor& operator*() const noexcept { return *editor; }
    juce::AudioProcessorEditor* operator->() const noexcept { return editor.get(); }

private:
    Processor& processor;
    juce::LookAndFeel& previousLookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** Runs only the message loop for the time: timers, asynchronous updates and, on a display,
    repaints. */
void runMessageLoop (int milliseconds)
{
    test_support::dispatchMessagesUntil ([] { return false; }, milliseconds);
}

/** The whole window drawn into an image, as the host's window would be, while audio flows and the
    spectral view keeps receiving frames. */
void editorPaint (benchmark::State& state)
{
    const auto scale = static_cast<float> (state.range (0));
    Processor processor;
    const RealTimeAudio audio (processor);
    const OpenEditor editor (processor);
    runMessageLoop (1500);

    for (auto _ : state)
    {
        state.PauseTiming();
        test_support::dispatchPendingMessages();
        state.ResumeTiming();

        auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
        benchmark::DoNotOptimize (image);
    }
}

enum class IdleCase
{
    noEditor,
    headless,
    onScreen,
    // The window at twice its design size (a HiDPI screen, or the corner grip dragged): the editor
    // draws every pixel at twice the scale.
    onScreenTwiceTheSize
};

/** Processor time of the message thread per second of wall time while the editor stays open and
    untouched with audio flowing, in percent of one core. Without an editor the figure is what the
    loop's own polling costs; headless the editor's timers and updates run but nothing repaints; on
    a display (run under xvfb-run, with a screen that holds the 1824 x 1200 window) the repaints
    count too. */
void idleEditorLoad (benchmark::State& state)
{
    const auto idleCase = static_cast<IdleCase> (state.range (0));

    const auto onScreen = idleCase == IdleCase::onScreen || idleCase == IdleCase::onScreenTwiceTheSize;

    if (onScreen && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("needs a display: run under xvfb-run");
        return;
    }

    Processor processor;
    const RealTimeAudio audio (processor);
    std::unique_ptr<OpenEditor> editor;

    if (idleCase != IdleCase::noEditor)
        editor = std::make_unique<OpenEditor> (processor);

    if (onScreen)
    {
        if (idleCase == IdleCase::onScreenTwiceTheSize)
            (*editor)->setSize (2 * (*editor)->getWidth(), 2 * (*editor)->getHeight());

        test_support::ignoreXErrors();
        (*editor)->setTopLeftPosition (100, 100);
        (*editor)->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        (*editor)->setVisible (true);
    }

    runMessageLoop (1000);
    double cpuNs = 0.0, wallNs = 0.0;

    for (auto _ : state)
    {
        const auto cpuStart = benchmark_support::threadCpuNanoseconds();
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        runMessageLoop (1000);
        cpuNs += benchmark_support::threadCpuNanoseconds() - cpuStart;
        wallNs += (juce::Time::getMillisecondCounterHiRes() - wallStart) * 1e6;
    }

    state.counters["messageThreadLoadPercent"] = 100.0 * cpuNs / wallNs;
}

BENCHMARK (editorPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (idleEditorLoad)
    ->Arg (static_cast<int> (IdleCase::noEditor))
    ->Arg (static_cast<int> (IdleCase::headless))
    ->Arg (static_cast<int> (IdleCase::onScreen))
    ->Arg (static_cast<int> (IdleCase::onScreenTwiceTheSize))
    ->Iterations (3)
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
