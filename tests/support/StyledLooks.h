#pragma once

#include "brelix-ui/DrawHelpers.h"

#include <cstdlib>

namespace test_support
{
/** Looks whose colours tell apart every role, on from off, with no shadows (so flat areas keep their
    fill) and a 2-pixel outline, for pixel tests of look-and-feels drawn from a DrawHelpers style. */
struct StyledLooks
{
    brelix::DrawHelpers::Look on, off;

    StyledLooks()
    {
        on.background = juce::Colour (0xff204060);
        on.topShadow = juce::Colour (0xff000000);
        on.sideShadow = juce::Colour (0xff000000);
        on.outline = juce::Colour (0xffff0000);
        on.outlineHighlighted = juce::Colour (0xff00ff00);
        on.outlineDown = juce::Colour (0xff0000ff);
        on.cornerRadius = 6.0f;
        on.shadowWidth = 0.0f;
        on.outlineThickness = 2.0f;

        off = on;
        off.background = juce::Colour (0xff606060);
        off.outline = juce::Colour (0xff800000);
        off.outlineHighlighted = juce::Colour (0xff008000);
        off.outlineDown = juce::Colour (0xff000080);
    }

    void applyTo (brelix::DrawHelpers& helpers) const
    {
        helpers.setLook (true, on);
        helpers.setLook (false, off);
    }
};

/** The bounds of the pixels, within the area (the whole image when empty), that are at least half
    covered and whose red, green and blue each lie within the tolerance of the colour's. */
inline juce::Rectangle<int> colourBounds (const juce::Image& image, juce::Colour colour, int tolerance = 40,
                                          juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();

    juce::Rectangle<int> bounds;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);

            if (p.getAlpha() >= 128 && std::abs (p.getRed() - colour.getRed()) <= tolerance &&
                std::abs (p.getGreen() - colour.getGreen()) <= tolerance &&
                std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                bounds =
                    bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        }

    return bounds;
}
} // namespace test_support
