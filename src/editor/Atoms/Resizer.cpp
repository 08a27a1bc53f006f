#include "editor/Atoms/Resizer.h"

namespace Atoms
{
void Resizer::paint (juce::Graphics& g)
{
    const auto width = (float)getWidth();
    const auto height = (float)getHeight();
    // Lines scale with the grip; their ends reach one pixel past the edges, so the caps get clipped.
    const auto thickness = 0.075f * juce::jmin (width, height);

    g.setColour (isColourSpecified (gripColourId) ? findColour (gripColourId) : juce::Colour (0xffd3d3d3));

    for (int i = 0; i < 3; ++i)
    {
        const auto fraction = 0.3f * (float)i;
        g.drawLine (fraction * width, height + 1.0f, width + 1.0f, fraction * height, thickness);
    }
}
} // namespace Atoms
