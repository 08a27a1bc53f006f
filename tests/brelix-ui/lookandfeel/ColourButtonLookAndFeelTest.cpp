/*
 * Checks that ColourButtonLookAndFeel fills a TextButton with the button's own colour unless it is
 * built to keep the style's fill, while outline and corners still follow the styled look. Each
 * case makes a fresh look-and-feel, applies the shared styled looks to its draw helpers, paints a
 * 60 by 24 button and samples fill, outline and corner pixels. It then checks that painting left
 * the style's on look unchanged.
 */
#include "brelix-ui/lookandfeel/ColourButtonLookAndFeel.h"
#include "support/ComponentPixels.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>

using test_support::pixelNear;

TEST (ColourButtonLookAndFeel, FillsWithTheButtonColourUnlessKeepingTheStyleAndRestoresTheStyle)
{
    const test_support::StyledLooks looks;
    // Set as both the normal and the on colour, so toggled cases expect it as the fill too.
    const juce::Colour own (0xffc04080);

    struct Case
    {
        // A disabled button takes the off look's fill and outline; a toggled one takes the on
        // look's down outline.
        bool keepStyleFill, toggled, enabled;
        int connected;
        juce::Colour fill, outline;
    } cases[] {
        { false, false, true, 0, own, looks.on.outline },
        { true, false, true, 0, looks.on.background, looks.on.outline },
        { false, true, true, juce::Button::ConnectedOnLeft, own, looks.on.outlineDown },
        { true, false, false, juce::Button::ConnectedOnLeft, looks.off.background, looks.off.outline },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "keep " << c.keepStyleFill << ", toggled " << c.toggled
                                         << ", enabled " << c.enabled << ", connected " << c.connected);
        brelix::ColourButtonLookAndFeel lf (c.keepStyleFill);
        looks.applyTo (lf.getDrawHelpers());

        juce::TextButton button;
        button.setLookAndFeel (&lf);
        button.setColour (juce::TextButton::buttonColourId, own);
        button.setColour (juce::TextButton::buttonOnColourId, own);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setConnectedEdges (c.connected);
        button.setEnabled (c.enabled);
        button.setSize (60, 24);

        const auto image = test_support::paintToImage (button);
        EXPECT_TRUE (pixelNear (image, 5, 12, c.fill));
        EXPECT_TRUE (pixelNear (image, 30, 0, c.outline));
        // A joined left edge has a square corner that the outline reaches; a free one is round.
        if (c.connected != 0)
            EXPECT_TRUE (pixelNear (image, 0, 0, c.outline));
        else
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

        // Painting with the button's colour must not leave that colour behind in the shared on
        // look.
        EXPECT_EQ (lf.getDrawHelpers().getLook (true).background, looks.on.background);
        button.setLookAndFeel (nullptr);
    }
}
