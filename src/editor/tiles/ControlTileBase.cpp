/*
 * Keeps a tile's active flag and paints its dark rounded background, whose corner radii depend on
 * the tile's place in the row. setActive calls the activeStateChanged hook only when the flag
 * really changes, so subclasses recolour once per switch.
 */
#include "editor/tiles/ControlTileBase.h"

#include "brelix-ui/drawing/DrawHelpers.h"

ControlTileBase::ControlTileBase (int style) : cornerStyle (style) {}

void ControlTileBase::setActive (bool shouldBeActive)
{
    if (shouldBeActive == active)
        return;

    active = shouldBeActive;
    activeStateChanged();
}

juce::Path ControlTileBase::makeBackgroundPath (int style, juce::Rectangle<float> bounds)
{
    // The row's two ends round their outer corners more than the corners between tiles.
    constexpr float outer = 4.0f;
    constexpr float between = 2.0f;

    // Example: leftEnd gives radii 4, 2, 2, 4 clockwise from top-left; inner gives 2 on all four
    // corners.
    float topLeft = between, topRight = between, bottomRight = between, bottomLeft = between;

    if (style == leftEnd)
        topLeft = bottomLeft = outer;
    else if (style == rightEnd)
        topRight = bottomRight = outer;

    return brelix::DrawHelpers::createRoundedRectanglePath (bounds.getX(), bounds.getY(), bounds.getWidth(),
                                                            bounds.getHeight(), topLeft, topRight,
                                                            bottomRight, bottomLeft);
}

void ControlTileBase::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (backgroundColour));
    g.fillPath (makeBackgroundPath (cornerStyle, getLocalBounds().toFloat()));
}
