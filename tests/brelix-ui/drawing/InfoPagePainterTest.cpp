#include "brelix-ui/drawing/InfoPagePainter.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

using test_support::isBlank;

using test_support::colourBounds;

namespace
{
const auto pictureColour = juce::Colour (0xffff0000);
const auto logoColour = juce::Colour (0xff0000ff);
const auto mainColour = juce::Colour (0xff00ff00);
const auto footerColour = juce::Colour (0xffff00ff);

juce::TextLayout layoutOf (const juce::String& text, juce::Colour colour, float width)
{
    juce::AttributedString string;
    string.append (text, juce::Font (16.0f), colour);
    juce::TextLayout layout;
    layout.createLayout (string, width);
    return layout;
}

/** A logo drawable of 202 x 82: the aspect ratio of the 101 x 41 logo area. */
std::unique_ptr<juce::Drawable> makeLogo()
{
    auto logo = std::make_unique<juce::DrawablePath>();
    juce::Path shape;
    shape.addRectangle (0.0f, 0.0f, 202.0f, 82.0f);
    logo->setPath (shape);
    logo->setFill (logoColour);
    return logo;
}

juce::Image paintPage (const brelix::InfoPagePainter& painter, const brelix::InfoPage& page)
{
    juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    juce::Graphics g (image);
    painter.paintInfoPage (g, page, 0);
    return image;
}
} // namespace

TEST (InfoPagePainter, PlacesTextPictureAndLogoInsideTheMargins)
{
    juce::Image frame (juce::Image::ARGB, 80, 60, true);
    frame.clear (frame.getBounds(), pictureColour);
    brelix::ImageSequence sequence (juce::Array<juce::Image> { frame });
    const juce::Font font (20.0f);
    const brelix::InfoPagePainter painter (font, &sequence, makeLogo());

    brelix::InfoPage page;
    page.setSize (400, 300);
    const auto c = 400 - 60, v = 300 - 40;
    page.getMainText() = layoutOf ("Main text of the page", mainColour, (float)c);
    page.getFooter() = layoutOf ("Footer", footerColour, (float)c);

    const auto image = paintPage (painter, page);
    test_support::saveSnapshot (image, "InfoPagePainter-page");

    // The picture at display size (half its pixels) in the top right corner inside the margin.
    EXPECT_EQ (colourBounds (image, pictureColour), juce::Rectangle<int> (c + 30 - 40, 20, 40, 30));

    // The logo fills its 101 x 41 area at the bottom right, one line of text above the bottom.
    const auto logoTop = (float)(v + 20 - 41) - font.getHeight();
    EXPECT_EQ (
        colourBounds (image, logoColour),
        juce::Rectangle<float> ((float)(c + 30 - 101), logoTop, 101.0f, 41.0f).getSmallestIntegerContainer());

    const auto mainArea = juce::Rectangle<float> (30.0f, 20.0f, (float)c, page.getMainText().getHeight());
    const auto footerHeight = page.getFooter().getHeight();
    const auto footerArea =
        juce::Rectangle<float> (30.0f, (float)(v + 20) - footerHeight, (float)c, footerHeight);
    const auto mainInk = colourBounds (image, mainColour), footerInk = colourBounds (image, footerColour);
    EXPECT_FALSE (mainInk.isEmpty());
    EXPECT_FALSE (footerInk.isEmpty());
    EXPECT_TRUE (mainArea.expanded (1.0f).contains (mainInk.toFloat())) << mainInk.toString();
    EXPECT_TRUE (footerArea.expanded (1.0f).contains (footerInk.toFloat())) << footerInk.toString();
}

TEST (InfoPagePainter, ShrinksPictureAndLogoToANarrowPageAndLeavesOutWhatItLacks)
{
    juce::Image frame (juce::Image::ARGB, 80, 60, true);
    frame.clear (frame.getBounds(), pictureColour);
    brelix::ImageSequence sequence (juce::Array<juce::Image> { frame });
    const brelix::InfoPagePainter painter (juce::Font (10.0f), &sequence, makeLogo());

    brelix::InfoPage page;
    page.setSize (80, 300); // 20 pixels between the margins
    const auto image = paintPage (painter, page);

    // The picture is squeezed to the 20 pixels' width; the logo keeps its aspect ratio inside 20 x 41.
    EXPECT_EQ (colourBounds (image, pictureColour), juce::Rectangle<int> (30, 20, 20, 30));
    EXPECT_EQ (colourBounds (image, logoColour).getWidth(), 20);
    EXPECT_LT (colourBounds (image, logoColour).getHeight(), 41);

    // Neither picture nor logo nor text: nothing at all.
    const brelix::InfoPagePainter empty (juce::Font (10.0f), nullptr, nullptr);
    brelix::InfoPage blankPage;
    blankPage.setSize (400, 300);
    EXPECT_TRUE (isBlank (paintPage (empty, blankPage)));
}
