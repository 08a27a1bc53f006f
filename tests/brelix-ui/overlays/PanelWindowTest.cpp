/*
 * Tests Panel inside a real ResizableWindow whose content is a BasePeer. A modal panel finds that
 * content, ends on Escape with result 0 through its modal callback, closes on an outside click
 * only when asked, and is deleted when the content is hidden. Host builds and tears down the
 * window, Recorded counts callback calls and keeps the last result, and showModalPanel sets up a
 * panel with both.
 */
#include "brelix-ui/overlays/BasePeer.h"
#include "brelix-ui/overlays/Panel.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Panel;

// Being both a component and a BasePeer is all findBasePeer needs in order to find it.
struct Content : juce::Component, brelix::BasePeer
{
};

struct Host
{
    Host()
    {
        // The content is not owned by the window; ~Host detaches it before the members are
        // destroyed, and content goes first because it is declared last.
        window.setContentNonOwned (&content, false);
        window.setBounds (100, 100, 500, 400);
        window.setVisible (true);
    }

    ~Host()
    {
        window.clearContentComponent();
        window.removeFromDesktop();
    }

    // The second argument puts the window on the desktop, which gives it a peer for mouse and key
    // events.
    juce::ResizableWindow window { "Host", true };
    Content content;
};

struct Recorded
{
    // -1 marks a callback that has not run yet.
    int calls = 0, result = -1;

    juce::ModalComponentManager::Callback* callback()
    {
        // The modal manager takes the returned callback and calls it with the modal result.
        return juce::ModalCallbackFunction::create (
            [this] (int value)
            {
                ++calls;
                result = value;
            });
    }
};

juce::Component::SafePointer<Panel> showModalPanel (juce::Component* target, Recorded& recorded,
                                                    bool closeOnOutsideClick = false)
{
    auto* panel = new Panel (target);
    panel->setModal (true);
    panel->setCloseOnOutsideClick (closeOnOutsideClick);
    panel->setDefaultSize (200, 100);
    panel->setModalCallback (recorded.callback());
    // The modal flag, close choice, size and callback are all set before show; after show the
    // panel is currently modal.
    panel->show();
    return panel;
}

TEST (PanelWindow, FindsTheHostedBasePeerAndEscapeEndsAModalPanel)
{
    Host host;
    Recorded recorded;
    auto panel = showModalPanel (&host.content, recorded);

    EXPECT_EQ (panel->findBasePeer(), &host.content);
    EXPECT_TRUE (panel->isCurrentlyModal());
    EXPECT_TRUE (panel->isShowing());

    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));

    // The panel deletes itself on a later loop turn, and the callback runs once with result 0.
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return panel == nullptr; }));
    EXPECT_EQ (recorded.calls, 1);
    EXPECT_EQ (recorded.result, 0);
}

TEST (PanelWindow, AClickOutsideAModalPanelClosesItOnlyWhenAsked)
{
    for (const auto closeOnOutsideClick : { true, false })
    {
        SCOPED_TRACE (closeOnOutsideClick ? "closes" : "stays");
        Host host;
        Recorded recorded;
        auto panel = showModalPanel (&host.content, recorded, closeOnOutsideClick);
        juce::Component other;
        host.content.addAndMakeVisible (other);
        other.setBounds (0, 0, 50, 50);

        auto* peer = host.window.getPeer();
        ASSERT_NE (peer, nullptr);
        // Point (10, 10) of the content, inside the other child and away from the panel, made
        // relative to the window because the peer takes positions relative to itself.
        const auto outside = host.content.localPointToGlobal (juce::Point<float> (10.0f, 10.0f)) -
                             host.window.getScreenPosition().toFloat();
        const auto now = juce::Time::getMillisecondCounter();
        // A press here, then a release 10 ms later at the same point.
        peer->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, outside, juce::ModifierKeys::leftButtonModifier,
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, outside, {},
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation, now + 10);
        test_support::dispatchPendingMessages();

        EXPECT_EQ (panel == nullptr, closeOnOutsideClick);

        if (panel != nullptr)
        {
            EXPECT_TRUE (panel->isCurrentlyModal());
            // A panel that stays open is still modal and still the content's top child.
            EXPECT_EQ (host.content.getChildren().getLast(), panel.getComponent());
            delete panel.getComponent();
        }
    }
}

TEST (PanelWindow, HidingThePeerDeletesThePanel)
{
    for (const auto modal : { false, true })
    {
        SCOPED_TRACE (modal ? "modal, on the content" : "on the desktop");
        Host host;
        Recorded recorded;
        auto panel = modal ? showModalPanel (&host.content, recorded)
                           : juce::Component::SafePointer<Panel> (new Panel());

        if (! modal)
            panel->show();

        ASSERT_TRUE (panel->isShowing());

        // Hiding the content must delete the panel in both set-ups, and must call the modal
        // callback only in the modal one.
        host.content.setVisible (false);

        // Hiding also ends the modal state, whose manager would delete the panel as well.
        ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return panel == nullptr; }));
        // Runs any remaining messages, so that a second callback call would show up in the count.
        test_support::dispatchPendingMessages();
        EXPECT_EQ (recorded.calls, modal ? 1 : 0);
    }
}
} // namespace
