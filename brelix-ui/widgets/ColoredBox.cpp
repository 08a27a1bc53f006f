/*
 * Fills the area being repainted with the colour under its background id, looked up at each paint.
 */
#include "brelix-ui/widgets/ColoredBox.h"

namespace brelix
{
ColoredBox::ColoredBox (juce::Colour colour)
{
    setColour (backgroundColourId, colour);
}

void ColoredBox::paint (juce::Graphics& g)
{
    g.setColour (findColour (backgroundColourId));
    // Filling only the clip area covers exactly the region being repainted.
    g.fillRect (g.getClipBounds());
}
} // namespace brelix
