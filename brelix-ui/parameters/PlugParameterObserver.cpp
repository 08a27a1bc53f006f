/*
 * Caches a parameter's plain value, rounding to thousandths so small changes are dropped. It
 * forwards the cached value to a bound host parameter during gestures and notifies listeners
 * asynchronously unless a polling thread does so. HostParameter wraps the observer for a host and
 * converts through the scale in both directions. Its writes go through storeValue, so they never
 * reach the target.
 */
#include "brelix-ui/parameters/PlugParameterObserver.h"

namespace brelix
{
namespace
{
/** Values in the same thousandth count as equal (single-precision product, truncated). */
int thousandths (float v) noexcept
{
    // Truncates: 0.1234 and 0.1239 both give 123 and count as unchanged.
    return static_cast<int> (1000.0f * v);
}
} // namespace

PlugParameterObserver::PlugParameterObserver (juce::String nameToUse,
                                              juce::AudioProcessorParameter* sourceToRead,
                                              float defaultPlainValue, ScaleDescription scaleToUse)
    : name (std::move (nameToUse)), source (sourceToRead), defaultValue (defaultPlainValue),
      value (defaultPlainValue), scale (std::move (scaleToUse))
{
}

PlugParameterObserver::~PlugParameterObserver()
{
    cancelPendingUpdate();
}

bool PlugParameterObserver::storeValue (float v)
{
    // Compares against the cached value even before anything was cached, so a first value in the
    // initial value's thousandth is dropped.
    if (thousandths (v) == thousandths (value.load()))
        return false;

    value.store (v);
    hasValue.store (true);

    // While a polling thread watches the observer, that thread triggers the update instead.
    if (! observedByThread.load())
        triggerAsyncUpdate();

    return true;
}

void PlugParameterObserver::setValue (float v)
{
    if (! storeValue (v))
        return;

    // Values reach the host only between beginChangeGesture and endChangeGesture.
    if (auto* t = target.load(); t != nullptr && inGesture.load())
        t->setValueNotifyingHost (scale.toNormalised (v));
}

float PlugParameterObserver::getValue() const
{
    if (hasValue.load())
        return value.load();

    return source != nullptr ? source->getValue() : 0.0f;
}

void PlugParameterObserver::bindTo (juce::AudioProcessorParameter& targetToNotify)
{
    target.store (&targetToNotify);
}

void PlugParameterObserver::unbind()
{
    target.store (nullptr);
}

void PlugParameterObserver::beginChangeGesture()
{
    inGesture.store (true);

    if (auto* t = target.load())
        t->beginChangeGesture();
}

// The target's gesture ends while inGesture is still set, so echoed host writes are still ignored.
void PlugParameterObserver::endChangeGesture()
{
    if (auto* t = target.load())
        t->endChangeGesture();

    inGesture.store (false);
}

float PlugParameterObserver::getValueForText (const juce::String& text) const
{
    return static_cast<float> (text.getDoubleValue());
}

void PlugParameterObserver::handleAsyncUpdate()
{
    listeners.call ([this] (Listener& l) { l.observedParameterChanged (*this); });
}

PlugParameterObserver::HostParameter::HostParameter (PlugParameterObserver::Ptr observerToPresent)
    : observer (std::move (observerToPresent))
{
    jassert (observer != nullptr);
}

float PlugParameterObserver::HostParameter::getValue() const
{
    return observer->scale.toNormalised (observer->getValue());
}

void PlugParameterObserver::HostParameter::setValue (float normalised)
{
    if (observer->isInGesture())
        return;

    // Clamps to 0..1 before the scale maps the value back to a plain one.
    observer->storeValue (observer->scale.fromNormalised (juce::jlimit (0.0f, 1.0f, normalised)));
}

float PlugParameterObserver::HostParameter::getDefaultValue() const
{
    return observer->scale.toNormalised (observer->defaultValue);
}

juce::String PlugParameterObserver::HostParameter::getName (int maximumLength) const
{
    // Returns at most maximumLength characters of the name.
    return observer->name.substring (0, maximumLength);
}

float PlugParameterObserver::HostParameter::getValueForText (const juce::String& text) const
{
    return observer->getValueForText (text);
}
} // namespace brelix
