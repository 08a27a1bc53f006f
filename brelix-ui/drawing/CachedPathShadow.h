#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Draws a juce::DropShadow under a path as DropShadow::drawForPath does, but keeps the blurred mask
    until the path changes (and, at a scale other than 1, the mask resampled to the device's pixels
    until the scale changes). The blur is by far the costliest part of a shadow, and the shapes that
    cast one (a knob's disc, a panel's outline) stay put between paints.

    The pixels are JUCE's own at scale 1, and at scale 2 where the device origin is whole. Elsewhere the
    mask is resampled once against whole device pixels and blitted, so it may lie up to half a device
    pixel from where resampling on every paint would put it.

    The mask always covers the whole shadow, so a paint clipped to part of it draws exactly what a full
    paint draws there. Message thread only.
*/
class CachedPathShadow
{
public:
    explicit CachedPathShadow (juce::DropShadow shadow);

    const juce::DropShadow& getShadow() const noexcept { return shadow; }

    void drawForPath (juce::Graphics& g, const juce::Path& path);

private:
    juce::DropShadow shadow;
    juce::Path maskPath;
    juce::Rectangle<int> maskArea;
    juce::Image mask;
    // The mask resampled to the device pixels of the last paint at a scale other than 1.
    float deviceScale = 1.0f;
    juce::Rectangle<int> deviceArea;
    juce::Image deviceMask;
};
} // namespace brelix
