#include "brelix-ui/values/CallbackValueListener.h"

namespace brelix
{
CallbackValueListener::CallbackValueListener (std::function<void (juce::Value&)> callbackToUse)
    : callback (std::move (callbackToUse))
{
}

CallbackValueListener::~CallbackValueListener()
{
    for (auto& value : values)
        value.removeListener (this);
}

void CallbackValueListener::addValue (juce::Value value, bool callNow)
{
    // std::list keeps the element's address stable, which the value's listener registration needs.
    auto& stored = values.emplace_back (value);
    stored.addListener (this);

    if (callNow && callback)
        callback (stored);
}

void CallbackValueListener::valueChanged (juce::Value& value)
{
    if (callback)
        callback (value);
}
} // namespace brelix
