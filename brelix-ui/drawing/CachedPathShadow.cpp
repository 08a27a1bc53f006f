#include "brelix-ui/drawing/CachedPathShadow.h"

namespace brelix
{
CachedPathShadow::CachedPathShadow (juce::DropShadow shadowToUse) : shadow (shadowToUse) {}

void CachedPathShadow::drawForPath (juce::Graphics& g, const juce::Path& path)
{
    if (! mask.isValid() || path != maskPath)
    {
        maskPath = path;
        // JUCE's own margin around a path's shadow: the blur radius plus one pixel.
        maskArea =
            (path.getBounds().getSmallestIntegerContainer() + shadow.offset).expanded (shadow.radius + 1);

        // JUCE's own shadow, drawn in white into a mask that is exactly its area: the mask's clip
        // then takes nothing away, and white keeps every blurred level as it is.
        mask = juce::Image (juce::Image::SingleChannel, maskArea.getWidth(), maskArea.getHeight(), true);
        juce::Graphics maskGraphics (mask);
        maskGraphics.setOrigin (-maskArea.getPosition());
        juce::DropShadow (juce::Colours::white, shadow.radius, shadow.offset)
            .drawForPath (maskGraphics, path);
        deviceMask = {};
    }

    g.setColour (shadow.colour);
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (scale == 1.0f)
    {
        g.drawImageAt (mask, maskArea.getX(), maskArea.getY(), true);
        return;
    }

    // At another scale the mask would be resampled on every paint. It is resampled once into device
    // pixels instead, as the paint would resample it, and blitted from then on. Blurring again at the
    // device's resolution would cost the blur radius times more per pixel on every change of scale,
    // a corner drag included.
    if (! deviceMask.isValid() || scale != deviceScale)
    {
        deviceScale = scale;
        deviceArea = (maskArea.toFloat() * scale).getSmallestIntegerContainer();
        deviceMask = juce::Image (juce::Image::SingleChannel, juce::jmax (1, deviceArea.getWidth()),
                                  juce::jmax (1, deviceArea.getHeight()), true);
        juce::Graphics deviceGraphics (deviceMask);
        deviceGraphics.drawImageTransformed (
            mask, juce::AffineTransform::translation (maskArea.getPosition().toFloat())
                      .scaled (scale)
                      .translated (-deviceArea.getPosition().toFloat()));
    }

    const juce::Graphics::ScopedSaveState state (g);
    // Back at the inverse scale the device mask lands on the device pixels one to one, a plain blit.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (
        deviceMask,
        juce::AffineTransform::translation (deviceArea.getPosition().toFloat()).scaled (1.0f / scale), true);
}
} // namespace brelix
