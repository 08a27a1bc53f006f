#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Stores an application's key mappings as XML under "KeyMapping" in its user settings whenever
    they change. Both objects must outlive the saver. */
class KeyMappingAutoSaver : private juce::ChangeListener
{
public:
    KeyMappingAutoSaver (juce::KeyPressMappingSet& mappings, juce::ApplicationProperties& properties);
    ~KeyMappingAutoSaver() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::KeyPressMappingSet& mappings;
    juce::ApplicationProperties& properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyMappingAutoSaver)
};
} // namespace brelix
