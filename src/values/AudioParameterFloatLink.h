#pragma once

#include "values/ValueChangedCallback.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

/** Keeps two float parameters at the distance they had when the link was switched on. The parameter
    whose change gesture starts leads; the other follows inside a gesture of its own. It acts only on
    the message thread: host automation on other threads moves the led parameter alone. */
class AudioParameterFloatLink : private juce::AudioProcessorParameter::Listener
{
public:
    AudioParameterFloatLink (juce::AudioParameterFloat& first, juce::AudioParameterFloat& second,
                             const juce::Value& linkEnabledValue, const juce::Value& presetIndexValue);
    ~AudioParameterFloatLink() override;

    /** Forgets the distance taken when the link was switched on: the next gesture takes the
        distance of that moment; inside a gesture, the distance of now. */
    void clearReferences();

private:
    struct Side
    {
        juce::AudioParameterFloat* parameter;
        int index;
        std::optional<float> reference;
    };

    void onLinkChanged (bool on);
    void captureReferences();
    void endFollowerGesture();

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    Side leader;
    Side follower;
    bool gestureActive = false;
    juce::Value linkEnabled;
    ValueChangedCallback<bool> linkCallback;
    ValueChangedCallback<int> presetCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioParameterFloatLink)
};
