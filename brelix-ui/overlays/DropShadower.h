#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace brelix
{
/** Paints a target component's shadow from a sibling placed directly behind it, and follows the
    target's position, visibility and parent. Takes no mouse clicks. Message thread only.

    The shape function gives the target's outline in the target's coordinates; without one the
    target's rectangle casts the shadow.
*/
class DropShadower : public juce::Component, private juce::ComponentListener
{
public:
    using ShapeFunction = std::function<juce::Path (const juce::Component& target)>;

    DropShadower (juce::Component& target, juce::DropShadow shadow, ShapeFunction shape = {});
    ~DropShadower() override;

    void paint (juce::Graphics& g) override;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentChildrenChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;

    void updatePosition();
    void reattach();

    juce::Component::SafePointer<juce::Component> target;
    juce::DropShadow shadow;
    ShapeFunction shape;
    // The parent whose child order is watched; kept apart from getParentComponent() so the
    // listener can be removed even after someone else took the shadower out of that parent.
    juce::Component::SafePointer<juce::Component> watchedParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropShadower)
};
} // namespace brelix
