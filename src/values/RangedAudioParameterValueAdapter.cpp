/*
 * Implements the adapter as a parameter listener: each value change of the parameter becomes an
 * asynchronous change message of this Value source. Reads go straight to the parameter, and writes
 * pass through the parameter's normalisable range. Both template instances are built here for the
 * two makeParameterValue factories.
 */
#include "values/RangedAudioParameterValueAdapter.h"

template <typename P>
RangedAudioParameterValueAdapter<P>::RangedAudioParameterValueAdapter (P& parameterToUse)
    : parameter (parameterToUse)
{
    parameter.addListener (this);
}

template <typename P>
RangedAudioParameterValueAdapter<P>::~RangedAudioParameterValueAdapter()
{
    parameter.removeListener (this);
}

template <typename P>
juce::var RangedAudioParameterValueAdapter<P>::getValue() const
{
    if constexpr (std::is_same_v<P, juce::AudioParameterBool>)
        return parameter.get();
    else
        return parameter.getIndex();
}

template <typename P>
void RangedAudioParameterValueAdapter<P>::setValue (const juce::var& newValue)
{
    const auto& range = parameter.getNormalisableRange();
    // The new value is read as a double and snapped to a legal plain value: a choice index of 1.6
    // becomes 2. It is then converted to 0..1 for the host.
    const auto snapped = range.snapToLegalValue (static_cast<float> (static_cast<double> (newValue)));

    // Each write is wrapped in its own gesture, so the host records it as one edit.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (range.convertTo0to1 (snapped));
    parameter.endChangeGesture();
}

template <typename P>
void RangedAudioParameterValueAdapter<P>::parameterValueChanged (int, float)
{
    // The change message is asynchronous, so this may run on the audio thread.
    sendChangeMessage (false);
}

template class RangedAudioParameterValueAdapter<juce::AudioParameterBool>;
template class RangedAudioParameterValueAdapter<juce::AudioParameterChoice>;

juce::Value makeParameterValue (juce::AudioParameterBool& parameter)
{
    // The returned Value owns the new adapter through the source's reference count.
    return juce::Value (new RangedAudioParameterValueAdapter<juce::AudioParameterBool> (parameter));
}

juce::Value makeParameterValue (juce::AudioParameterChoice& parameter)
{
    return juce::Value (new RangedAudioParameterValueAdapter<juce::AudioParameterChoice> (parameter));
}
