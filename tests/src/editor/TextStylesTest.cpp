/*
 * Checks that every text style resolves to its embedded face at the expected height and weight.
 * Also checks that text drawn with a style matches text drawn from the look-and-feel's embedded
 * typeface. drawText renders white text into a fixed-size image, and samePixels compares two such
 * images pixel by pixel.
 */
#include "editor/TextStyles.h"

#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"

namespace
{
using TextStylesTest = test_support::EditorLookAndFeelFixture;

struct StyleCase
{
    float height;
    const char* family;
    const char* faceStyle;
};

// Family and style as the embedded font files name them; a system fallback fails the comparison.
constexpr const char* nunito = "Nunito Sans";
constexpr const char* redHat = "Red Hat Display";

TEST_F (TextStylesTest, EveryStyleResolvesToItsEmbeddedFace)
{
    // One entry per style index, so the array size ties this table to TextStyles::numStyles.
    const StyleCase expected[TextStyles::numStyles] = {
        { 18, nunito, "Regular" },  { 18, redHat, "Regular" }, { 14, redHat, "Regular" },
        { 23, redHat, "Regular" },  { 20, nunito, "Regular" }, { 18, nunito, "Regular" },
        { 25, redHat, "Regular" },  { 18, redHat, "Regular" }, { 18, nunito, "Regular" },
        { 20, redHat, "SemiBold" }, { 18, redHat, "Regular" }, { 13, redHat, "Regular" },
        { 16, redHat, "SemiBold" }, { 16, redHat, "Regular" },
    };

    for (int i = 0; i < TextStyles::numStyles; ++i)
    {
        const auto& font = TextStyles::get()[(size_t)i];
        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr) << "style " << i;
        EXPECT_EQ (font.getHeight(), expected[i].height) << "style " << i;
        EXPECT_EQ (typeface->getName(), expected[i].family) << "style " << i;
        EXPECT_EQ (typeface->getStyle(), expected[i].faceStyle) << "style " << i;
        EXPECT_FALSE (font.isItalic()) << "style " << i;
    }

    // Of all the styles, only style 6 is checked for extra kerning.
    EXPECT_FLOAT_EQ (TextStyles::get()[6].getExtraKerningFactor(), 0.1f);
}
} // namespace

namespace
{
// Draws from x 2 on baseline y 22 in a transparent 200 by 30 image. Text past the right edge is
// clipped the same way in both images being compared.
juce::Image drawText (const juce::Font& font, const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 200, 30, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawSingleLineText (text, 2, 22);
    return image;
}

// Assumes both images have the same size, which holds for drawText's output, and returns false at
// the first pixel that differs.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

TEST_F (TextStylesTest, DrawnTextUsesTheEmbeddedFace)
{
    // The literal is split in two so the hex escape ends before the digits that follow, which
    // would otherwise be read as part of it.
    const juce::String text (juce::CharPointer_UTF8 ("Gain \xc2\xb1"
                                                     "12 dB"));
    const auto& style = TextStyles::get()[0];
    const auto embedded = lookAndFeel().getTypefaceForFont (style);
    // Style 1 uses the other embedded family, giving a face that the pixel comparison must reject.
    const auto other = lookAndFeel().getTypefaceForFont (TextStyles::get()[1]);

    const auto drawn = drawText (style, text);
    EXPECT_FALSE (test_support::isBlank (drawn));
    EXPECT_TRUE (samePixels (drawn, drawText (juce::Font (embedded).withHeight (style.getHeight()), text)));
    // The comparison tells faces apart.
    EXPECT_FALSE (samePixels (drawn, drawText (juce::Font (other).withHeight (style.getHeight()), text)));
}
} // namespace
