/*
 * Listens to the watched value. On each change, and on each triggered asynchronous call, it
 * converts the value's content at that moment to T and hands it to the callback. An empty callback
 * makes both paths do nothing.
 */
#include "values/ValueChangedCallback.h"

template <typename T>
ValueChangedCallback<T>::ValueChangedCallback (juce::Value valueToWatch,
                                               std::function<void (const T&)> callbackToUse)
    : value (valueToWatch), callback (std::move (callbackToUse)),
      asyncCall ([this] { callWithCurrentValue(); })
{
    value.addListener (this);
}

template <typename T>
ValueChangedCallback<T>::~ValueChangedCallback()
{
    value.removeListener (this);
}

template <typename T>
void ValueChangedCallback<T>::valueChanged (juce::Value&)
{
    callWithCurrentValue();
}

template <typename T>
void ValueChangedCallback<T>::callWithCurrentValue()
{
    if (! callback)
        return;

    // Builds a new Value from the current var, so the callback cannot write back into the watched
    // source.
    if constexpr (std::is_same_v<T, juce::Value>)
        callback (juce::Value (value.getValue()));
    else
        callback (static_cast<T> (value.getValue()));
}

template class ValueChangedCallback<bool>;
template class ValueChangedCallback<int>;
template class ValueChangedCallback<juce::Value>;
