#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A juce::Value source over a bool or choice parameter: it reads the parameter's bool or choice
    index and writes inside a change gesture with host notification. Parameter changes, from any
    thread, reach the value's listeners asynchronously on the message thread. */
template <typename P>
class RangedAudioParameterValueAdapter : public juce::Value::ValueSource,
                                         private juce::AudioProcessorParameter::Listener
{
public:
    explicit RangedAudioParameterValueAdapter (P& parameterToUse);
    ~RangedAudioParameterValueAdapter() override;

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    P& parameter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangedAudioParameterValueAdapter)
};

extern template class RangedAudioParameterValueAdapter<juce::AudioParameterBool>;
extern template class RangedAudioParameterValueAdapter<juce::AudioParameterChoice>;

/** A juce::Value over a new adapter of the parameter. */
juce::Value makeParameterValue (juce::AudioParameterBool& parameter);
juce::Value makeParameterValue (juce::AudioParameterChoice& parameter);
