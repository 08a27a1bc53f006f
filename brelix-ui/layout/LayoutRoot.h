#pragma once

#include "brelix-ui/layout/Section.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix::Layout
{
/** Hosts a section tree over an ordinary component, the target.

    The root section's component is the layout component, a child of the target in front of its
    other children and always the target's size. The root has one child, "contentRoot"; after
    resetContent() that holds "Content" and a translucent background. The layout component lets
    clicks through to the target's other children where none of the tree's components lies.

    Message thread only.
*/
struct LayoutRoot : public juce::ComponentListener
{
    /** A tree without a target; attachToTarget() places it. */
    LayoutRoot();

    explicit LayoutRoot (juce::Component& newTarget);

    ~LayoutRoot() override;

    /** Puts the layout component into the target (leaving any previous target first). */
    void attachToTarget (juce::Component& newTarget);

    /** Takes the layout component out of the target and stops following its size. */
    void detachFromTarget();

    /** The same, calling resetContent() first when asked. */
    void detachFromTarget (bool shouldResetContent);

    juce::Component* getTarget() const noexcept { return target.getComponent(); }

    /** The child "contentRoot" of the root section; null (with a debug message) when it is gone. */
    Section* getContentRoot();

    Section& getRootSection() noexcept { return rootSection; }
    juce::Component& getLayoutComponent() noexcept { return layoutComponent; }

    /** Empties the content root down to one section "Content" over a translucent black box. */
    void resetContent();

    /** Replaces the content root's background box; a transparent colour leaves it without one. */
    void setBackgroundColour (juce::Colour colour);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

private:
    juce::Component::SafePointer<juce::Component> target;
    Section rootSection { "root" };
    juce::Component layoutComponent;

    // The box setBackgroundColour() made, so a component a caller bound there is never deleted.
    juce::Component::SafePointer<juce::Component> backgroundBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutRoot)
};
} // namespace brelix::Layout
