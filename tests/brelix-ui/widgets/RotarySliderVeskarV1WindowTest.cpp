#include "brelix-ui/widgets/RotarySliderVeskarV1.h"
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
    std::set<float> alphasSeen;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    fade.requestEaseIn();

    // The default fade takes 0.4 s; the rest is room for a CI machine busy with other tests.
    const auto fadedIn = test_support::dispatchMessagesUntil (
        [&]
        {
            alphasSeen.insert (box.getAlpha());
            return fade.getState() == brelix::EaseAnimator::easedIn;
        },
        10000);
    const auto elapsedMs = juce::Time::getMillisecondCounterHiRes() - start;

    ASSERT_TRUE (fadedIn);
    EXPECT_GE (elapsedMs, 400.0) << "finished before the fade's duration";
    // How many frames the fade gets depends on how often a busy machine turns the loop; a jump
    // shows none between 0 and 1.
    EXPECT_TRUE (
        std::any_of (alphasSeen.begin(), alphasSeen.end(), [] (float a) { return a > 0.0f && a < 1.0f; }))
        << "the text should fade, not jump";
    EXPECT_EQ (box.getAlpha(), 1.0f);
}
} // namespace
