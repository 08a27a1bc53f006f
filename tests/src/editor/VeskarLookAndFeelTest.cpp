/*
 * Tests the look-and-feel on the fixture that installs it: mapping font names to embedded faces,
 * the colours it sets on JUCE widgets, and tooltip sizing, placement and drawing.
 * expectedTooltipSize rebuilds the tooltip box from text style 8 plus fixed padding and shadow
 * reach. The placement and drawing tests build on it, so its constants must agree with the
 * look-and-feel's tooltip layout.
 */
#include "editor/VeskarLookAndFeel.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"

namespace
{
using VeskarLookAndFeelTest = test_support::EditorLookAndFeelFixture;

TEST_F (VeskarLookAndFeelTest, EveryFontNameMapsToAnEmbeddedFace)
{
    struct Case
    {
        const char* name;
        const char* style;
        const char* family;
        const char* faceStyle;
    };

    // Names are matched exactly. Only the 600 weight of Red Hat Display gives SemiBold, and every
    // other Red Hat request gives Regular, even Italic. Nunito keeps Italic, and any unknown name,
    // including a lowercase Red Hat one, falls back to Nunito Sans, Italic for slanted styles.
    const Case cases[] = {
        { "Red Hat Display 600", "Regular", "Red Hat Display", "SemiBold" },
        { "Red Hat Display 400", "Regular", "Red Hat Display", "Regular" },
        { "Red Hat Display", "Regular", "Red Hat Display", "Regular" },
        { "Red Hat Display 500", "Regular", "Red Hat Display", "Regular" },
        { "Red Hat Display", "Italic", "Red Hat Display", "Regular" },
        { "Nunito Sans", "Regular", "Nunito Sans", "Regular" },
        { "Nunito Sans", "Italic", "Nunito Sans", "Italic" },
        { "Arial", "Regular", "Nunito Sans", "Regular" },
        { "Arial", "Bold Oblique", "Nunito Sans", "Italic" },
        { "red hat display 600", "Regular", "Nunito Sans", "Regular" },
    };

    for (const auto& c : cases)
    {
        const juce::Font font (c.name, c.style, 18.0f);
        const auto direct = lookAndFeel().getTypefaceForFont (font);
        ASSERT_NE (direct, nullptr) << c.name;
        EXPECT_EQ (direct->getName(), c.family) << c.name << " " << c.style;
        EXPECT_EQ (direct->getStyle(), c.faceStyle) << c.name << " " << c.style;
        // Any font, resolved through JUCE's cache, ends on the same face while this is the default.
        EXPECT_EQ (font.getTypefacePtr(), direct) << c.name << " " << c.style;
    }
}

TEST_F (VeskarLookAndFeelTest, ColoursOfJuceWidgets)
{
    // The transparent outline colours hide the text editor's outline whether or not it has focus.
    const std::pair<int, juce::uint32> colours[] = {
        { juce::TextEditor::backgroundColourId, 0xff666666 },
        { juce::TextEditor::outlineColourId, 0x00000000 },
        { juce::TextEditor::focusedOutlineColourId, 0x00000000 },
        { juce::TextEditor::highlightColourId, 0x33ffffff },
        { juce::CaretComponent::caretColourId, 0xffa2abb2 },
        { juce::Slider::backgroundColourId, 0xff3b3e3f },
        { juce::Slider::textBoxTextColourId, 0xff80878c },
        { juce::Slider::textBoxHighlightColourId, 0x1affffff },
    };

    for (const auto& [id, argb] : colours)
        EXPECT_EQ (lookAndFeel().findColour (id).getARGB(), argb) << juce::String::toHexString (id);
}

// Tooltip box: the text plus padding, plus the shadow's reach around it.
juce::Rectangle<int> expectedTooltipSize (const juce::String& text)
{
    // Style 8 is the tooltip font. The width is the widest line rounded up, and the height is the
    // font height rounded up times the number of lines.
    const auto& font = TextStyles::get()[8];
    const auto lines = juce::StringArray::fromLines (text);
    int textWidth = 0;
    for (const auto& line : lines)
        textWidth = std::max (textWidth, (int)std::ceil (font.getStringWidthFloat (line)));
    const int textHeight = (int)std::ceil (font.getHeight()) * lines.size();
    // 28 and 12 are the horizontal and vertical padding. The extra 10 each way matches the shadow
    // extent (0, 7, 10, 3): 7 + 3 across and 0 + 10 down.
    return { textWidth + 28 + 10, textHeight + 12 + 10 };
}

TEST_F (VeskarLookAndFeelTest, TooltipSizeFollowsTheWidestLine)
{
    for (const juce::String text :
         { "Shift", "Shifts the envelope of the low band", "One\nTwo lines, the second wider", "" })
    {
        const auto expected = expectedTooltipSize (text);
        // Only the size is checked here; the 2000 by 1000 parent leaves room, so nothing is
        // narrowed.
        const auto bounds = lookAndFeel().getTooltipBounds (text, { 10, 10 }, { 0, 0, 2000, 1000 });
        EXPECT_EQ (bounds.getWidth(), expected.getWidth()) << text;
        EXPECT_EQ (bounds.getHeight(), expected.getHeight()) << text;
    }

    // Empty text has no lines, leaving only padding and shadow: 0 + 28 + 10 = 38 wide and 0 + 12 +
    // 10 = 22 high.
    EXPECT_EQ (expectedTooltipSize ({}), juce::Rectangle<int> (38, 22));
}

TEST_F (VeskarLookAndFeelTest, TooltipOpensAwayFromTheNearerEdgeAndStaysInside)
{
    const juce::String text ("Dry/wet");
    const auto size = expectedTooltipSize (text);
    const int w = size.getWidth(), h = size.getHeight();
    // The parent's centre is (450, 350): the pointer's side of it picks the direction.
    const juce::Rectangle<int> parent (100, 50, 700, 600);

    struct Case
    {
        juce::Point<int> pointer;
        juce::Point<int> expected;
    };

    // A tip to the right of the pointer starts 24 past it, and one to the left ends 12 before it.
    // A tip below starts 6 down, and one above ends 6 above. For example, (300, 500) gives x 324.
    const Case cases[] = {
        { { 600, 100 }, { 600 - w - 12, 106 } }, // right half, upper half: left of and below the pointer
        { { 300, 500 }, { 324, 500 - h - 6 } },  // left half, lower half: right of and above
        { { 450, 350 }, { 474, 356 } },          // on the centre counts as the left and upper half
        { { 451, 351 }, { 451 - w - 12, 351 - h - 6 } },
        { { 110, 60 }, { 134, 66 } }, // near the top-left corner
        { { 795, 645 }, { 795 - w - 12, 645 - h - 6 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (lookAndFeel().getTooltipBounds (text, c.pointer, parent),
                   juce::Rectangle<int> (c.expected.x, c.expected.y, w, h))
            << c.pointer.toString();

    // A tip that would cross the parent's right edge is moved inside it; one wider than the parent
    // is also narrowed to it.
    const juce::String longText ("Shifts the spectral envelope");
    const auto longSize = expectedTooltipSize (longText);
    const juce::Rectangle<int> small (0, 0, 400, 200);
    // Precondition for the next case: the tip fits in 400, but placed 24 right of x 190 (left of
    // the centre at 200) it would end past 400.
    ASSERT_TRUE (longSize.getWidth() < 400 && 214 + longSize.getWidth() > 400) << longSize.toString();
    EXPECT_EQ (
        lookAndFeel().getTooltipBounds (longText, { 190, 20 }, small),
        juce::Rectangle<int> (400 - longSize.getWidth(), 26, longSize.getWidth(), longSize.getHeight()));
    // Wider than the 100-wide parent, the tip is put at x 0 and narrowed to 100, keeping its
    // height, with y 26 = 20 + 6.
    EXPECT_EQ (lookAndFeel().getTooltipBounds (longText, { 10, 20 }, { 0, 0, 100, 200 }),
               juce::Rectangle<int> (0, 26, 100, longSize.getHeight()));
}

TEST_F (VeskarLookAndFeelTest, TooltipDrawsAShadowedOutlinedBoxWithTheText)
{
    const juce::String text ("Bypass");
    const auto size = expectedTooltipSize (text);

    struct Painter : juce::Component
    {
        juce::String text;
        void paint (juce::Graphics& g) override
        {
            getLookAndFeel().drawTooltip (g, text, getWidth(), getHeight());
        }
    } tooltip;
    tooltip.text = text;
    tooltip.setSize (size.getWidth(), size.getHeight());

    // Painting at scales 1 and 2 checks the layout in logical units; at() maps a unit position to
    // image pixels.
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = test_support::paintToImage (tooltip, scale);
        test_support::saveSnapshot (image, "tooltip_x" + juce::String ((int)scale));
        const auto at = [scale] (float v) { return (int)(v * scale); };
        // The box spans the height minus the 10-unit bottom shadow, so h / 2 - 5 is its vertical
        // middle.
        const int midY = at ((float)size.getHeight() / 2.0f - 5.0f);

        SCOPED_TRACE (scale);
        // With a left extent of 7, x 7 is the box's left outline. width - 4 is its right outline
        // just inside the 3-unit right extent, and x 10 lies in the dark fill.
        EXPECT_TRUE (test_support::pixelNear (image, at (7.0f), midY, Palette::iconGrey));
        EXPECT_TRUE (test_support::pixelNear (image, at (size.getWidth() - 4.0f), midY, Palette::iconGrey));
        EXPECT_TRUE (test_support::pixelNear (image, at (10.0f), midY, juce::Colour (0xff202224)));
        // The shadow lies left of and below the box, and only there.
        EXPECT_GT (image.getPixelAt (at (4.0f), midY).getAlpha(), 0);
        EXPECT_GT (image.getPixelAt (at (size.getWidth() / 2.0f), at (size.getHeight() - 6.0f)).getAlpha(),
                   0);
        EXPECT_EQ (image.getPixelAt (at (size.getWidth() - 1.0f), 0).getAlpha(), 0);

        // The text is drawn in its grey, inside the padding.
        const auto box = Palette::tooltipShadowExtent.subtractedFrom (tooltip.getLocalBounds()).reduced (2);
        int textPixels = 0;
        for (int y = at ((float)box.getY()); y < at ((float)box.getBottom()); ++y)
            for (int x = at ((float)box.getX()); x < at ((float)box.getRight()); ++x)
                if (test_support::pixelNear (image, x, y, Palette::textGrey, 8))
                    ++textPixels;
        EXPECT_GT (textPixels, 0);
    }
}
} // namespace
