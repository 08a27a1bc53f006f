/*
 * Tests which end image SegmentButtonLookAndFeel picks from a button's connected edges and how it
 * paints that image. The first constructor image (8 px) is the left one and the second (16 px) the
 * right one. Each case checks chooseImage, then paints a 60 by 24 TextButton and finds the image
 * by the outline colour, which follows the toggle state.
 */
#include "brelix-ui/lookandfeel/SegmentButtonLookAndFeel.h"
#include "support/ComponentPixels.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>

using brelix::SegmentButtonLookAndFeel;
using Choice = SegmentButtonLookAndFeel::ImageChoice;

namespace
{
// Opaque white, so the painted image shows only the colour it is tinted with.
juce::Image square (int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    image.clear (image.getBounds(), juce::Colours::white);
    return image;
}

} // namespace

TEST (SegmentButtonLookAndFeel, RightImageOnTheRowsRightEndElseLeftImageElseNone)
{
    const test_support::StyledLooks looks;
    SegmentButtonLookAndFeel lf (square (8), square (16));
    looks.applyTo (lf.getDrawHelpers());

    struct Case
    {
        // An unconnected button and one joined only on its left both sit at a row's right end, so
        // they get the right image. A button joined only on its right gets the left image, and one
        // joined on both sides gets none.
        int connected;
        Choice choice;
        bool toggled;
        int imageSide; // 0: no image
    } cases[] {
        { 0, Choice::right, false, 16 },
        { juce::Button::ConnectedOnLeft, Choice::right, true, 16 },
        { juce::Button::ConnectedOnRight, Choice::left, false, 8 },
        { juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, Choice::none, true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "connected " << c.connected << ", toggled " << c.toggled);
        EXPECT_EQ (SegmentButtonLookAndFeel::chooseImage (c.connected), c.choice);

        juce::TextButton button;
        button.setLookAndFeel (&lf);
        button.setConnectedEdges (c.connected);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        button.setSize (60, 24);

        const auto image = test_support::paintToImage (button);
        test_support::saveSnapshot (image, "Segment_" + juce::String (c.connected) + "_" +
                                               juce::String ((int)c.toggled));
        // The image takes the outline's colour: down while toggled.
        const auto outline = c.toggled ? looks.on.outlineDown : looks.on.outline;
        EXPECT_TRUE (test_support::pixelNear (image, 30, 0, outline));

        // The search stays 3 px inside the edges so the outline itself does not count as image
        // ink.
        const auto ink = test_support::colourBounds (image, outline, 8, { 3, 3, 54, 18 });

        if (c.imageSide == 0)
        {
            EXPECT_TRUE (ink.isEmpty());
        }
        else
        {
            // Centred on the face below the top pixel row.
            EXPECT_EQ (ink.getWidth(), c.imageSide);
            EXPECT_EQ (ink.getHeight(), c.imageSide);
            EXPECT_NEAR (ink.getCentreX(), 30, 1);
            EXPECT_NEAR (ink.getCentreY(), 12, 1);
        }

        // The look-and-feel is detached at the end of each iteration, before the button goes out
        // of scope.
        button.setLookAndFeel (nullptr);
    }
}
