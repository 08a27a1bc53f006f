#pragma once

#include "brelix-ui/animation/MouseOver.h"

#include <set>

namespace test_support
{
/** Makes brelix::isMouseOverComponent report the mouse over the chosen components while it lives
    (JUCE never reports hover without a display). With includeChildren, a component also counts as
    hovered when one of its descendants is chosen. */
class ScopedMouseOver
{
public:
    ScopedMouseOver()
    {
        brelix::setMouseOverQueryForTesting ([this] (const juce::Component& c, bool includeChildren)
                                             { return isOver (c, includeChildren); });
    }

    ~ScopedMouseOver() { brelix::setMouseOverQueryForTesting ({}); }

    ScopedMouseOver (const ScopedMouseOver&) = delete;
    ScopedMouseOver& operator= (const ScopedMouseOver&) = delete;

    /** The mouse is now over exactly this component (nullptr: over none). */
    void moveTo (const juce::Component* component) { hovered = component; }

private:
    bool isOver (const juce::Component& c, bool includeChildren) const
    {
        if (hovered == nullptr)
            return false;

        return hovered == &c || (includeChildren && c.isParentOf (hovered));
    }

    const juce::Component* hovered = nullptr;
};
} // namespace test_support
