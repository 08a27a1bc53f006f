#pragma once

#include "brelix-ui/state/InternalStateModul.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** The root of an application's internal state: stores the whole tree in the user settings of the
    application's properties whenever a module reports a change, and again on a timer. */
class InternalStateMasterModul : public InternalStateModul, private juce::Timer
{
public:
    /** The properties must outlive the master. */
    InternalStateMasterModul (const juce::Identifier& name, juce::ApplicationProperties& properties,
                              int flushIntervalMilliseconds = defaultFlushIntervalMilliseconds);
    ~InternalStateMasterModul() override;

    /** Flushes at once, whatever changed. */
    void notifyChanged (const juce::String& changedName) override;

    virtual bool isMaster() const { return true; }

    /** Stores the tree, written as a value-tree stream and encoded as JUCE's size-prefixed base-64
        text, under the master's name. */
    void flush();

    /** Changes without a notification are stored within half a minute. */
    static constexpr int defaultFlushIntervalMilliseconds = 30000;

private:
    void timerCallback() override;

    juce::ApplicationProperties& properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InternalStateMasterModul)
};
} // namespace brelix
