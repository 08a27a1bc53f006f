#include "brelix-ui/CachedPathShadow.h"

namespace brelix
{
CachedPathShadow::CachedPathShadow (juce::DropShadow shadowToUse) : shadow (shadowToUse) {}

void CachedPathShadow::drawForPath (juce::Graphics& g, const juce::Path& path)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! mask.isValid() || path != maskPath || scale != maskScale)
    {
        maskPath = path;
        maskScale = scale;

        // The shadow at the resolution it is shown at: the path, blur and offset scaled to device
        // pixels. A mask in the component's units would be resampled on every paint at any other
        // scale, which is slow and soft.
        auto devicePath = path;
        devicePath.applyTransform (juce::AffineTransform::scale (scale));
        const juce::DropShadow deviceShadow { juce::Colours::white,
                                              juce::roundToInt ((float)shadow.radius * scale),
                                              (shadow.offset.toFloat() * scale).roundToInt() };

        // JUCE's own margin around a path's shadow: the blur radius plus one pixel.
        maskArea = (devicePath.getBounds().getSmallestIntegerContainer() + deviceShadow.offset)
                       .expanded (deviceShadow.radius + 1);

        // JUCE's own shadow, drawn in white into a mask that is exactly its area: the mask's clip
        // then takes nothing away, and white keeps every blurred level as it is.
        mask = juce::Image (juce::Image::SingleChannel, maskArea.getWidth(), maskArea.getHeight(), true);
        juce::Graphics maskGraphics (mask);
        maskGraphics.setOrigin (-maskArea.getPosition());
        deviceShadow.drawForPath (maskGraphics, devicePath);
    }

    const juce::Graphics::ScopedSaveState state (g);
    g.setColour (shadow.colour);
    // Back at the inverse scale the mask lands on the device pixels one to one, a plain blit.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (
        mask, juce::AffineTransform::translation (maskArea.getPosition().toFloat()).scaled (1.0f / scale),
        true);
}
} // namespace brelix
