/*
 * Holds an optional icon and paints it centred, either scaled to the bounds or at its own size.
 */
#include "brelix-ui/widgets/IconComponent.h"

namespace brelix
{
void IconComponent::setIcon (Icon newIcon, bool shouldFit)
{
    icon = std::move (newIcon);
    fit = shouldFit;
    repaint();
}

void IconComponent::paint (juce::Graphics& g)
{
    if (! icon.has_value())
        return;

    // doNotResize keeps the natural size; centred alone scales the icon to fit with its
    // proportions kept.
    const auto placement = fit ? juce::RectanglePlacement::centred
                               : juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;
    icon->draw (g, getLocalBounds().toFloat(), juce::RectanglePlacement (placement));
}
} // namespace brelix
