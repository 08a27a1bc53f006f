#pragma once

#include "editor/panels/PanelBase.h"

/** Tells the user that the plug-in is muted because the host's sample rate is too low. It has no
    Close button: it goes when the sample rate is fine again or another panel replaces it. */
class SampleRateWarningPanel : public PanelBase
{
public:
    SampleRateWarningPanel();

protected:
    void layoutContent (juce::Rectangle<int> contentArea) override;

private:
    juce::Label message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleRateWarningPanel)
};
