/*
 * Shows a floating panel over a target or on the desktop, keeps it only as long as the components
 * it depends on, and deletes it once the message loop turns. show() finds a BasePeer, sizes and
 * centres the panel, attaches it, and listens to the target and the peer. Those listener callbacks
 * and outside clicks then lead to detach() and deleteSoon(). The closing flag is set by detach and
 * never cleared, so after it drags, re-layouts and further deletion requests do nothing.
 */
#include "brelix-ui/overlays/Panel.h"

#include <optional>

#include "brelix-ui/core/AsyncDeleter.h"
#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"
#include "brelix-ui/overlays/BasePeer.h"

namespace brelix
{
namespace
{
// Integer halving: centre (100, 50) with 400 x 200 gives (-100, -50, 400, 200), with the top left
// allowed to go negative.
juce::Rectangle<int> centredOn (juce::Point<int> centre, int width, int height)
{
    return { centre.x - width / 2, centre.y - height / 2, width, height };
}

// Depth-first, parents before their children. It returns the first BasePeer whose screen bounds
// contain the mouse. A BasePeer that misses the mouse is still searched for nested ones.
juce::Component* findBasePeerInChildren (juce::Component& parent, juce::Point<int> mouse)
{
    for (auto* child : parent.getChildren())
    {
        if (dynamic_cast<BasePeer*> (child) != nullptr && child->getScreenBounds().contains (mouse))
            return child;

        if (auto* found = findBasePeerInChildren (*child, mouse))
            return found;
    }

    return nullptr;
}

// Deletes the panel unless something else did first: the modal manager also deletes a modal
// panel that stopped showing, possibly before this is delivered.
struct PendingDeletion
{
    juce::Component::SafePointer<Panel> panel;

    ~PendingDeletion() { delete panel.getComponent(); }
};
} // namespace

// The shadow is attached to this component, so it is created only after the size is set.
Panel::Panel (juce::Component* targetComponent) : target (targetComponent)
{
    setSize (defaultWidth, defaultHeight);
    dropShadow = std::make_unique<DropShadowFX> (*this);
}

Panel::~Panel()
{
    // Removes the listeners first and marks the panel closing, so callbacks that fire during
    // teardown ignore it.
    detach();

    // Resets the look-and-feel only when one other than the default was set.
    if (&getLookAndFeel() != &juce::LookAndFeel::getDefaultLookAndFeel())
        setLookAndFeel (nullptr);

    peer = nullptr;
    dropShadow.reset();
    target = nullptr;
}

void Panel::setDefaultSize (int width, int height) noexcept
{
    defaultWidth = width;
    defaultHeight = height;
}

void Panel::setModalCallback (juce::ModalComponentManager::Callback* callback)
{
    modalCallback.reset (callback);
}

// Ancestors win over desktop windows. Desktop windows are tried in index order: a window's
// BasePeer content first, then a BasePeer under the mouse among its children.
juce::Component* Panel::findBasePeer()
{
    for (auto* ancestor = getParentComponent(); ancestor != nullptr;
         ancestor = ancestor->getParentComponent())
        if (dynamic_cast<BasePeer*> (ancestor) != nullptr)
            return ancestor;

    const auto mouse = juce::Desktop::getMousePosition();
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent (i);

        if (auto* resizable = dynamic_cast<juce::ResizableWindow*> (window))
            if (auto* content = resizable->getContentComponent();
                dynamic_cast<BasePeer*> (content) != nullptr)
                return content;

        if (auto* found = findBasePeerInChildren (*window, mouse))
            return found;
    }

    return nullptr;
}

int Panel::getReturnValue() const
{
    return returnValue;
}

// Only this path sets returnValue. Escape, double-click and the modal exits leave it as it was.
void Panel::dismiss (int value)
{
    returnValue = value;
    exitModalState (value);
}

void Panel::show (juce::Rectangle<int> area)
{
    // The peer is looked up on every show, so a reshown panel may follow a different peer.
    peer = findBasePeer();
    std::optional<juce::Point<int>> centre;

    // An area or the target gives a fixed centre used with the default size. The peer and display
    // fallbacks keep the current size.
    if (! area.isEmpty())
        centre = area.getCentre();
    else if (target != nullptr)
        centre = target->getLocalBounds().getCentre();

    if (centre.has_value())
    {
        setBounds (centredOn (*centre, defaultWidth, defaultHeight));
    }
    else if (peer != nullptr)
    {
        setBounds (centredOn (peer->getScreenBounds().getCentre(), getWidth(), getHeight()));
    }
    else if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (
                 juce::Desktop::getMousePosition()))
    {
        // Without a display (headless) the panel stays where it is.
        setBounds (centredOn (display->userArea.getCentre(), getWidth(), getHeight()));
    }

    // The resized() call lets a panel size itself before it is placed again.
    resized();

    // A panel that sizes itself to its content (a dialog) has just left the default size: centre it
    // again with the size it took.
    if (centre.has_value())
        setTopLeftPosition (centredOn (*centre, getWidth(), getHeight()).getPosition());

    if (target != nullptr)
    {
        target->addAndMakeVisible (this);
        setAlwaysOnTop (true);
        // Whatever hides or deletes the target would otherwise leave the panel orphaned.
        target->addComponentListener (this);
    }
    else
    {
        // With no target, the panel becomes its own desktop window.
        addToDesktop (0);
    }

    // With no BasePeer, the first desktop component becomes the peer whose hiding or deletion
    // closes the panel.
    if (peer == nullptr && juce::Desktop::getInstance().getNumComponents() > 0)
        peer = juce::Desktop::getInstance().getComponent (0);

    if (peer != nullptr)
        peer->addComponentListener (this);

    if (modal)
    {
        // The callback's ownership passes to the modal manager. A later show passes none because
        // it was released. Unless the panel is kept, the manager deletes it when it is dismissed.
        enterModalState (true, modalCallback.release(), ! keepWhenDismissed);
        toFront (true);
    }
    else
    {
        toFront (true);
        setVisible (true);
    }

    // In a plug-in the host's windows would otherwise cover a desktop panel.
    if (dynamic_cast<juce::JUCEApplication*> (juce::JUCEApplicationBase::getInstance()) == nullptr)
        setAlwaysOnTop (true);
}

// The closing flag is only ever set here, so a detached panel stays closing for good.
void Panel::detach()
{
    if (peer != nullptr)
        peer->removeComponentListener (this);

    if (target != nullptr)
        target->removeComponentListener (this);

    closing = 1;
}

void Panel::deleteSoon()
{
    // Repeated requests from several callbacks post only one deletion.
    if (isClosing())
        return;

    detach();
    auto deletion = std::make_unique<PendingDeletion>();
    // A SafePointer, so the deletion does nothing if the modal manager deleted the panel first.
    deletion->panel = this;
    (new AsyncDeleter<PendingDeletion> (std::move (deletion)))->post();
}

void Panel::mouseDown (const juce::MouseEvent& event)
{
    // The grab point is in panel coordinates, so dragging keeps the same point under the mouse.
    grabPoint = event.getPosition();
}

void Panel::mouseDrag (const juce::MouseEvent& event)
{
    if (isClosing())
        return;

    if (auto* parent = getParentComponent())
    {
        // A panel larger than its parent shrinks to fit. For example, a 400-wide panel in a
        // 300-wide parent becomes 300 wide and its x is pinned to 0.
        const auto width = juce::jmin (getWidth(), parent->getWidth());
        const auto height = juce::jmin (getHeight(), parent->getHeight());
        const auto position = event.getEventRelativeTo (parent).getPosition() - grabPoint;
        setBounds (juce::jlimit (0, parent->getWidth() - width, position.x),
                   juce::jlimit (0, parent->getHeight() - height, position.y), width, height);
        return;
    }

    // A desktop panel follows the mouse in screen coordinates without any limit.
    setTopLeftPosition (event.getScreenPosition() - grabPoint);
}

void Panel::mouseDoubleClick (const juce::MouseEvent&)
{
    if (closeOnDoubleClick)
        exitModalState (0);
}

void Panel::paint (juce::Graphics& g)
{
    brxLookAndFeel::fillPanelBackground (g, getWidth(), getHeight());
    brxLookAndFeel::drawPanelOutline (g, getWidth(), getHeight());
}

bool Panel::keyPressed (const juce::KeyPress& key)
{
    // Escape only dismisses a modal panel, with 0.
    if (modal && key.getKeyCode() == juce::KeyPress::escapeKey)
        exitModalState (0);

    // A panel swallows every key, so nothing reaches the components beneath it.
    return true;
}

void Panel::broughtToFront()
{
    if (! isClosing())
        resized();
}

// Returning false means no component outside this panel receives events while it is modal.
bool Panel::canModalEventBeSentToComponent (const juce::Component*)
{
    return false;
}

void Panel::inputAttemptWhenModal()
{
    // Outside clicks either delete the panel or, when it is the top modal component, bring it back
    // to the front.
    if (closeOnOutsideClick)
    {
        deleteSoon();
        return;
    }

    if (juce::ModalComponentManager::getInstance()->getModalComponent (0) == this)
        toFront (true);
}

void Panel::componentVisibilityChanged (juce::Component& component)
{
    // For the peer, isShowing also reports hidden ancestors. For the target, only its own
    // visibility counts.
    if (&component == peer.getComponent() && ! component.isShowing())
        deleteSoon();
    else if (&component == target.getComponent() && ! component.isVisible())
        deleteSoon();
}

void Panel::componentBeingDeleted (juce::Component& component)
{
    // The target's deletion always closes the panel. The peer's deletion closes it only when it is
    // not kept.
    if (&component == target.getComponent())
        deleteSoon();
    else if (&component == peer.getComponent() && ! keepWhenDismissed)
        deleteSoon();
}
} // namespace brelix
