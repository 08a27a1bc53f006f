#pragma once

#include "brelix-ui/widgets/RotarySliderVeskarV1.h"
#include "editor/tiles/ControlTileBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** A tile with one knob bound to a host parameter, titled with the parameter's name. */
class SliderControlTile : public ControlTileBase
{
public:
    /** The tooltip arrives translated; unit is what typed numbers may carry (TileKnobs::setUpText). */
    SliderControlTile (juce::RangedAudioParameter& parameter, int cornerStyle,
                       std::function<juce::String (double)> valueToText, const juce::String& unit,
                       const juce::String& tooltip);

    void resized() override;

    brelix::RotarySliderVeskarV1& getKnob() noexcept { return knob; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }

protected:
    void activeStateChanged() override;

private:
    brelix::RotarySliderVeskarV1 knob;
    juce::Label titleLabel;
    juce::SliderParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderControlTile)
};
