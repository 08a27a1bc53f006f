/*
 * Shows a source Value through converters: each read and write runs the matching converter, and an
 * empty converter passes values through unchanged. It listens to the source and turns each change
 * there into its own asynchronous change message.
 */
#include "values/ValueAdapter.h"

ValueAdapter::ValueAdapter (juce::Value sourceToUse, Converter readConverterToUse,
                            Converter writeConverterToUse)
    : source (sourceToUse), readConverter (std::move (readConverterToUse)),
      writeConverter (std::move (writeConverterToUse))
{
    source.addListener (this);
}

ValueAdapter::~ValueAdapter()
{
    source.removeListener (this);
}

juce::var ValueAdapter::getValue() const
{
    return readConverter ? readConverter (source.getValue()) : source.getValue();
}

void ValueAdapter::setValue (const juce::var& newValue)
{
    source = writeConverter ? writeConverter (newValue) : newValue;
    sendChangeMessage (false);
}

void ValueAdapter::valueChanged (juce::Value&)
{
    sendChangeMessage (false);
}
