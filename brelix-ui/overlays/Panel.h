#pragma once

#include "brelix-ui/overlays/DropShadowFX.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

namespace brelix
{
/** A draggable floating component with a shadow, shown over a target component or, without one,
    on the desktop; optionally modal.

    Create it with new: once shown it deletes itself when its peer (the application's BasePeer or
    the first desktop window) or its target is hidden or deleted, and on a click outside it when
    asked to; a modal panel is deleted by JUCE's modal manager when dismissed unless kept.
    Message thread only.
*/
class Panel : public juce::Component, public juce::ComponentListener
{
public:
    /** A panel over the target, or on the desktop when the target is null. Not modal, deleted when
        dismissed, 400 x 200. */
    explicit Panel (juce::Component* target = nullptr);
    ~Panel() override;

    /** Shows the panel centred on the area (in the target's coordinates, or on the screen without
        a target); with an empty area, on the target, on the BasePeer or on the display under the
        mouse. */
    void show (juce::Rectangle<int> area = {});

    /** The nearest BasePeer among the ancestors, else one hosted by a desktop window; null when none. */
    virtual juce::Component* findBasePeer();

    /** The value the panel was dismissed with. */
    virtual int getReturnValue() const;

    /** Stores the value and leaves the modal state with it. */
    void dismiss (int value);

    void setModal (bool shouldBeModal) noexcept { modal = shouldBeModal; }
    void setKeepWhenDismissed (bool shouldKeep) noexcept { keepWhenDismissed = shouldKeep; }
    void setCloseOnOutsideClick (bool shouldClose) noexcept { closeOnOutsideClick = shouldClose; }
    void setCloseOnDoubleClick (bool shouldClose) noexcept { closeOnDoubleClick = shouldClose; }
    void setDefaultSize (int width, int height) noexcept;
    /** Called when a modal panel is dismissed; owned by the panel until it enters the modal state. */
    void setModalCallback (juce::ModalComponentManager::Callback* callback);

    bool isClosing() const noexcept { return closing.load() != 0; }

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void broughtToFront() override;
    bool canModalEventBeSentToComponent (const juce::Component* component) override;
    void inputAttemptWhenModal() override;

    void componentVisibilityChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;

protected:
    int returnValue = 0;

private:
    void detach();
    /** Detaches now and deletes the panel once the message loop turns, as this runs inside its
        own listener and modal callbacks. */
    void deleteSoon();

    juce::Component::SafePointer<juce::Component> target;
    std::unique_ptr<DropShadowFX> dropShadow;
    std::unique_ptr<juce::ModalComponentManager::Callback> modalCallback;
    bool closeOnOutsideClick = false;
    bool modal = false;
    bool keepWhenDismissed = false;
    bool closeOnDoubleClick = false;
    juce::Point<int> grabPoint;
    int defaultWidth = 400;
    int defaultHeight = 200;
    juce::Component::SafePointer<juce::Component> peer;
    std::atomic<int> closing { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace brelix
