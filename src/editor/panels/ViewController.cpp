/*
 * Switches the editor's overlay panels: it builds the about, preference and warning panels on
 * request, and watches the processor's state tree for the sample-rate flag. The flag is read at
 * construction and compared again on every change or tree replacement, so the warning is shown or
 * closed only when the flag actually flips.
 */
#include "editor/panels/ViewController.h"

#include "Processor.h"
#include "state/StateIdentifiers.h"
#include "editor/panels/AboutPanel.h"
#include "editor/Editor.h"
#include "editor/panels/PreferencePanel.h"
#include "editor/panels/SampleRateWarningPanel.h"

namespace
{
bool readSampleRateTooLow (Processor& processor)
{
    // A missing property reads as a void var, which converts to false.
    return static_cast<bool> (processor.getStateTree()[StateIdentifiers::sampleRateTooLow]);
}

juce::String getWrapperName (juce::AudioProcessor::WrapperType type)
{
    // In the order of juce::AudioProcessor::WrapperType.
    static const char* const names[] = { "Undefined", "VST",        "VST3",  "AU", "AUv3",
                                         "AAX",       "Standalone", "Unity", "LV2" };
    const auto index = static_cast<int> (type);
    // An index outside the table gives an empty string, and the version text then ends in "x64 -
    // ".
    return juce::isPositiveAndBelow (index, (int)std::size (names)) ? juce::String (names[index])
                                                                    : juce::String();
}
} // namespace

ViewController::ViewController (Processor& processorToUse, Editor& editorToUse)
    : processor (processorToUse), editor (editorToUse),
      sampleRateTooLow (readSampleRateTooLow (processorToUse))
{
    // The member itself, not a copy: a copy would stay on the tree that a state load replaces.
    processor.getStateTree().addListener (this);
}

ViewController::~ViewController()
{
    processor.getStateTree().removeListener (this);
}

juce::String ViewController::getVersionText() const
{
    return juce::String ("VESKAR - Version - ") + StateIdentifiers::productVersion + " - x64 - " +
           getWrapperName (processor.wrapperType);
}

void ViewController::showSampleRateWarning()
{
    editor.showPanel (std::make_unique<SampleRateWarningPanel>());
}

void ViewController::showAbout()
{
    // The about panel gets an empty detail line.
    editor.showPanel (std::make_unique<AboutPanel> (AboutPanel::Config { getVersionText(), {} }));
}

void ViewController::showPreferences()
{
    editor.showPanel (std::make_unique<PreferencePanel> (editor));
}

void ViewController::resetEditorSize()
{
    editor.setEditorHeight (Editor::designHeight);
}

void ViewController::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears property changes in child trees, so only the root's flag counts
    // here.
    if (property == StateIdentifiers::sampleRateTooLow && tree == processor.getStateTree())
        updateSampleRateWarning();
}

void ViewController::valueTreeRedirected (juce::ValueTree&)
{
    // The whole state was replaced, so the flag is read again.
    updateSampleRateWarning();
}

void ViewController::updateSampleRateWarning()
{
    const auto tooLow = readSampleRateTooLow (processor);

    if (tooLow == sampleRateTooLow)
        return;

    sampleRateTooLow = tooLow;

    if (tooLow)
        showSampleRateWarning();
    else
        editor.closePanel();
}
