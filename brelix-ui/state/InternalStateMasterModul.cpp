/*
 * Keeps the whole state tree in the application's user settings. The constructor starts a timer
 * that flushes periodically, and any change a sub-module reports flushes at once. A flush builds a
 * fresh tree from the module hierarchy through writeTo, streams it and stores the base-64 text
 * under the master's name.
 */
#include "brelix-ui/state/InternalStateMasterModul.h"

namespace brelix
{
InternalStateMasterModul::InternalStateMasterModul (const juce::Identifier& name,
                                                    juce::ApplicationProperties& propertiesToUse,
                                                    int flushIntervalMilliseconds)
    : InternalStateModul (name), properties (propertiesToUse)
{
    startTimer (flushIntervalMilliseconds);
}

InternalStateMasterModul::~InternalStateMasterModul()
{
    // Stopped before the members it reads go away, so no callback fires mid-destruction.
    stopTimer();
}

void InternalStateMasterModul::notifyChanged (const juce::String&)
{
    flush();
}

void InternalStateMasterModul::timerCallback()
{
    // Without an application object (a plug-in, a test) nothing is initialising.
    if (auto* app = juce::JUCEApplicationBase::getInstance(); app != nullptr && app->isInitialising())
        return;

    flush();
}

void InternalStateMasterModul::flush()
{
    juce::ValueTree tree (getState().getType());
    writeTo (tree);

    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);

    // Without user settings the flush produces nothing and stores nothing.
    if (auto* settings = properties.getUserSettings())
        settings->setValue (getName(), stream.getMemoryBlock().toBase64Encoding());
}
} // namespace brelix
