#pragma once

#include "brelix-ui/drawing/DrawHelpers.h"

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

} // namespace test_support
