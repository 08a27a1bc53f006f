// VESKAR.vst3's editor in a host's window, on a display (the ctest entry runs it under xvfb-run;
// without a display it is skipped).

#include "support/MessageLoop.h"

#include <host/PluginHost.h>

#include <gtest/gtest.h>

#include <functional>

namespace test_support
{
void ignoreXErrors();
}

namespace
{
/** Runs the host's message loop until condition holds. Each awaited change takes a few turns; the
    limit of minutes only ends a wait for one that never comes. */
bool runMessageLoopUntil (const std::function<bool()>& condition)
{
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + test_support::hangGuardMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= giveUpAt)
            return false;

        PluginHost::runMessageLoop (10);
    }

    return true;
}

TEST (VeskarVst3WindowTest, HostOpensAndClosesTheEditorAtItsDesignSize)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display";

    test_support::ignoreXErrors();
    PluginHost host { juce::File (VESKAR_VST3_BUNDLE) };
    host.prepare (48000.0, 512);

    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (host.getInstance().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        ASSERT_EQ (dynamic_cast<juce::GenericAudioProcessorEditor*> (editor.get()), nullptr)
            << "the plug-in's own editor, not the generic one of the host";

        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        // The view attaches and reports its size through the message loop. A view that does not
        // would keep the next round waiting as long.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return editor->getWidth() == 912; })) << editor->getWidth();
        EXPECT_EQ (editor->getHeight(), 600);
        EXPECT_TRUE (editor->isShowing());

        host.getInstance().editorBeingDeleted (editor.get());
        editor.reset();
        PluginHost::runMessageLoop (200);
    }
}

TEST (VeskarVst3WindowTest, HostScaleLeavesTheOpenEditorOnItsScreen)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    if (display == nullptr)
        GTEST_SKIP() << "needs a display";

    test_support::ignoreXErrors();
    PluginHost host { juce::File (VESKAR_VST3_BUNDLE) };
    host.prepare (48000.0, 512);

    std::unique_ptr<juce::AudioProcessorEditor> editor (host.getInstance().createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    const auto userArea = display->userArea;
    editor->setTopLeftPosition (userArea.getTopLeft());
    editor->addToDesktop (0);
    editor->setVisible (true);

    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor->getHeight() == 600; }));

    // Enough that the design height would be a tenth higher than the screen; the host's window takes
    // the view's size in the screen's pixels.
    editor->setScaleFactor (1.1f * (float)userArea.getHeight() / 600.0f);

    // The new size reaches the host's window through the message loop.
    const auto fits = [&]
    { return editor->getHeight() != 600 && userArea.contains (editor->getScreenBounds()); };

    EXPECT_TRUE (runMessageLoopUntil (fits)) << editor->getScreenBounds().toString();

    host.getInstance().editorBeingDeleted (editor.get());
    editor.reset();
    PluginHost::runMessageLoop (200);
}
} // namespace
