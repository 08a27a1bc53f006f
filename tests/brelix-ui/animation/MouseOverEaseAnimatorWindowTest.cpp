#include "brelix-ui/animation/MouseOverEaseAnimator.h"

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

    std::vector<float> reports;
    brelix::MouseOverEaseAnimator animator (window, [&] (float v) { reports.push_back (v); }, {});

    moveMouse (*peer, { 70.0f, 50.0f });
    const auto start = juce::Time::getMillisecondCounterHiRes();
    ASSERT_EQ (animator.getState(), brelix::EaseAnimator::easingIn);

    // A 0.4 s rise; a jump straight to 1 would be too early. The upper limit leaves room for a CI
    // machine busy with other tests (an idle one is up after about 0.41 s).
    EXPECT_TRUE (
        test_support::dispatchMessagesUntil ([&] { return animator.getEasedValue() == 1.0f; }, 10000));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 390.0);

    // Rising through the vertical blanks, each value no lower than the one before. How many there
    // are depends on how often a busy machine turns the loop; a jump has none between 0 and 1.
    EXPECT_TRUE (std::any_of (reports.begin(), reports.end(), [] (float v) { return v > 0.0f && v < 1.0f; }));
    EXPECT_TRUE (std::is_sorted (reports.begin(), reports.end()));

    // From the child onto its parent, both watched: JUCE sends the exit while the mouse is already
    // over the parent, so the value stays up.
    moveMouse (*peer, { 10.0f, 10.0f });
    EXPECT_EQ (animator.getState(), brelix::EaseAnimator::easedIn);

    // Out of the window: a 1.0 s hold, then a 0.4 s fall.
    moveMouse (*peer, { -20.0f, -20.0f });
    EXPECT_EQ (animator.getState(), brelix::EaseAnimator::idle);
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return reports.back() == 0.0f; }, 10000));
}
