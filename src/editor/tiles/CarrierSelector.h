#pragma once

#include "values/ValueChangedCallback.h"
#include "brelix-ui/widgets/IconButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

class Editor;

/** The carrier source's name between a previous and a next arrow; the name opens a menu of the
    sources. The editor offers only the first two sources; any other index shows as the first. */
class CarrierSelector : public juce::Component, public juce::SettableTooltipClient
{
public:
    explicit CarrierSelector (Editor& editor);

    /** Greys the arrows and the name while the carrier is off, and dims them while bypassed. */
    void updateColours();
    void updateSourceLabel();

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    brelix::IconButton& getPreviousButton() noexcept { return previousButton; }
    brelix::IconButton& getNextButton() noexcept { return nextButton; }
    juce::Label& getSourceLabel() noexcept { return sourceLabel; }

private:
    int getShownIndex() const;
    void selectSource (int index);

    Editor* editor;
    juce::AudioParameterChoice* sourceParameter;
    juce::ParameterAttachment sourceAttachment;
    brelix::IconButton previousButton;
    brelix::IconButton nextButton;
    juce::Label sourceLabel;
    juce::Value enabledValue;
    ValueChangedCallback<juce::Value> enabledCallback;
    juce::Value bypassValue;
    ValueChangedCallback<juce::Value> bypassCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CarrierSelector)
};
