#include "brelix-ui/CachedPathShadow.h"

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
    }

    g.setColour (shadow.colour);
    g.drawImageAt (mask, maskArea.getX(), maskArea.getY(), true);
}
} // namespace brelix
