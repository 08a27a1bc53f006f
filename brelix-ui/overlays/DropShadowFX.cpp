/*
 * Keeps one shadow window directly behind a target component. The constructor listens to the
 * target and to its parent, and the callbacks lead to update, which creates, moves or deletes the
 * window to match the target. A desktop target gets a top-level window placed in screen
 * coordinates; any other target gets a sibling placed in its parent's coordinates. The updating
 * flag stops update from running inside itself.
 */
#include "brelix-ui/overlays/DropShadowFX.h"

namespace brelix
{
namespace
{
// Black at alpha 0x90, blurred over 4 pixels, straight under the target.
const juce::DropShadow panelShadow { juce::Colour (0x90000000), 4, {} };
// The rounding of the outline that casts the shadow.
constexpr float shadowCornerSize = 6.0f;
} // namespace

DropShadowFX::DropShadowFX (juce::Component& targetComponent)
    : target (&targetComponent), shadow (panelShadow)
{
    targetComponent.addComponentListener (this);
    reattachToParent();
    update();
}

DropShadowFX::~DropShadowFX()
{
    if (target != nullptr)
        target->removeComponentListener (this);

    // Clearing target makes reattachToParent stop listening to the parent and watch nothing.
    // Setting updating blocks any callback that the deletion below would start.
    target = nullptr;
    reattachToParent();
    updating = true;
    deleteShadowWindow();
}

void DropShadowFX::reattachToParent()
{
    if (auto* previous = parent.get())
        previous->removeComponentListener (this);

    // Only the direct parent is watched, for its child order; componentParentHierarchyChanged
    // calls this again after a parent change to move the listener.
    parent = target != nullptr ? target->getParentComponent() : nullptr;

    if (auto* current = parent.get())
        current->addComponentListener (this);
}

void DropShadowFX::deleteShadowWindow()
{
    // The weak reference is null if the window was already deleted elsewhere, and deleting null
    // does nothing.
    delete shadowWindow.get();
    shadowWindow = nullptr;
}

void DropShadowFX::update()
{
    if (updating)
        return;

    const juce::ScopedValueSetter<bool> guard (updating, true);

    if (target == nullptr)
    {
        deleteShadowWindow();
        return;
    }

    // A hidden or empty target has no shadow window at all; the next update that finds it showing
    // creates a new one.
    if (! target->isShowing() || target->getWidth() <= 0 || target->getHeight() <= 0)
    {
        deleteShadowWindow();
        return;
    }

    const auto onDesktop = target->isOnDesktop();

    // A shadow window beside a desktop target is a transparent top-level window, which X11 only
    // draws with an ARGB visual and a compositor.
    if (onDesktop && ! juce::Desktop::canUseSemiTransparentWindows())
        return;

    // The window is created once and afterwards only moved. The offset (margin, margin) places the
    // target's outline inside the window's border.
    if (shadowWindow == nullptr)
        shadowWindow = new ShadowWindow (*target, shadow, { margin, margin });

    // Example: a target at (100, 50) sized 200 x 120 gives a window at (60, 10) sized 280 x 200.
    const auto bounds = onDesktop ? target->getScreenBounds() : target->getBounds();
    shadowWindow->setBounds (bounds.getX() - margin, bounds.getY() - margin,
                             juce::jmax (bounds.getWidth() + 2 * margin, 0),
                             juce::jmax (bounds.getHeight() + 2 * margin, 0));
    // Moving the window behind the target changes the parent's child order, which calls
    // componentChildrenChanged; the updating flag keeps that from re-entering.
    shadowWindow->toBehind (target);
}

void DropShadowFX::componentMovedOrResized (juce::Component& component, bool, bool)
{
    if (&component == target)
        update();
}

void DropShadowFX::componentBroughtToFront (juce::Component& component)
{
    if (&component == target)
        update();
}

void DropShadowFX::componentVisibilityChanged (juce::Component& component)
{
    if (&component == target)
        update();
}

void DropShadowFX::componentChildrenChanged (juce::Component&)
{
    // The parent's child order may have changed under the shadow window.
    update();
}

void DropShadowFX::componentParentHierarchyChanged (juce::Component& component)
{
    if (&component != target)
        return;

    reattachToParent();
    update();
}

//==============================================================================
DropShadowFX::ShadowWindow::ShadowWindow (juce::Component& targetComponent, juce::DropShadow shadowToUse,
                                          juce::Point<int> targetOffset)
    : target (&targetComponent), shadow (shadowToUse), offset (targetOffset)
{
    setName ("Shadow");
    setVisible (true);
    setInterceptsMouseClicks (false, false);

    if (targetComponent.isOnDesktop())
    {
        // The desktop window gets a non-zero size before its peer is made; update sets its real
        // bounds right after creating it.
        setSize (1, 1);
        addToDesktop (juce::ComponentPeer::windowIgnoresMouseClicks | juce::ComponentPeer::windowIsTemporary |
                      juce::ComponentPeer::windowIgnoresKeyPresses);
    }
    else if (auto* targetParent = targetComponent.getParentComponent())
    {
        targetParent->addChildComponent (this);
        toBehind (&targetComponent);
    }
}

DropShadowFX::ShadowWindow::~ShadowWindow() = default;

void DropShadowFX::ShadowWindow::paint (juce::Graphics& g)
{
    auto* targetComponent = target.get();

    if (targetComponent == nullptr)
        return;

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, (float)targetComponent->getWidth(),
                                 (float)targetComponent->getHeight(), shadowCornerSize);
    // The outline keeps the target's size and is moved by the margin offset, so the blur can
    // spread into the margin on every side.
    outline.applyTransform (juce::AffineTransform::translation (offset.toFloat()));
    shadow.drawForPath (g, outline);
}
} // namespace brelix
