#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <list>

namespace brelix
{
/** Calls one function whenever any of several juce::Values changes. It keeps its own copies of the
    values (sharing their sources), so a caller's value may go out of scope. Message thread only. */
class CallbackValueListener : public juce::Value::Listener
{
public:
    explicit CallbackValueListener (std::function<void (juce::Value&)> callbackToUse);
    ~CallbackValueListener() override;

    /** Starts listening to a copy of value; callNow calls the function at once with it. */
    void addValue (juce::Value value, bool callNow);

    void valueChanged (juce::Value& value) override;

private:
    std::list<juce::Value> values;
    std::function<void (juce::Value&)> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CallbackValueListener)
};
} // namespace brelix
