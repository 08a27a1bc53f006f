/*
 * A Container owns one overlay as its child and covers the parent it was added to. It re-places
 * the overlay through the coordinates function whenever that parent moves or resizes. A click
 * outside the overlay, a key, or a parent move without a coordinates function leads to animateOut,
 * which either animates the overlay and exits when the animator stops, or exits at once. Deletion
 * of the parent calls exit directly. exit calls the exit function at most once and deletes the
 * container, and with it the overlay.
 */
#include "brelix-ui/overlays/OverlayPlacer.h"

namespace brelix
{
OverlayPlacer::Container::Container (std::unique_ptr<juce::Component> overlayToShow, Options options)
    : overlay (std::move (overlayToShow)), closeMode (options.closeMode),
      coordinatesFunction (std::move (options.coordinatesFunction)),
      closePredicate (std::move (options.closePredicate)), paintFunction (std::move (options.paintFunction)),
      exitFunction (std::move (options.exitFunction)), grabsKeyboardFocus (options.grabKeyboardFocus)
{
    // The container takes no clicks itself but lets its children take them, so clicks outside the
    // overlay pass to whatever lies below.
    if (closeMode != Options::closeOnClickOrKey)
        setInterceptsMouseClicks (false, true);
}

OverlayPlacer::Container::~Container()
{
    if (listenedParent != nullptr)
        listenedParent->removeComponentListener (this);

    // Clearing here makes weak references, including Overlay::getContainer, read null while the
    // overlay member is still being destroyed.
    masterReference.clear();
}

void OverlayPlacer::Container::applyCoordinates (const Coordinates& coordinates)
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    // The container sits at the parent's origin with the parent's size, so container space equals
    // parent space.
    setBounds (parent->getLocalBounds());

    auto bounds = coordinates.bounds;

    if (coordinates.kind == Coordinates::inTopLevel)
        bounds = parent->getLocalArea (parent->getTopLevelComponent(), bounds);

    overlay->setBounds (bounds);
}

void OverlayPlacer::Container::animateOut()
{
    const auto& settings = exitAnimation;
    // A final size of (0, 0) means the size stays, here and in the animation below; animating to it
    // would shrink a fading overlay into its top-left corner.
    const auto keepsSize = (settings.finalWidth == 0 && settings.finalHeight == 0);
    // With the default ExitAnimation every test holds, so closing skips the animator.
    const auto changesNothing = settings.finalAlpha == 1.0f && settings.offset.isOrigin() &&
                                (keepsSize || overlay->getWidth() == settings.finalWidth) &&
                                (keepsSize || overlay->getHeight() == settings.finalHeight);

    if (changesNothing)
    {
        exit (true);
        return;
    }

    callExitFunctionOnce();
    animator.addChangeListener (this);

    const auto width = keepsSize ? overlay->getWidth() : juce::jmax (0, settings.finalWidth);
    const auto height = keepsSize ? overlay->getHeight() : juce::jmax (0, settings.finalHeight);
    // Example: an overlay at (40, 30) sized 200 x 100, with offset (0, 20) and final size (0, 0),
    // ends at (40, 50) still sized 200 x 100.
    const auto destination =
        juce::Rectangle<int> (width, height).withPosition (overlay->getPosition() + settings.offset);

    animator.animateComponent (overlay.get(), destination, settings.finalAlpha, settings.durationMs,
                               settings.useProxy, settings.startSpeed, settings.endSpeed);
}

void OverlayPlacer::Container::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Only a change message that finds the animator idle exits.
    if (! animator.isAnimating())
        exit (true);
}

void OverlayPlacer::Container::exit (bool asynchronous)
{
    callExitFunctionOnce();

    if (asynchronous)
    {
        // The lambda holds a weak reference, so the deletion does nothing if the container was
        // deleted before this turn.
        juce::MessageManager::callAsync ([container = juce::WeakReference<Container> (this)]
                                         { delete container.get(); });
        return;
    }

    const juce::MessageManagerLock lock;
    delete this;
}

void OverlayPlacer::Container::callExitFunctionOnce()
{
    if (exitCalled)
        return;

    // Set first: the exit function may trigger another close.
    exitCalled = true;

    if (exitFunction)
        exitFunction();
}

juce::WeakReference<OverlayPlacer::Container>::SharedRef
OverlayPlacer::Container::getWeakReference (Container* container)
{
    return container != nullptr ? container->masterReference.getSharedPointer (container) : nullptr;
}

void OverlayPlacer::Container::mouseUp (const juce::MouseEvent& event)
{
    // This is reached for a click on the container itself, outside the overlay; the predicate gets
    // the event and a null key.
    if (closePredicate && ! closePredicate (&event, nullptr))
        return;

    animateOut();
}

bool OverlayPlacer::Container::keyPressed (const juce::KeyPress& key)
{
    if (closeMode != Options::closeOnClickOrKey)
        return false;

    if (closePredicate)
    {
        if (! closePredicate (nullptr, &key))
            return false;
    }
    else
    {
        const auto modifiers = key.getModifiers();

        // Returning false lets JUCE offer the key to the parent components.
        if (key.getKeyCode() != juce::KeyPress::escapeKey || modifiers.isShiftDown() ||
            modifiers.isCtrlDown() || modifiers.isAltDown())
            return false;
    }

    animateOut();
    return true;
}

void OverlayPlacer::Container::paint (juce::Graphics& g)
{
    if (paintFunction)
        paintFunction (*this, g);
}

void OverlayPlacer::Container::parentHierarchyChanged()
{
    if (grabsKeyboardFocus && isShowing())
    {
        // Only a component that wants keyboard focus and is showing can grab it, so this waits for
        // the hierarchy change that puts the container on screen.
        setWantsKeyboardFocus (true);
        grabKeyboardFocus();
    }
}

void OverlayPlacer::Container::componentMovedOrResized (juce::Component&, bool, bool)
{
    auto* parent = getParentComponent();

    // Without a coordinates function the overlay cannot follow its parent, so it closes instead.
    if (coordinatesFunction && parent != nullptr)
        applyCoordinates (coordinatesFunction (*parent));
    else
        animateOut();
}

void OverlayPlacer::Container::componentBeingDeleted (juce::Component&)
{
    // JUCE does not delete children with their parent, and an overlay usually refers to the parent
    // that shows it: go with the parent rather than outlive it.
    exit (false);
}

OverlayPlacer::Container* OverlayPlacer::createContainer (std::unique_ptr<juce::Component>&& overlay,
                                                          juce::Component& target, Options options)
{
    if (overlay == nullptr)
        return nullptr;

    auto* parent = &target;

    // For a window, the container covers its content component rather than its frame.
    if (auto* window = dynamic_cast<juce::ResizableWindow*> (&target))
        parent = window->getContentComponent();

    // The overlay parameter is a reference that has not been moved from yet, so on these early
    // returns the caller still owns the overlay.
    if (parent == nullptr)
        return nullptr;

    auto* overlayComponent = overlay.get();
    auto* container = new Container (std::move (overlay), std::move (options));
    container->setVisible (true);
    parent->addAndMakeVisible (container);
    parent->addComponentListener (container);
    // The destructor uses this to stop listening, even after the container has been taken out of
    // this parent.
    container->listenedParent = parent;
    container->setAlwaysOnTop (true);
    container->addAndMakeVisible (overlayComponent);

    if (auto* overlayBase = dynamic_cast<Overlay*> (overlayComponent))
        overlayBase->container = container;

    return container;
}

juce::WeakReference<OverlayPlacer::Container>
OverlayPlacer::place (std::unique_ptr<juce::Component>&& overlay, juce::Component& target, Options options)
{
    // Checked before the options move: the function is required, and calling an empty one would throw.
    jassert (options.coordinatesFunction);

    auto* container = createContainer (std::move (overlay), target, std::move (options));

    if (container == nullptr)
        return {};

    if (auto* parent = container->getParentComponent(); parent != nullptr && container->coordinatesFunction)
        container->applyCoordinates (container->coordinatesFunction (*parent));

    return container;
}
} // namespace brelix
