#include "brelix-ui/widgets/RotarySliderVeskarV1.h"
#include "support/FrameStepClock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
using Knob = brelix::RotarySliderVeskarV1;

TEST (RotarySliderVeskarV1Window, ValueTextFadesInOnTheDisplaysVerticalBlanks)
{
    juce::Component window;
    Knob knob ({ std::nullopt, juce::DropShadow (juce::Colour (0x33000000), 24, { 0, 4 }), 4.0f, 2.0f });
    knob.setBounds (0, 0, 108, 108);
    window.setSize (108, 108);
    window.addAndMakeVisible (knob);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return knob.isShowing(); }));

    auto& box = *knob.getTextBox();
    auto& fade = knob.getHoverAnimator();
    // Each vertical blank moves the fade on by 10 ms, however long a busy machine took to deliver it.
    const test_support::FrameStepClock clock (10.0);
    std::set<float> alphasSeen;
    fade.requestEaseIn();

    ASSERT_TRUE (test_support::dispatchMessagesUntil (
        [&]
        {
            alphasSeen.insert (box.getAlpha());
            return fade.getState() == brelix::EaseAnimator::easedIn;
        }));

    // The default fade takes 0.4 s: the frame that starts it and 40 more. A jump shows no alpha
    // between 0 and 1.
    EXPECT_EQ (clock.getFrames(), 41) << "the fade's length in frames";
    EXPECT_TRUE (
        std::any_of (alphasSeen.begin(), alphasSeen.end(), [] (float a) { return a > 0.0f && a < 1.0f; }))
        << "the text should fade, not jump";
    EXPECT_EQ (box.getAlpha(), 1.0f);
}
} // namespace
