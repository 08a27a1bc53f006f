/*
 * Listens to a key mapping set and writes it as XML into the user settings on each change
 * broadcast. The listener registered in the constructor is removed in the destructor.
 */
#include "brelix-ui/state/KeyMappingAutoSaver.h"

namespace brelix
{
KeyMappingAutoSaver::KeyMappingAutoSaver (juce::KeyPressMappingSet& mappingsToSave,
                                          juce::ApplicationProperties& propertiesToUse)
    : mappings (mappingsToSave), properties (propertiesToUse)
{
    mappings.addChangeListener (this);
}

KeyMappingAutoSaver::~KeyMappingAutoSaver()
{
    mappings.removeChangeListener (this);
}

void KeyMappingAutoSaver::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &mappings)
        return;

    if (auto* settings = properties.getUserSettings())
        if (const auto xml = mappings.createXml (false))
            settings->setValue ("KeyMapping", xml.get());
}
} // namespace brelix
