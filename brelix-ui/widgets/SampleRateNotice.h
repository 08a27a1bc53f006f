#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** A translucent notice asking for a sampling frequency above the minimum. Drawn only under the
    toolkit's brxLookAndFeel, whose colours it uses. */
class SampleRateNotice : public juce::Component
{
public:
    explicit SampleRateNotice (float minimumSampleRateHz) : minimumSampleRate (minimumSampleRateHz) {}

    void paint (juce::Graphics& g) override;

private:
    float minimumSampleRate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleRateNotice)
};
} // namespace brelix
