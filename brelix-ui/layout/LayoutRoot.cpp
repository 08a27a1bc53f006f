/*
 * Binds the root section to a member layout component, places that component in a target and keeps
 * it the target's size through a component listener, and swaps the content root's background box.
 * The tree is built before any target exists, so attachToTarget() can run later or more than once.
 * Detaching undoes both the child placement and the listener.
 */
#include "brelix-ui/layout/LayoutRoot.h"

#include "brelix-ui/widgets/ColoredBox.h"

namespace brelix::Layout
{
namespace
{
// Black at about 70 % opacity: dims the target while still showing it.
const juce::Colour defaultBackground = juce::Colours::black.withAlpha ((juce::uint8)0xb2);
} // namespace

LayoutRoot::LayoutRoot()
{
    // The target's other children keep the clicks that land beside the tree's components.
    layoutComponent.setInterceptsMouseClicks (false, true);
    // False because the layout component is a member of this object, so the section must never
    // delete it.
    rootSection.setComponent (&layoutComponent, false);
    rootSection.addSection ("contentRoot");
}

LayoutRoot::LayoutRoot (juce::Component& newTarget) : LayoutRoot()
{
    attachToTarget (newTarget);
}

LayoutRoot::~LayoutRoot()
{
    detachFromTarget();
}

void LayoutRoot::attachToTarget (juce::Component& newTarget)
{
    // Leaving the old target first also removes the listener from it, which moving the child alone
    // would leave in place.
    detachFromTarget();

    target = &newTarget;
    newTarget.addAndMakeVisible (layoutComponent);
    newTarget.addComponentListener (this);
    layoutComponent.setName (newTarget.getName() + "::LayoutComponent");
    // Sized now because componentMovedOrResized() only reports later resizes.
    layoutComponent.setBounds (newTarget.getLocalBounds());
}

void LayoutRoot::detachFromTarget()
{
    auto* current = target.getComponent();
    if (current == nullptr)
        return;

    current->removeChildComponent (current->getIndexOfChildComponent (&layoutComponent));
    current->removeComponentListener (this);
    target = nullptr;
}

void LayoutRoot::detachFromTarget (bool shouldResetContent)
{
    if (shouldResetContent)
        resetContent();

    detachFromTarget();
}

Section* LayoutRoot::getContentRoot()
{
    return rootSection.getSection ("contentRoot");
}

void LayoutRoot::resetContent()
{
    auto* contentRoot = getContentRoot();
    if (contentRoot == nullptr)
        return;

    contentRoot->clearSections();
    contentRoot->setLimitsFromChildren (false);
    contentRoot->addSection ("Content");
    setBackgroundColour (defaultBackground);
}

void LayoutRoot::setBackgroundColour (juce::Colour colour)
{
    auto* contentRoot = getContentRoot();
    if (contentRoot == nullptr)
        return;

    auto* removed = contentRoot->removeComponent();
    // The bound component may be one a caller set there, so it is deleted only when it is the box
    // made here.
    const auto removedOwnBox = removed != nullptr && removed == backgroundBox.getComponent();

    backgroundBox = nullptr;
    // A fully transparent colour leaves the content root with no component at all.
    if (colour.getAlpha() != 0)
        backgroundBox = contentRoot->setComponent (new ColoredBox (colour), true);

    if (removedOwnBox)
        delete removed;
}

void LayoutRoot::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // Moves are ignored: the layout component sits at 0, 0 in the target's own coordinates, so
    // only the size has to follow.
    if (&component == target.getComponent() && wasResized)
        layoutComponent.setBounds (0, 0, component.getWidth(), component.getHeight());
}
} // namespace brelix::Layout
