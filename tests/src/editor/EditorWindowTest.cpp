// The editor on a display, where vertical blanks, keyboard focus and peers are real.

#include "editor/Editor.h"

#include "editor/Atoms/ComboBox.h"
#include "editor/EditorIdentifiers.h"
#include "editor/Palette.h"
#include "src/VowelSignal.h"
#include "src/editor/EditorTesting.h"
#include "src/editor/spectrum/SpectralTesting.h"
#include "support/ComponentPixels.h"
#include "support/FrameStepClock.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
class EditorWindowTest : public test_support::EditorFixture
{
protected:
    Editor& openOnDesktop()
    {
        auto& e = openEditor();
        e.setTopLeftPosition (50, 50);
        e.addToDesktop (0);
        e.setVisible (true);
        EXPECT_TRUE (test_support::dispatchMessagesUntil ([&e] { return e.isShowing(); }));
        return e;
    }

    /** Runs the message loop while a vowel flows through the processor, block by block as the loop
        turns, until the condition holds or the time is up; returns the condition. */
    bool runWithAudioUntil (const std::function<bool()>& condition,
                            int milliseconds = test_support::hangGuardMs)
    {
        return test_support::dispatchMessagesUntil (
            [this, &condition]
            {
                feeder.feed ([this] (juce::int64 t)
                             { return vowel[static_cast<std::size_t> (t) % vowel.size()]; },
                             512.0 / spectral_test::sampleRate);
                return condition();
            },
            milliseconds);
    }

    void runWithAudio (int milliseconds)
    {
        runWithAudioUntil ([] { return false; }, milliseconds);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        for (auto* p : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
                ranged != nullptr && ranged->getParameterID() == id)
                return *ranged;

        ADD_FAILURE() << id;
        return *dynamic_cast<juce::RangedAudioParameter*> (processor->getParameters().getFirst());
    }

    /** Runs the message loop, with a vowel flowing through the processor as it turns when feedAudio is
        set, until check holds for the painted spectral view. The view is painted and checked only
        when the renderer has delivered a new frame: painting on every turn would cost a slow build
        more than the audio it feeds and starve the renderer it waits for. */
    bool untilSpectralViewShows (Editor& editor, const std::function<bool (const juce::Image&)>& check,
                                 bool feedAudio = true)
    {
        // Held here, the last frame's pixels cannot be reused for the next one, so a new frame is a
        // new image.
        juce::Image seen;
        const auto newFrameShows = [&]
        {
            const auto latest = editor.getContent().getSpectralView().getLatestImage();
            if (latest == seen)
                return false;

            seen = latest;
            return check (paintSpectralView (editor));
        };
        return feedAudio ? runWithAudioUntil (newFrameShows)
                         : test_support::dispatchMessagesUntil (newFrameShows);
    }

    /** The spectral view's area of the editor at its design height. */
    static juce::Image paintSpectralView (Editor& editor)
    {
        const juce::Rectangle<int> view (0, 58, 912, 340);
        return test_support::paintToImage (editor).getClippedImage (view).createCopy();
    }

    /** Both bands' curves show in the painted view. */
    static bool showsCurves (const juce::Image& view)
    {
        return spectral_test::countPixelsNear (view, view.getBounds(), Palette::blue) > 20 &&
               spectral_test::countPixelsNear (view, view.getBounds(), Palette::orange) > 20;
    }

    static bool differ (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return true;

        return false;
    }

    template <typename Type>
    static Type* findChild (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
            if (auto* found = dynamic_cast<Type*> (child))
                return found;

        return nullptr;
    }

    spectral_test::SignalFeeder feeder { *processor };
    std::vector<float> vowel = []
    {
        auto v = engine_test::makeVowel (spectral_test::sampleRate, 48000, 150.0,
                                         { { 700.0f, 80.0f }, { 1200.0f, 90.0f }, { 2600.0f, 120.0f } });
        for (auto& s : v)
            s *= 20.0f;
        return v;
    }();
};

TEST_F (EditorWindowTest, RendersWhileAudioFlowsAndTheResizerFadesOnVerticalBlanks)
{
    auto& editor = openOnDesktop();
    ASSERT_NE (editor.getPeer(), nullptr);
    EXPECT_EQ (editor.getBounds().getWidth(), 912);
    EXPECT_EQ (editor.getBounds().getHeight(), 600);

    // The spectral view's curves move with the audio: once they show, a later moment differs.
    juce::Image before, after;
    ASSERT_TRUE (untilSpectralViewShows (editor, [&] (const juce::Image& view)
                                         { return showsCurves (before = view); }));
    EXPECT_TRUE (untilSpectralViewShows (editor, [&] (const juce::Image& view)
                                         { return differ (before, after = view); }));
    test_support::saveSnapshot (after, "Editor_window_spectral");

    Atoms::Resizer* resizer = findChild<Atoms::Resizer> (editor);
    ASSERT_NE (resizer, nullptr);
    test_support::ScopedMouseOver mouse;
    const auto event = test_support::mouseEventOn (*resizer, {}, {}, false, {}, 0);
    // Each vertical blank moves the fade on by 10 ms, however long a busy machine took to deliver it.
    const test_support::FrameStepClock clock (10.0);

    // The display has no pointer to enter with; the hover is reported to the animator as a window
    // would.
    mouse.moveTo (resizer);
    auto& animator = editor.getResizerAnimator();
    animator.mouseEnter (event);
    EXPECT_TRUE (test_support::dispatchMessagesUntil (
        [&animator] { return animator.getState() == brelix::EaseAnimator::easedIn; }));
    EXPECT_EQ (resizer->getAlpha(), 1.0f);

    mouse.moveTo (nullptr);
    const auto framesBeforeExit = clock.getFrames();
    animator.mouseExit (event);
    // It holds for a second after the mouse has left, while audio flows: the frame that starts the
    // hold and 100 more leave the grip as it was, the next one lowers it. No other animation runs to
    // move the clock on meanwhile.
    ASSERT_TRUE (runWithAudioUntil ([resizer] { return resizer->getAlpha() < 1.0f; }));
    EXPECT_EQ (clock.getFrames() - framesBeforeExit, 102);
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([resizer] { return resizer->getAlpha() == 0.0f; }));
}

TEST_F (EditorWindowTest, WindowNeverGrowsPastTheUserAreaOfItsDisplay)
{
    auto& editor = openOnDesktop();
    const auto* display =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint (editor.getScreenBounds().getCentre());
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;
    const auto largest = juce::jlimit (Editor::minimumHeight, Editor::maximumHeight,
                                       juce::jmin (area.getHeight(), area.getWidth() * 600 / 912));

    editor.setEditorHeight (Editor::maximumHeight);
    EXPECT_EQ (editor.getHeight(), largest);
    EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), largest);

    // The grip, dragged far beyond the screen's corner from a window away from the screen's origin.
    editor.setEditorHeight (600);
    auto* resizer = findChild<Atoms::Resizer> (editor);
    ASSERT_NE (resizer, nullptr);
    juce::Component& grip = *resizer;
    const juce::Point<float> far (5000.0f, 5000.0f);
    grip.mouseDown (test_support::mouseEventOn (grip, {}, {}));
    grip.mouseDrag (test_support::mouseEventOn (grip, far, {}, true));
    grip.mouseUp (test_support::mouseEventOn (grip, far, {}, true));
    EXPECT_TRUE (area.contains (editor.getScreenBounds())) << editor.getScreenBounds().toString();
    EXPECT_GT (editor.getHeight(), 600);
}

TEST_F (EditorWindowTest, DeletingTheEditorWithAPanelAndAPopupOpenLeavesNothingBehind)
{
    const auto desktopComponents = juce::Desktop::getInstance().getNumComponents();

    for (int round = 0; round < 3; ++round)
    {
        auto& editor = openOnDesktop();
        // An editor that did not show would keep every round waiting.
        ASSERT_TRUE (editor.isShowing());
        editor.getViewController().showAbout();
        auto& content = editor.getContent();
        auto* box = findChild<Atoms::ComboBox> (content);
        ASSERT_NE (box, nullptr);
        const auto centre = box->getLocalBounds().getCentre().toFloat();
        box->mouseUp (test_support::mouseEventOn (*box, centre, centre));
        runWithAudio (200);

        juce::Component::SafePointer<PanelBase> panel (shownPanel());
        juce::Component::SafePointer<Atoms::PopupMenu> popup (findChild<Atoms::PopupMenu> (content));
        ASSERT_NE (panel, nullptr);
        ASSERT_NE (popup, nullptr);

        deleteEditor();
        test_support::dispatchPendingMessages();
        EXPECT_EQ (panel, nullptr);
        EXPECT_EQ (popup, nullptr);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopComponents);
    }
}

// Every thread a host gives the open editor at once: audio with automation on its own thread, the
// renderer's pool, vertical blanks and the user on the message thread, a state save from another one,
// a change of sample rate.
// Its findings are ThreadSanitizer's, in the build made with it.
TEST_F (EditorWindowTest, AudioAndAStateSaveOnTheirOwnThreadsBesideTheOpenEditor)
{
    auto& editor = openOnDesktop();
    auto& shift = parameter ("lowBandShift");
    auto& bypass = parameter ("bypass");
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };

    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (4, spectral_test::blockSize);
            juce::MidiBuffer midi;
            std::size_t t = 0;

            while (running)
            {
                buffer.clear();
                for (int i = 0; i < buffer.getNumSamples(); ++i, ++t)
                    for (int c = 0; c < 2; ++c)
                        buffer.setSample (c, i, vowel[t % vowel.size()]);

                {
                    // As the wrappers call it.
                    const juce::ScopedLock sl (processor->getCallbackLock());
                    if (! processor->isSuspended())
                        processor->processBlock (buffer, midi);
                }

                // Automation arrives on the audio thread, between blocks.
                if (++blocks % 8 == 0)
                    shift.setValueNotifyingHost (static_cast<float> (blocks % 80) / 80.0f);

                // About the pace of real time, so that the other threads get their turns.
                juce::Thread::sleep (5);
            }
        });

    const auto runFor = [] (int milliseconds)
    { test_support::dispatchMessagesUntil ([] { return false; }, milliseconds); };
    juce::Image before;
    ASSERT_TRUE (untilSpectralViewShows (
        editor, [&] (const juce::Image& view) { return showsCurves (before = view); }, false));

    juce::MemoryBlock chunk;
    std::atomic<bool> saved { false };
    std::thread host (
        [&]
        {
            processor->getStateInformation (chunk);
            saved = true;
        });

    // The user switches bypass, which changes what the renderer draws, and resizes the window.
    const std::pair<float, int> steps[] = { { 1.0f, 733 }, { 0.0f, 492 }, { 1.0f, 1000 }, { 0.0f, 600 } };
    for (const auto& [value, height] : steps)
    {
        bypass.setValueNotifyingHost (value);
        editor.setEditorHeight (height);
        runFor (200);
    }

    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return saved.load(); }));
    host.join();

    // The host changes the sample rate between two blocks, with the renderer still taking frames.
    {
        const juce::ScopedLock sl (processor->getCallbackLock());
        processor->prepareToPlay (44100.0, spectral_test::blockSize);
    }
    EXPECT_TRUE (untilSpectralViewShows (
        editor, [&] (const juce::Image& view) { return differ (before, view); }, false))
        << "the curves follow the audio thread's signal";
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return blocks.load() > 20; }));

    // The editor goes while the audio goes on, as when a user closes its window.
    deleteEditor();
    runFor (100);
    running = false;
    audio.join();

    EXPECT_GT (chunk.getSize(), 0u);
}
} // namespace
