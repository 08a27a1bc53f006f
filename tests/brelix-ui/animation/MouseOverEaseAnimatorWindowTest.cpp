#include "brelix-ui/animation/MouseOverEaseAnimator.h"

#include "support/FrameStepClock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
/** Moves the system mouse to a point of the window, as the window system would report it. */
void moveMouse (juce::ComponentPeer& peer, juce::Point<float> positionInWindow)
{
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInWindow, {},
                           juce::MouseInputSource::defaultPressure,
                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
}
} // namespace

// The fade on real vertical blanks, hovered through the window's own mouse events.
TEST (MouseOverEaseAnimatorWindow, HoverOverAChildFadesInAndLeavingFadesOut)
{
    juce::Component window, child;
    window.setBounds (100, 100, 200, 120);
    child.setBounds (50, 40, 60, 30);
    window.addAndMakeVisible (child);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    // Each vertical blank moves the animations on by 10 ms, however long a busy machine took to
    // deliver it.
    const test_support::FrameStepClock clock (10.0);
    std::vector<float> reports;
    brelix::MouseOverEaseAnimator animator (window, [&] (float v) { reports.push_back (v); }, {});

    moveMouse (*peer, { 70.0f, 50.0f });
    ASSERT_EQ (animator.getState(), brelix::EaseAnimator::easingIn);

    // A 0.4 s rise: the frame that starts it and 40 more, each value no lower than the one before; a
    // jump straight to 1 would be too early. The wait is for the rise's end, not for a value of 1,
    // which the last frames before the end already round to in float.
    ASSERT_TRUE (test_support::dispatchMessagesUntil (
        [&] { return animator.getState() == brelix::EaseAnimator::easedIn; }));
    EXPECT_EQ (clock.getFrames(), 41);
    EXPECT_EQ (animator.getEasedValue(), 1.0f);
    EXPECT_TRUE (std::is_sorted (reports.begin(), reports.end()));
    EXPECT_GT (std::count_if (reports.begin(), reports.end(), [] (float v) { return v > 0.0f && v < 1.0f; }),
               30);

    // From the child onto its parent, both watched: JUCE sends the exit while the mouse is already
    // over the parent, so the value stays up.
    moveMouse (*peer, { 10.0f, 10.0f });
    EXPECT_EQ (animator.getState(), brelix::EaseAnimator::easedIn);

    // Out of the window: a 1.0 s hold, then a 0.4 s fall.
    moveMouse (*peer, { -20.0f, -20.0f });
    EXPECT_EQ (animator.getState(), brelix::EaseAnimator::idle);
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return reports.back() == 0.0f; }));
}
