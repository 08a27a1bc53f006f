#pragma once

#include "values/ValueChangedCallback.h"
#include "editor/tiles/CarrierDisplayBase.h"

class Editor;

/** The carrier display for the sidechain input: a wave picture and a small level meter of the
    sidechain signal. */
class ExternalCarrierDisplay : public CarrierDisplayBase
{
public:
    /** Six dots, lit from the left by the sidechain level, repainted ten times a second. */
    class LevelSegmentMeterView : public juce::Component, private juce::Timer
    {
    public:
        explicit LevelSegmentMeterView (Editor& editor);

        void paint (juce::Graphics& g) override;

        /** The level below which no dot is lit, in dB. */
        static constexpr float floorDecibels = -54.0f;
        static constexpr int numSegments = 6;

    private:
        void timerCallback() override;

        Editor* editor;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LevelSegmentMeterView)
    };

    explicit ExternalCarrierDisplay (Editor& editor);

    void paint (juce::Graphics& g) override;
    void resized() override;

    LevelSegmentMeterView& getMeter() noexcept { return meter; }

private:
    ValueChangedCallback<bool> enabledCallback;
    LevelSegmentMeterView meter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExternalCarrierDisplay)
};
