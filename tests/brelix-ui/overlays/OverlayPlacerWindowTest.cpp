/*
 * Checks, on a real desktop window, that an Escape sent through the peer reaches the container and
 * closes it only when options.grabKeyboardFocus is set.
 */
#include "brelix-ui/overlays/OverlayPlacer.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::OverlayPlacer;

TEST (OverlayPlacerWindow, EscapeReachesTheContainerWhenItGrabsTheKeyboardFocus)
{
    for (const auto grab : { true, false })
    {
        SCOPED_TRACE (grab ? "grabs the focus" : "leaves the focus");

        juce::Component window;
        window.setBounds (100, 100, 400, 300);
        // A desktop peer makes keyboard focus real and routes keys through handleKeyPress.
        window.addToDesktop (0);
        window.setVisible (true);
        juce::Component content;
        window.addAndMakeVisible (content);
        content.setBounds (window.getLocalBounds());

        // As when the user works in the window: it has the focus before the overlay appears.
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
        // Focus can arrive on a later loop turn, so the test grabs again on each turn until the
        // peer reports that it has focus.
        ASSERT_TRUE (test_support::dispatchMessagesUntil (
            [peer]
            {
                peer->grabFocus();
                return peer->isFocused();
            }));

        auto exits = 0;
        OverlayPlacer::Options options;
        options.coordinatesFunction = [] (juce::Component& parent)
        { return OverlayPlacer::Coordinates (parent.getLocalBounds().reduced (50)); };
        options.exitFunction = [&exits] { ++exits; };
        options.grabKeyboardFocus = grab;

        const auto container =
            OverlayPlacer::place (std::make_unique<juce::Component>(), content, std::move (options));
        ASSERT_NE (container, nullptr);
        // The container takes the focus away from the window only when grabKeyboardFocus is set.
        EXPECT_EQ (container->hasKeyboardFocus (false), grab);

        // The peer routes keys to the focused component and up through its parents.
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_EQ (exits, grab ? 1 : 0);

        test_support::dispatchPendingMessages();
        // Without the grab the container stays open and is deleted below.
        EXPECT_EQ (container == nullptr, grab);
        delete container.get();
    }
}
} // namespace
