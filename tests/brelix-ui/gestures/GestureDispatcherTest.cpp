/*
 * Tests brelix::GestureDispatcher, which passes mouse events to its ConsecutiveClickAggregator and
 * to a TouchList only while enabled. When disabled, neither sees the press and the aggregator's
 * timeout stays 300. When enabled, a press and drag leave one pending sequence and one touch, and
 * the release clears both.
 */
#include "brelix-ui/gestures/GestureDispatcher.h"

#include "support/PointerEvents.h"

#include <gtest/gtest.h>

namespace
{
TEST (GestureDispatcher, FeedsClicksAndTouchesOnlyWhileEnabled)
{
    juce::Component component;
    component.setBounds (0, 0, 500, 500);
    brelix::TouchList touches;
    brelix::GestureDispatcher dispatcher (touches);
    // Three different values, so the check below shows that 111, the mouse's entry, was chosen.
    dispatcher.clickTimeoutMs = { 111, 222, 333 };

    for (const auto enabled : { false, true })
    {
        SCOPED_TRACE (enabled ? "enabled" : "disabled");
        dispatcher.enabled = enabled;
        dispatcher.mouseDown (test_support::pressEvent (component, { 50, 50 }, 0));
        dispatcher.mouseDrag (test_support::pointerEvent (component, { 80, 50 }, { 50, 50 }, 10, 0, 1, true));

        EXPECT_EQ (dispatcher.getClickAggregator().getNumPending(), enabled ? 1 : 0);
        EXPECT_EQ (touches.getTouches().size(), enabled ? 1u : 0u);
        EXPECT_EQ (dispatcher.getClickAggregator().timeoutMs, enabled ? 111 : 300) << "the mouse's timeout";
    }

    ASSERT_EQ (touches.getTouches().size(), 1u);
    EXPECT_EQ (touches.getTouches().front().latest().position, juce::Point<int> (80, 50));

    // The dragged press ends with its release, removing the touch without waiting for a click
    // timeout.
    dispatcher.mouseUp (test_support::pointerEvent (component, { 80, 50 }, { 50, 50 }, 20, 0, 1, true));
    EXPECT_TRUE (touches.getTouches().empty());
    EXPECT_EQ (dispatcher.getClickAggregator().getNumPending(), 0) << "a dragged press ends with its release";
}
} // namespace
