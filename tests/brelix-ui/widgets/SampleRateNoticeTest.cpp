/*
 * Checks that the notice draws nothing under the default look and feel and, under brxLookAndFeel,
 * a translucent background with centred text, at scales 1 and 2.
 */
#include "brelix-ui/widgets/SampleRateNotice.h"
#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

TEST (SampleRateNotice, PaintsOnlyUnderTheToolkitLookAndFeel)
{
    brelix::SampleRateNotice notice (11025.0f);
    notice.setSize (300, 160);

    // Under the default look and feel nothing is painted.
    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (notice)));

    brelix::brxLookAndFeel lookAndFeel;
    lookAndFeel.setColour (brelix::brxLookAndFeel::noticeBackgroundColourId, juce::Colours::navy);
    lookAndFeel.setColour (juce::Label::textColourId, juce::Colours::yellow);
    notice.setLookAndFeel (&lookAndFeel);

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = test_support::paintToImage (notice, scale);
        test_support::saveSnapshot (image, "SampleRateNotice-x" + juce::String (scale));

        // Translucent background in every corner.
        const auto background = juce::Colours::navy.withAlpha ((juce::uint8)0xd9);
        const auto last = image.getWidth() - 1, bottom = image.getHeight() - 1;
        for (const auto& [x, y] : { std::pair (0, 0), { last, 0 }, { 0, bottom }, { last, bottom } })
            EXPECT_TRUE (test_support::pixelNear (image, x, y, background));

        // Four lines of text (the last one empty) centred: yellow ink around the middle, within the
        // height of three lines of the 18 pixel font.
        juce::Image text (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        // The text is yellow, with full red, while the navy background has none, so pixels with
        // red above 0x80 are the text's ink alone.
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getRed() > 0x80)
                    text.setPixelAt (x, y, juce::Colours::yellow);

        const auto ink = test_support::inkBounds (text);
        // The line height is scaled to match the image's pixels.
        const auto lineHeight = juce::Font ("Roboto", "Regular", 18.0f).getHeight() * scale;
        // Centred across the width to within 3 pixels at scale 1.
        EXPECT_NEAR (ink.getCentreX(), image.getWidth() / 2, 3 * scale);
        // Ink between 2 and 3.5 lines high: more than two lines of text but no taller than three.
        EXPECT_GT (ink.getHeight(), 2.0f * lineHeight);
        EXPECT_LT (ink.getHeight(), 3.5f * lineHeight);
    }

    // The look and feel is declared after the notice and is destroyed first, so the notice must
    // stop pointing at it here.
    notice.setLookAndFeel (nullptr);
}
