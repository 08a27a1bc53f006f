/*
 * Tests for the editor's view controller. They cover the version text it builds from the
 * processor's wrapper type, and the sample-rate warning panel, which follows a flag that preparing
 * at 8000 Hz sets and preparing at 44100 Hz clears. They also cover the operations that show the
 * About and preferences panels or reset the editor's size. Panel changes that follow a rate, state
 * or preset change are checked after a dispatch of pending messages.
 */
#include "editor/panels/ViewController.h"

#include "src/editor/EditorTesting.h"
#include "editor/panels/AboutPanel.h"
#include "editor/panels/PreferencePanel.h"
#include "editor/panels/SampleRateWarningPanel.h"
#include "support/StateChunks.h"

namespace
{
using ViewControllerTest = test_support::EditorFixture;

TEST_F (ViewControllerTest, VersionTextNamesTheFormatTheProcessorRunsIn)
{
    const struct
    {
        juce::AudioProcessor::WrapperType type;
        const char* ending;
    } cases[] = {
        { juce::AudioProcessor::wrapperType_Undefined, " - x64 - Undefined" },
        { juce::AudioProcessor::wrapperType_VST3, " - x64 - VST3" },
        { juce::AudioProcessor::wrapperType_AAX, " - x64 - AAX" },
    };

    for (const auto& c : cases)
    {
        // The wrapper type is taken when a processor is constructed, so it is set just before and
        // reset to Undefined straight after, which leaves later processors, such as the fixture's,
        // unaffected.
        juce::AudioProcessor::setTypeOfNextNewPlugin (c.type);
        Processor formatProcessor;
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        Editor formatEditor (formatProcessor, formatProcessor.getStateTree().getOrCreateChildWithName (
                                                  StateIdentifiers::editor, nullptr));
        // Only the ending after the name and version changes between cases; the rest of the text
        // is the same for all three.
        EXPECT_EQ (formatEditor.getViewController().getVersionText(),
                   juce::String ("VESKAR - Version - 1.0.1+67abf06") + c.ending);
        formatProcessor.editorBeingDeleted (&formatEditor);
    }
}

TEST_F (ViewControllerTest, WarningShownAtOpenWhenTheRateIsAlreadyTooLow)
{
    prepareAt (8000.0);
    openEditor();

    EXPECT_NE (dynamic_cast<SampleRateWarningPanel*> (shownPanel()), nullptr);
}

TEST_F (ViewControllerTest, WarningFollowsTheFlagAcrossStateAndPresetLoads)
{
    openEditor();
    ASSERT_EQ (shownPanel(), nullptr);

    prepareAt (8000.0);
    EXPECT_NE (dynamic_cast<SampleRateWarningPanel*> (shownPanel()), nullptr);

    prepareAt (44100.0);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (shownPanel(), nullptr);

    // A host state load replaces the tree the flag lives on; the warning must still hear it.
    test_support::loadState (*processor, test_support::saveState (*processor));
    prepareAt (8000.0);
    EXPECT_NE (dynamic_cast<SampleRateWarningPanel*> (shownPanel()), nullptr);

    // A load that keeps the flag leaves the shown warning alone.
    processor->loadFactoryPreset (1);
    test_support::dispatchPendingMessages();
    EXPECT_NE (dynamic_cast<SampleRateWarningPanel*> (shownPanel()), nullptr);

    prepareAt (44100.0);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (shownPanel(), nullptr);
}

TEST_F (ViewControllerTest, ClearingTheFlagClosesWhateverPanelIsShown)
{
    prepareAt (8000.0);
    openEditor();
    editor->getViewController().showPreferences();
    test_support::dispatchPendingMessages();
    ASSERT_NE (dynamic_cast<PreferencePanel*> (shownPanel()), nullptr);

    // Clearing the flag also closes the preferences panel, not only the warning.
    prepareAt (44100.0);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (shownPanel(), nullptr);
}

TEST_F (ViewControllerTest, OperationsShowTheirPanelsAndResetTheSize)
{
    auto& controller = openEditor().getViewController();

    controller.showAbout();
    test_support::dispatchPendingMessages();
    EXPECT_NE (dynamic_cast<AboutPanel*> (shownPanel()), nullptr);

    controller.showPreferences();
    test_support::dispatchPendingMessages();
    EXPECT_NE (dynamic_cast<PreferencePanel*> (shownPanel()), nullptr);

    editor->setEditorHeight (900);
    // Reset returns the editor to 912 by 600, whatever height was set before.
    controller.resetEditorSize();
    EXPECT_EQ (editor->getBounds().withZeroOrigin(), juce::Rectangle<int> (912, 600));
}
} // namespace
