#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Draws a juce::DropShadow under a path with the same pixels as DropShadow::drawForPath at the
    resolution it is painted at (at scale 1 exactly JUCE's), but keeps the blurred mask until the path
    or the scale changes. The blur is by far the costliest part of a shadow, and the shapes that cast
    one (a knob's disc, a panel's outline) stay put between paints.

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
    float maskScale = 1.0f;
    // In device pixels at maskScale.
    juce::Rectangle<int> maskArea;
    juce::Image mask;
};
} // namespace brelix
