/*
 * Tests a toggle-button look-and-feel that draws one of two strings over a box, choosing the
 * string by toggle state and the box outline by whether the button is on. Each case gives the
 * look-and-feel the styled looks, paints a ToggleButton to an image, then checks one outline pixel
 * and the bounds of the pixels in the text colour. The second test checks the static text-colour
 * helper on its own, then paints a button disabled through its parent and expects the box in its
 * off look.
 */
#include "brelix-ui/lookandfeel/TextToggleLookAndFeel.h"
#include "support/ComponentPixels.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>

using brelix::TextToggleLookAndFeel;
using test_support::pixelNear;

TEST (TextToggleLookAndFeel, DrawsTheTextOfItsStateOverABoxPressedInWhileOn)
{
    const juce::Colour text (0xffffff00);
    const test_support::StyledLooks looks;

    struct Case
    {
        juce::String onText, offText;
        bool toggled;
        juce::String expected; // empty: no text at all
    } cases[] {
        { "H", "WWWW", true, "H" },
        { "H", "WWWW", false, "WWWW" },
        { "", "WWWW", true, "" }, // the on text is empty: nothing, whatever the off text
        { "", "", false, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.onText << " / " << c.offText << ", toggled " << c.toggled);
        TextToggleLookAndFeel lf (c.onText, c.offText);
        looks.applyTo (lf.getDrawHelpers());

        juce::ToggleButton button;
        button.setLookAndFeel (&lf);
        button.setColour (juce::ToggleButton::textColourId, text);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setSize (120, 30);

        const auto image = test_support::paintToImage (button);
        test_support::saveSnapshot (image, "TextToggle_" + juce::String ((int)c.toggled) + c.expected);
        // Pixel (60, 0) is the top edge at the middle of the 120-pixel width: the outline of the
        // on look when toggled, its pressed variant when not.
        EXPECT_TRUE (pixelNear (image, 60, 0, c.toggled ? looks.on.outlineDown : looks.on.outline));

        const auto ink = test_support::colourBounds (image, text);

        if (c.expected.isEmpty())
        {
            EXPECT_TRUE (ink.isEmpty());
        }
        else
        {
            // The expected string's advance in the default font gives the bounds the ink width
            // must fall within.
            const auto width = juce::Font().getStringWidthFloat (c.expected);
            // The glyphs' ink lies within the advance, short of it by the side bearings only.
            EXPECT_LE ((float)ink.getWidth(), width + 1.0f);
            EXPECT_GE ((float)ink.getWidth(), width - 4.0f);
            // The ink should be centred on the 120x30 button, at (60, 15).
            EXPECT_NEAR (ink.getCentreX(), 60, 2);
            EXPECT_NEAR (ink.getCentreY(), 15, 3);
        }

        // Detaches lf before the iteration ends and lf is destroyed.
        button.setLookAndFeel (nullptr);
    }
}

TEST (TextToggleLookAndFeel, DisabledTextKeepsThirtyPercentOfItsAlphaAndTheBoxTakesTheOffLook)
{
    // Enabled returns the colour unchanged. Disabled scales alpha to 30%: 0xc8 (200) becomes 0x3c
    // (60), and 0x80 (128) becomes 0x26 (38, from 38.4).
    EXPECT_EQ (TextToggleLookAndFeel::textColour (juce::Colour (0xffffff00), true),
               juce::Colour (0xffffff00));
    EXPECT_EQ (TextToggleLookAndFeel::textColour (juce::Colour (0xc8ffff00), false),
               juce::Colour (0x3cffff00));
    EXPECT_EQ (TextToggleLookAndFeel::textColour (juce::Colour (0x80102030), false),
               juce::Colour (0x26102030));

    const test_support::StyledLooks looks;
    TextToggleLookAndFeel lf ("On", "Off");
    looks.applyTo (lf.getDrawHelpers());

    juce::Component parent;
    juce::ToggleButton button;
    button.setLookAndFeel (&lf);
    parent.addAndMakeVisible (button);
    parent.setSize (120, 30);
    button.setSize (120, 30);
    // The button's own enabled flag stays set, so the off look must come from the enabled state it
    // inherits from its parent.
    parent.setEnabled (false); // disabled through its parent

    const auto image = test_support::paintToImage (parent);
    EXPECT_TRUE (pixelNear (image, 60, 0, looks.off.outline));
    // Pixel (5, 15) is inside the box near its left edge, away from the text, so it shows the off
    // background.
    EXPECT_TRUE (pixelNear (image, 5, 15, looks.off.background));
    button.setLookAndFeel (nullptr);
}
