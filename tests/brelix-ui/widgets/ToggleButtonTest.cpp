/*
 * Checks that the toggle button is named after its on text and stores both texts as component
 * properties, that clicks toggle it, and that it paints through a replaceable function. Its
 * default painter draws a translucent background, with an amber square in the middle while on.
 */
#include "brelix-ui/widgets/ToggleButton.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using brelix::Components::ToggleButton;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
// Alpha 0x4c, about 30 % opaque.
const juce::Colour translucentWhite (0x4cffffff);
const juce::Colour amber (0xffd49200);

juce::String propertyText (const juce::Component& c, const char* name)
{
    return c.getProperties()[juce::Identifier (name)].toString();
}
} // namespace

TEST (ToggleButton, IsNamedWithTheOnTextCarriesBothTextsAsPropertiesAndTogglesWhenClicked)
{
    ToggleButton button ("On", "Off");

    EXPECT_EQ (button.getName(), "On");
    EXPECT_EQ (propertyText (button, "brx::OnTextId"), "On");
    EXPECT_EQ (propertyText (button, "brx::OffTextId"), "Off");

    button.setTexts ("Yes", "No");
    EXPECT_EQ (propertyText (button, "brx::OnTextId"), "Yes");
    EXPECT_EQ (propertyText (button, "brx::OffTextId"), "No");

    button.triggerClick();
    // triggerClick acts through the message loop, so messages must run before the toggle state
    // changes.
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return button.getToggleState(); }));
    button.triggerClick();
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return ! button.getToggleState(); }));
}

TEST (ToggleButton, PaintsThroughTheReplaceablePaintFunction)
{
    // Static, so the lambda can reach it without capturing anything.
    static juce::Button* paintedButton = nullptr;

    ToggleButton button ("On", "Off");
    button.setSize (10, 10);
    button.paintFunction = [] (juce::Graphics& g, juce::Button& b)
    {
        paintedButton = &b;
        g.fillAll (juce::Colours::red);
    };

    const auto image = paintToImage (button);

    EXPECT_EQ (paintedButton, &button);
    EXPECT_TRUE (pixelNear (image, 5, 5, juce::Colours::red));
}

TEST (ToggleButton, DefaultPainterDrawsTheTranslucentBackgroundAndWhileOnAnAmberCentre)
{
    ToggleButton button ({}, {});
    button.setSize (40, 20);

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // Converts the button's coordinates into image pixels at the current scale.
        const auto px = [scale] (float v) { return juce::roundToInt (v * scale); };

        button.setToggleState (false, juce::dontSendNotification);
        const auto off = paintToImage (button, scale);
        test_support::saveSnapshot (off, "ToggleButton-default-off-x" + juce::String (scale));

        // While off, a corner, the centre and the far corner all show only the background.
        for (const auto& [x, y] : { std::pair (2.0f, 2.0f), { 20.0f, 10.0f }, { 38.0f, 18.0f } })
            EXPECT_TRUE (pixelNear (off, px (x), px (y), translucentWhite));

        button.setToggleState (true, juce::dontSendNotification);
        const auto on = paintToImage (button, scale);
        test_support::saveSnapshot (on, "ToggleButton-default-on-x" + juce::String (scale));

        // The amber square covers the middle 75 %: from (5, 2.5) to (35, 17.5).
        EXPECT_TRUE (pixelNear (on, px (20.0f), px (10.0f), amber));
        // 75 % of 40 is 30 and of 20 is 15, centred: x from 5 to 35, y from 2.5 to 17.5; these
        // points lie just inside that square.
        EXPECT_TRUE (pixelNear (on, px (6.0f), px (4.0f), amber));
        EXPECT_TRUE (pixelNear (on, px (34.0f), px (16.0f), amber));
        // Just outside the amber square, to the left, above it and beyond its far corner, the
        // background still shows.
        EXPECT_TRUE (pixelNear (on, px (3.0f), px (10.0f), translucentWhite));
        EXPECT_TRUE (pixelNear (on, px (20.0f), px (1.0f), translucentWhite));
        EXPECT_TRUE (pixelNear (on, px (37.0f), px (18.5f), translucentWhite));
    }
}
