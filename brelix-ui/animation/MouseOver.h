#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace brelix
{
/** Whether the mouse is over the component (or, with includeChildren, over one of its children).

    Every toolkit widget asks this instead of juce::Component::isMouseOver, so that hover-driven
    behaviour can be tested without a display, where JUCE never reports a mouse over anything.
*/
bool isMouseOverComponent (const juce::Component& component, bool includeChildren = false);

/** Replaces the answer of isMouseOverComponent for the whole process while set; an empty function
    restores JUCE's own answer. For tests only; message thread only.
*/
using MouseOverQuery = std::function<bool (const juce::Component&, bool includeChildren)>;
void setMouseOverQueryForTesting (MouseOverQuery query);
} // namespace brelix
