#pragma once

#include "brelix-ui/core/AsyncCallback.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** Calls a function with the converted value whenever a juce::Value changes (on the message thread).
    Instantiated for bool, int and juce::Value (the latter gets a snapshot, not the shared source).
    triggerAsyncCall() asks for one extra call with the current value, later on the message thread. */
template <typename T>
class ValueChangedCallback : public juce::Value::Listener
{
public:
    ValueChangedCallback (juce::Value valueToWatch, std::function<void (const T&)> callbackToUse);
    ~ValueChangedCallback() override;

    void valueChanged (juce::Value& changed) override;

    void triggerAsyncCall() { asyncCall.triggerAsyncUpdate(); }

private:
    void callWithCurrentValue();

    juce::Value value;
    std::function<void (const T&)> callback;
    brelix::AsyncCallback asyncCall;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueChangedCallback)
};

extern template class ValueChangedCallback<bool>;
extern template class ValueChangedCallback<int>;
extern template class ValueChangedCallback<juce::Value>;
