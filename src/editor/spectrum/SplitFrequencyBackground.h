#pragma once

#include "values/ValueChangedCallback.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class Editor;

/** The dark ground behind the spectral view: one tint left of the split frequency, another right of
    it, both paler while the plug-in is bypassed. */
class SplitFrequencyBackground : public juce::Component
{
public:
    explicit SplitFrequencyBackground (Editor& editor);
    ~SplitFrequencyBackground() override;

    void paint (juce::Graphics& g) override;

private:
    juce::Value bypassValue;
    ValueChangedCallback<bool> bypassCallback;
    juce::AudioParameterFloat& splitFrequency;
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplitFrequencyBackground)
};
