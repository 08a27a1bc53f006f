#pragma once

#include "brelix-ui/widgets/IconComponent.h"

/** A recessed box with a picture of the carrier source: the active picture while the carrier is on
    and the tile active, else the inactive one on a slightly transparent box. */
class CarrierDisplayBase : public juce::Component, public juce::SettableTooltipClient
{
public:
    CarrierDisplayBase (brelix::Icon activeIcon, brelix::Icon inactiveIcon);

    void setActive (bool shouldBeActive);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The display's opacity while inactive. */
    static constexpr float inactiveAlpha = 0.8f;

private:
    brelix::Icon activeIcon;
    brelix::Icon inactiveIcon;
    brelix::IconComponent picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CarrierDisplayBase)
};
