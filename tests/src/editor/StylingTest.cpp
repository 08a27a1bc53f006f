/*
 * Tests the styling helpers: styleLabel with each mix of optional font and colour, dimColour's
 * greying, the hover shades from setIconButtonColours, and the power icon path's placement and
 * shape. The label cases run on the look-and-feel fixture. The other tests build colours, buttons
 * or paths directly and compare values, brightness or rendered pixels.
 */
#include "editor/Styling.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "support/EditorLookAndFeelFixture.h"

namespace
{
using StylingTest = test_support::EditorLookAndFeelFixture;

TEST_F (StylingTest, StyleLabelAppliesFontAndColourWithTheirDefaults)
{
    const auto& styles = TextStyles::get();
    const juce::Colour red (0xffa4232d);

    struct Case
    {
        const char* what;
        std::function<void (juce::Label&)> style;
        juce::Font font;
        juce::Colour colour;
    };

    // Each case pairs a call with the font and colour it should leave. Omitted arguments fall back
    // to style 0 and iconGrey, and font and colour may be passed in either order.
    const Case cases[] = {
        { "colour", [&] (juce::Label& l) { styleLabel (l, red); }, styles[0], red },
        { "colour and font", [&] (juce::Label& l) { styleLabel (l, red, styles[9]); }, styles[9], red },
        { "nothing", [] (juce::Label& l) { styleLabel (l); }, styles[0], Palette::iconGrey },
        { "font", [&] (juce::Label& l) { styleLabel (l, styles[6]); }, styles[6], Palette::iconGrey },
        { "font and colour", [&] (juce::Label& l) { styleLabel (l, styles[10], Palette::white50); },
          styles[10], Palette::white50 },
    };

    for (const auto& c : cases)
    {
        juce::Label label;
        // Border and horizontal scale start away from their defaults, so the checks below can see
        // styleLabel reset them to a zero border and a scale of 1.
        label.setBorderSize ({ 3, 4, 5, 6 });
        label.setMinimumHorizontalScale (0.5f);
        c.style (label);

        EXPECT_EQ (label.getFont(), c.font) << c.what;
        EXPECT_EQ (label.findColour (juce::Label::textColourId), c.colour) << c.what;
        EXPECT_EQ (label.getBorderSize(), juce::BorderSize<int> (0)) << c.what;
        EXPECT_EQ (label.getMinimumHorizontalScale(), 1.0f) << c.what;
    }
}

TEST (Styling, DimColourGreysAndDarkensByHowColouredTheInputIs)
{
    // Each case is an input, whether to dim, and the expected ARGB. A dimmed colour becomes grey
    // at its brightness divided by 1.4, or by 1.2 for near-grey inputs, truncated: 0xf7 is 247,
    // and 247 / 1.4 = 176.4 gives 0xb0. Alpha is kept, and undimmed colours come back unchanged.
    const std::tuple<juce::Colour, bool, juce::uint32> cases[] = {
        { Palette::yellow, true, 0xffb0b0b0 },   // brightness 0xf7 darkened by 1 / 1.4
        { Palette::blue, true, 0xffb6b6b6 },     // 0xff / 1.4
        { Palette::iconGrey, true, 0xff747474 }, // saturation below 0.1: 0x8c / 1.2
        { Palette::yellow.withAlpha ((juce::uint8)0x80), true, 0x80b0b0b0 },
        { Palette::yellow, false, 0xfff7e282 },
        { Palette::iconGrey, false, 0xff80878c },
    };

    for (const auto& [colour, dim, expected] : cases)
        EXPECT_EQ (dimColour (colour, dim).getARGB(), expected)
            << colour.toDisplayString (true) << " " << dim;
}

TEST (Styling, IconButtonHoverColoursFollowTheToggleStateAtTheTimeOfTheCall)
{
    const juce::Colour on (0xff47a0ff), off (0xff585d61);

    for (const bool toggled : { false, true })
    {
        brelix::IconButton button;
        button.setToggleState (toggled, juce::dontSendNotification);
        setIconButtonColours (button, on, off);

        // Hover colours brighten by 1.2 when the button is off and dim to 0.8 when it is on, with
        // the factor picked from the toggle state at the moment setIconButtonColours runs.
        const float factor = toggled ? 0.8f : 1.2f;
        const auto brightnessOf = [&] (int id) { return button.findColour (id).getBrightness(); };
        SCOPED_TRACE (toggled);
        EXPECT_EQ (button.findColour (brelix::IconButton::iconOnColourId), on);
        EXPECT_EQ (button.findColour (brelix::IconButton::iconColourId), off);
        // The on colour is at full brightness already, so only dimming moves it.
        EXPECT_NEAR (brightnessOf (brelix::IconButton::iconOnHighlightedColourId), std::min (1.0f, factor),
                     0.01f);
        EXPECT_NEAR (brightnessOf (brelix::IconButton::iconHighlightedColourId), off.getBrightness() * factor,
                     0.01f);

        // Only brightness may change: hue, saturation (within 0.02) and alpha stay those of the
        // base colour.
        for (const auto& [id, base] : { std::pair (brelix::IconButton::iconOnHighlightedColourId, on),
                                        std::pair (brelix::IconButton::iconHighlightedColourId, off) })
        {
            const auto hover = button.findColour (id);
            EXPECT_NEAR (hover.getHue(), base.getHue(), 0.01f);
            EXPECT_NEAR (hover.getSaturation(), base.getSaturation(), 0.02f);
            EXPECT_EQ (hover.getAlpha(), base.getAlpha());
        }
    }
}

TEST (Styling, PowerIconSitsInTheCentredSquareOfTheSmallerSide)
{
    // Each case is the bounds and the expected centred square. For 30 by 14 at (10, 20), the
    // square is 14 wide from x = 10 + (30 - 14) / 2 = 18. For 8 by 20 at (5, 5), it starts at y =
    // 5 + (20 - 8) / 2 = 11.
    const std::pair<juce::Rectangle<float>, juce::Rectangle<float>> cases[] = {
        { { 0, 0, 14, 14 }, { 0, 0, 14, 14 } },
        { { 10, 20, 30, 14 }, { 18, 20, 14, 14 } },
        { { 5, 5, 8, 20 }, { 5, 11, 8, 8 } },
    };

    for (const auto& [bounds, expected] : cases)
    {
        const auto icon = makePowerIconPath (bounds);
        const auto actual = icon->getDrawableBounds();
        EXPECT_NEAR (actual.getX(), expected.getX(), 0.05f) << bounds.toString();
        // The bar's flat end, in the ring's gap, stops half a stroke below the square's top.
        EXPECT_NEAR (actual.getY(), expected.getY() + 0.75f, 0.05f) << bounds.toString();
        EXPECT_NEAR (actual.getRight(), expected.getRight(), 0.05f) << bounds.toString();
        EXPECT_NEAR (actual.getBottom(), expected.getBottom(), 0.05f) << bounds.toString();
        // The stroke is 1.5 whatever the bounds, which is where the 0.75 half-stroke offset above
        // comes from.
        EXPECT_FLOAT_EQ (icon->getStrokeType().getStrokeThickness(), 1.5f);
    }
}

TEST (Styling, PowerIconIsARingOpenAtTheTopWithABarDownToTheCentre)
{
    const auto icon = makePowerIconPath ({ 0, 0, 14, 14 });
    // The fill is cleared and the stroke set to white, so only the stroked outline puts ink in the
    // image.
    icon->setFill (juce::Colours::transparentBlack);
    icon->setStrokeFill (juce::Colours::white);

    // Four image pixels per unit, so each sample lies well inside or outside the 1.5-unit stroke.
    constexpr float scale = 4.0f;
    juce::Image image (juce::Image::ARGB, 56, 56, true);
    {
        juce::Graphics g (image);
        icon->draw (g, 1.0f, juce::AffineTransform::scale (scale));
    }
    // Samples the pixel at a unit position times 4, and counts more than half alpha as ink.
    const auto inkAt = [&] (float x, float y)
    { return image.getPixelAt ((int)(x * scale), (int)(y * scale)).getAlpha() > 128; };

    EXPECT_TRUE (inkAt (7.0f, 13.2f));  // bottom of the ring
    EXPECT_TRUE (inkAt (0.8f, 7.0f));   // left of the ring
    EXPECT_TRUE (inkAt (7.0f, 3.0f));   // the bar
    EXPECT_TRUE (inkAt (7.0f, 6.5f));   // the bar reaches the centre
    EXPECT_FALSE (inkAt (9.1f, 1.2f));  // the gap, 20 degrees right of twelve o'clock
    EXPECT_FALSE (inkAt (4.9f, 1.2f));  // and left of it
    EXPECT_FALSE (inkAt (10.0f, 9.0f)); // inside the ring
}
} // namespace
