#pragma once

#include <juce_data_structures/juce_data_structures.h>

class Editor;
class Processor;

/** Decides which overlay panel the editor shows: the sample-rate warning while the processor runs
    too low a sample rate, and the about and preference panels on request. Message thread only. */
class ViewController : private juce::ValueTree::Listener
{
public:
    /** Does not show the warning for a flag that is already set: the editor checks it once complete. */
    ViewController (Processor& processor, Editor& editor);
    ~ViewController() override;

    /** "VESKAR - Version - <version> - x64 - <plug-in format>". */
    juce::String getVersionText() const;

    void showSampleRateWarning();
    void showAbout();
    void showPreferences();
    void resetEditorSize();

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;
    void updateSampleRateWarning();

    Processor& processor;
    Editor& editor;
    // The flag as last acted on, so that a state load that keeps it leaves the shown panel alone.
    bool sampleRateTooLow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewController)
};
