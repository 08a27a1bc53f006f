/*
 * A DropShadower is a sibling kept directly behind its target in the same parent. It is grown by
 * the shadow's radius on every side and shifted by the shadow's offset. It listens to the target
 * for moves, visibility and parent changes, and to the parent for child-order changes. reattach
 * moves it into the target's current parent.
 */
#include "brelix-ui/overlays/DropShadower.h"

namespace brelix
{
DropShadower::DropShadower (juce::Component& targetComponent, juce::DropShadow shadowToUse,
                            ShapeFunction shapeToUse)
    : target (&targetComponent), shadow (shadowToUse), shape (std::move (shapeToUse))
{
    // The shadow is decoration: clicks go to whatever lies beneath it.
    setInterceptsMouseClicks (false, false);
    targetComponent.addComponentListener (this);
    reattach();
}

DropShadower::~DropShadower()
{
    if (target != nullptr)
        target->removeComponentListener (this);

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);

    shape = nullptr;
}

void DropShadower::updatePosition()
{
    if (target == nullptr)
        return;

    // getBoundsInParent already applies the target's own transform, if it has one.
    const auto bounds = target->getBoundsInParent();
    const auto radius = shadow.radius;
    // Example: target bounds (10, 20, 100, 50) with offset (0, 3) and radius 8 give (2, 15, 116,
    // 66).
    setBounds (bounds.getX() + shadow.offset.x - radius, bounds.getY() + shadow.offset.y - radius,
               juce::jmax (bounds.getWidth() + 2 * radius, 0),
               juce::jmax (bounds.getHeight() + 2 * radius, 0));
}

void DropShadower::reattach()
{
    if (target == nullptr)
        return;

    auto* newParent = target->getParentComponent();

    // The second test also catches other code having removed the shadower from a parent that did
    // not change.
    if (newParent != getParentComponent() || newParent != watchedParent.getComponent())
    {
        if (watchedParent != nullptr)
            watchedParent->removeComponentListener (this);

        if (auto* oldParent = getParentComponent())
            oldParent->removeChildComponent (this);

        watchedParent = newParent;

        if (newParent != nullptr)
        {
            newParent->addChildComponent (this);
            newParent->addComponentListener (this);
        }
    }

    if (newParent != nullptr)
        toBehind (target);

    // Visibility follows the target's own flag, as componentVisibilityChanged does afterwards.
    setVisible (target->isVisible());
    updatePosition();
}

void DropShadower::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == target.getComponent())
        updatePosition();
}

void DropShadower::componentVisibilityChanged (juce::Component& component)
{
    if (&component == target.getComponent())
        setVisible (component.isVisible());
}

void DropShadower::componentChildrenChanged (juce::Component& component)
{
    // Going behind an unchanged order is a no-op, so this does not call itself forever.
    if (&component == getParentComponent() && target != nullptr && target->getParentComponent() == &component)
        toBehind (target);
}

void DropShadower::componentParentHierarchyChanged (juce::Component& component)
{
    if (&component == target.getComponent())
        reattach();
}

void DropShadower::paint (juce::Graphics& g)
{
    if (target == nullptr)
        return;

    if (shape == nullptr)
    {
        // getLocalArea maps the target's rectangle into the shadower's space, where the radius
        // margin surrounds it.
        shadow.drawForRectangle (g, getLocalArea (target, target->getLocalBounds()));
        return;
    }

    // With the example above, the target's origin lies at (8, 5) in the shadower, so the
    // target-space path is moved by that much.
    auto path = shape (*target);
    const auto origin = getLocalPoint (target, juce::Point<int>());
    path.applyTransform (juce::AffineTransform::translation (origin.toFloat()));
    shadow.drawForPath (g, path);
}
} // namespace brelix
