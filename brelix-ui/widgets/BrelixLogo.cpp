/*
 * Owns a drawable and, on each resize, rescales it to fit the component's bounds, centred and with
 * its proportions kept.
 */
#include "brelix-ui/widgets/BrelixLogo.h"

namespace brelix
{
BrelixLogo::BrelixLogo (std::unique_ptr<juce::Drawable> drawable) : logo (std::move (drawable))
{
    jassert (logo != nullptr);

    if (logo != nullptr)
        addAndMakeVisible (*logo);
}

void BrelixLogo::resized()
{
    // With empty bounds the transform from the last fit is kept.
    if (logo == nullptr || getLocalBounds().isEmpty())
        return;

    logo->setTransformToFit (getLocalBounds().toFloat(), juce::RectanglePlacement::centred);
}
} // namespace brelix
