#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace brelix
{
/** Lays an overlay (a panel, a popup, a dialog-like view) over the content of a window.

    The overlay sits in a transparent Container that covers its parent and stays on top of it. The
    container places the overlay through a coordinates function whenever the parent is moved or
    resized, can close on a click outside the overlay or on Escape, may animate the overlay out, calls
    an exit function once and then deletes itself together with the overlay.
*/
class OverlayPlacer
{
public:
    class Container;

    /** Where the overlay goes: bounds in the container's space (which equals its parent's space) or
        in the space of the parent's top-level component. */
    struct Coordinates
    {
        static constexpr int inContainer = 0;
        static constexpr int inTopLevel = 1;

        Coordinates (juce::Rectangle<int> boundsToUse, int kindToUse = inContainer)
            : bounds (boundsToUse), kind (kindToUse)
        {
        }

        juce::Rectangle<int> bounds;
        int kind = inContainer;
    };

    struct Options
    {
        /** The container catches clicks outside the overlay and key presses and may close on them. */
        static constexpr int closeOnClickOrKey = 1;

        /** closeOnClickOrKey, or any other value: the container lets clicks through to whatever lies
            below it (outside the overlay) and ignores keys. */
        int closeMode = closeOnClickOrKey;

        /** Asked with the container's parent for the overlay's place, again on every move or resize
            of the parent. Required by place(); without one the container closes when its parent is
            moved or resized. */
        std::function<Coordinates (juce::Component& parent)> coordinatesFunction;

        /** Decides whether a click outside the overlay (the event is given, the key is null) or a key
            (the key is given, the event is null) closes the container. Without one, any such click
            or a plain Escape closes it. */
        std::function<bool (const juce::MouseEvent*, const juce::KeyPress*)> closePredicate;

        /** Paints the container below the overlay, e.g. a backdrop. */
        std::function<void (Container&, juce::Graphics&)> paintFunction;

        /** Called once, when the container starts closing. */
        std::function<void()> exitFunction;

        /** The container takes the keyboard focus when it comes on screen, so that keys reach it. */
        bool grabKeyboardFocus = false;
    };

    /** A base for overlays that need to reach the container that shows them, e.g. to close it. */
    class Overlay
    {
    public:
        /** The container showing this overlay; null before it is placed and once the container is gone. */
        Container* getContainer() const noexcept { return container.get(); }

    protected:
        // Overlays are owned and deleted as juce::Components, never through this base.
        ~Overlay() = default;

    private:
        friend class OverlayPlacer;
        juce::WeakReference<Container> container;
    };

    class Container : public juce::Component,
                      public juce::ComponentListener,
                      public juce::DeletedAtShutdown,
                      public juce::ChangeListener
    {
    public:
        /** How the overlay leaves when the container closes. The defaults change nothing, so the
            container closes at once without an animation. */
        struct ExitAnimation
        {
            /** Moves the overlay by this much. */
            juce::Point<int> offset;

            /** The overlay's final size; (0, 0) keeps its size. */
            int finalWidth = 0;
            int finalHeight = 0;

            float finalAlpha = 1.0f;
            int durationMs = 200;

            /** Animates a snapshot of the overlay instead of the overlay itself. */
            bool useProxy = false;

            /** As for juce::ComponentAnimator::animateComponent. */
            double startSpeed = 1.0;
            double endSpeed = 0.0;
        };

        ~Container() override;

        void setExitAnimation (const ExitAnimation& animation) { exitAnimation = animation; }

        /** Covers the parent and puts the overlay at the coordinates. */
        void applyCoordinates (const Coordinates& coordinates);

        /** Starts closing: animates the overlay out when the exit animation changes anything, then
            exits asynchronously. */
        void animateOut();

        /** Calls the exit function unless it was called before and deletes the container with its
            overlay: later on the message thread when asynchronous, else at once under the message
            manager's lock (so it may be called from another thread). */
        void exit (bool asynchronous);

        /** The shared pointer behind weak references to the container; null for a null container. */
        static juce::WeakReference<Container>::SharedRef getWeakReference (Container* container);

        void mouseUp (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        bool keyPressed (const juce::KeyPress& key) override;
        void parentHierarchyChanged() override;
        void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
        void componentBeingDeleted (juce::Component& component) override;
        void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    private:
        friend class OverlayPlacer;

        Container (std::unique_ptr<juce::Component> overlayToShow, Options options);

        void callExitFunctionOnce();

        std::unique_ptr<juce::Component> overlay;
        int closeMode;
        std::function<Coordinates (juce::Component&)> coordinatesFunction;
        std::function<bool (const juce::MouseEvent*, const juce::KeyPress*)> closePredicate;
        std::function<void (Container&, juce::Graphics&)> paintFunction;
        std::function<void()> exitFunction;
        bool grabsKeyboardFocus;
        ExitAnimation exitAnimation;
        juce::ComponentAnimator animator;
        bool exitCalled = false;
        // The component listened to, which is the parent unless other code has taken the container out.
        juce::Component::SafePointer<juce::Component> listenedParent;

        JUCE_DECLARE_WEAK_REFERENCEABLE (Container)
        JUCE_DECLARE_NON_COPYABLE (Container)
    };

    /** Puts the overlay in a new container on top of the target, or of its content component when the
        target is a juce::ResizableWindow. The target owns the container as a child; the container
        deletes itself when it closes. Returns null, and leaves the overlay with the caller, when the
        overlay is null or a window has no content component. The overlay is not placed yet (see
       applyCoordinates).
    */
    static Container* createContainer (std::unique_ptr<juce::Component>&& overlay, juce::Component& target,
                                       Options options);

    /** createContainer, then places the overlay through the options' coordinates function, which is
        required. Null when no container was made. */
    static juce::WeakReference<Container> place (std::unique_ptr<juce::Component>&& overlay,
                                                 juce::Component& target, Options options);
};
} // namespace brelix
