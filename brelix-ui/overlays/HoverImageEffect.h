#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Draws a component's image with every alpha value scaled by a factor, for a faded look while
    the component is hovered or disabled. */
class HoverImageEffect : public juce::ImageEffectFilter, public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<HoverImageEffect>;

    explicit HoverImageEffect (float opacityFactor) : factor (opacityFactor) {}

    float getFactor() const noexcept { return factor; }

    void applyEffect (juce::Image& image, juce::Graphics& g, float scaleFactor, float alpha) override;

private:
    float factor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverImageEffect)
};

/** Makes the component draw through its HoverImageEffect, which its properties keep under
    "_palora_HoverImageEffect". The first call creates the effect with the factor; later calls
    reuse it unchanged, whatever factor they give. */
void setHoverImageEffect (juce::Component& component, float factor);
} // namespace brelix
