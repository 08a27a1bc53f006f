#pragma once

#include "brelix-ui/layout/SizeLimits.h"

#include <juce_graphics/juce_graphics.h>

namespace brelix::Layout
{
class Section;

/** Places the child sections of a section inside its area. */
class ArrangerBase
{
public:
    virtual ~ArrangerBase() = default;

    /** The combined limits of the children. */
    virtual SizeLimits getSizeLimits (juce::Array<Section*> children) = 0;

    /** Gives every child its bounds inside the area. */
    virtual void arrange (juce::Array<Section*> children, juce::Rectangle<int> area) = 0;

    /** The bounds the children need at their current sizes. */
    virtual juce::Rectangle<int> getContentBounds (juce::Array<Section*> children) = 0;
};
} // namespace brelix::Layout
