#pragma once

#include "brelix-ui/drawing/Icon.h"

namespace brelix
{
/** Shows one icon: fitted and centred into the bounds, or centred at its natural size (times the
    icon's scale). */
class IconComponent : public juce::Component
{
public:
    void setIcon (Icon newIcon, bool shouldFit);

    void paint (juce::Graphics& g) override;

private:
    std::optional<Icon> icon;
    bool fit = false;

    JUCE_LEAK_DETECTOR (IconComponent)
};
} // namespace brelix
