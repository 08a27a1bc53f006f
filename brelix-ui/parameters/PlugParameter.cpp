/*
 * Holds a normalised parameter value in atomics, maps it to plain values through the converter,
 * and coalesces host writes into message-thread notifications via the async updater.
 */
#include "brelix-ui/parameters/PlugParameter.h"

namespace brelix
{
PlugParameter::PlugParameter (std::unique_ptr<Converter> converterToUse, juce::String nameToUse,
                              juce::String labelToUse, float defaultPlain, int steps, int tagToKeep)
    : converter (std::move (converterToUse)), name (std::move (nameToUse)), label (std::move (labelToUse)),
      defaultPlainValue (defaultPlain), tag (tagToKeep), numSteps (steps)
{
    jassert (converter != nullptr);
    value.store (getDefaultValue());
}

PlugParameter::~PlugParameter()
{
    cancelPendingUpdate();
}

void PlugParameter::setValue (float newValue)
{
    // Ignoring writes: a count of 3 ignores the first two writes (3 and 2 are above 1) and accepts
    // the third. A count of 0 or below accepts the write at once.
    if (ignoreCount.fetch_sub (1) > 1)
        return;

    // Resets the count to 0 so that later decrements cannot drift negative.
    ignoreCount.store (0);
    const auto clamped = juce::jlimit (0.0f, 1.0f, newValue);

    // An identical value stores nothing new and sends no notification.
    if (value.exchange (clamped) == clamped)
        return;

    changed.store (1);
    triggerAsyncUpdate();
}

float PlugParameter::getDefaultValue() const
{
    auto normalised = 0.0f;
    converter->convertBack (defaultPlainValue, normalised);
    return juce::jlimit (0.0f, 1.0f, normalised);
}

int PlugParameter::getNumSteps() const
{
    // A continuous parameter reports the largest int instead of 0.
    return numSteps == 0 ? 0x7fffffff : numSteps;
}

float PlugParameter::toPlain (float normalised, float startValue) const
{
    auto plain = startValue;
    converter->convert (normalised, plain);
    return plain;
}

juce::String PlugParameter::getText (float normalisedValue, int) const
{
    // The normalised value seeds the output that the converter fills.
    return juce::String (static_cast<double> (toPlain (normalisedValue, normalisedValue)));
}

float PlugParameter::getValueForText (const juce::String& text) const
{
    const auto number = static_cast<float> (text.getDoubleValue());
    // The parsed number seeds the result, and the result is returned without clamping.
    auto normalised = number;
    converter->convertBack (number, normalised);
    return normalised;
}

juce::String PlugParameter::getName (int) const
{
    return name;
}

float PlugParameter::getPlainValue() const
{
    return toPlain (value.load(), defaultPlainValue);
}

void PlugParameter::handleAsyncUpdate()
{
    // The flag is cleared before the value is read. Several writes therefore produce one
    // notification carrying the latest value.
    changed.store (0);
    const auto normalised = value.load();
    const auto plain = toPlain (normalised, defaultPlainValue);
    valueListeners.call ([&] (ValueListener& l) { l.plugParameterChanged (*this, normalised, plain); });
}
} // namespace brelix
