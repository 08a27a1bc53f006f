#include "brelix-ui/overlays/HoverImageEffect.h"

namespace brelix
{
void HoverImageEffect::applyEffect (juce::Image& image, juce::Graphics& g, float, float alpha)
{
    if (! image.isValid() || g.isClipEmpty())
        return;

    // An opaque component paints into an image without alpha, which could not be faded.
    if (! image.hasAlphaChannel())
        image = image.convertedToFormat (juce::Image::ARGB);

    image.multiplyAllAlphas (alpha * factor);
    // The component has already scaled the context back to logical pixels for this image.
    g.drawImageAt (image, 0, 0);
}

void setHoverImageEffect (juce::Component& component, float factor)
{
    static const juce::Identifier key ("_palora_HoverImageEffect");
    auto& properties = component.getProperties();
    auto* effect = dynamic_cast<HoverImageEffect*> (properties[key].getObject());

    if (effect == nullptr)
    {
        properties.set (key, juce::var (new HoverImageEffect (factor)));
        effect = dynamic_cast<HoverImageEffect*> (properties[key].getObject());
    }

    component.setComponentEffect (effect);
}
} // namespace brelix
