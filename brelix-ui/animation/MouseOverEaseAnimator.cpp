/*
 * Eases in when the mouse enters any watched component or one of its children. It eases out only
 * once the mouse is over none of them, unless exits are being ignored. A watched entry whose get()
 * returns null no longer has its component, so it is skipped.
 */
#include "brelix-ui/animation/MouseOverEaseAnimator.h"

#include "brelix-ui/animation/MouseOver.h"

#include <algorithm>

namespace brelix
{
MouseOverEaseAnimator::MouseOverEaseAnimator (juce::Component& component, std::function<void (float)> onValue,
                                              const EaseAnimator::Settings& settings)
    : EaseAnimator (component, std::move (onValue), settings)
{
    addWatchedComponent (component);
}

MouseOverEaseAnimator::~MouseOverEaseAnimator()
{
    // Detaches from every component still alive so no listener outlives the animator.
    for (auto& entry : watched)
        if (auto* component = entry.get())
            component->removeMouseListener (this);
}

void MouseOverEaseAnimator::addWatchedComponent (juce::Component& component)
{
    // true also delivers the children's enter and exit events.
    component.addMouseListener (this, true);
    watched.emplace_back (&component);
}

void MouseOverEaseAnimator::removeWatchedComponent (juce::Component& component)
{
    const auto entry = std::find_if (watched.begin(), watched.end(),
                                     [&component] (const auto& w) { return w.get() == &component; });

    // A component that is not watched is ignored.
    if (entry == watched.end())
        return;

    component.removeMouseListener (this);
    watched.erase (entry);
}

void MouseOverEaseAnimator::setIgnoreMouseExit (bool shouldIgnore)
{
    // Turning the ignore off checks right away, so a mouse that left meanwhile eases out now.
    ignoreMouseExit = shouldIgnore;

    if (shouldEaseOut())
        requestEaseOut();
}

void MouseOverEaseAnimator::mouseEnter (const juce::MouseEvent&)
{
    requestEaseIn();
}

void MouseOverEaseAnimator::mouseExit (const juce::MouseEvent&)
{
    // Moving between a watched component and its child fires an exit here, but the mouse is still
    // over the component, so nothing eases out.
    if (shouldEaseOut())
        requestEaseOut();
}

bool MouseOverEaseAnimator::shouldEaseOut() const
{
    if (ignoreMouseExit)
        return false;

    // includeChildren counts a mouse over any descendant as over the component.
    return std::none_of (watched.begin(), watched.end(),
                         [] (const auto& w)
                         {
                             const auto* component = w.get();
                             return component != nullptr && isMouseOverComponent (*component, true);
                         });
}
} // namespace brelix
