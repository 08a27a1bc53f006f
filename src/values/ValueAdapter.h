#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** A juce::Value source that shows another value through optional read and write converters, e.g.
    std::logical_not to invert a bool. Changes reach its listeners asynchronously. */
class ValueAdapter : public juce::Value::ValueSource, private juce::Value::Listener
{
public:
    using Converter = std::function<juce::var (const juce::var&)>;

    ValueAdapter (juce::Value sourceToUse, Converter readConverterToUse, Converter writeConverterToUse);
    ~ValueAdapter() override;

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    void valueChanged (juce::Value&) override;

    juce::Value source;
    Converter readConverter;
    Converter writeConverter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueAdapter)
};
