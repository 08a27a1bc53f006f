/*
 * Tests StyledLookAndFeel's rotary slider layout and painting, its slider text box, popup menu
 * item sizes, typeface lookup, scrollbar thumb, and the backgrounds of buttons and text editors.
 * Pure helpers such as computeScrollbarThumb and lightened are checked by value. Painting is
 * checked by sampling pixels against the StyledLooks colours applied to the draw helpers.
 * RotaryFixture supplies a square rotary slider with distinct colours, plus at(), which turns an
 * angle and a radius fraction into the pixel to sample.
 */
#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"
#include "brelix-ui/widgets/LabelFunctions.h"
#include "support/ComponentPixels.h"
#include "support/ScopedMouseOver.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>

#include <cmath>

using brelix::StyledLookAndFeel;
using test_support::isBlank;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{

struct RotaryFixture
{
    explicit RotaryFixture (int size)
    {
        looks.applyTo (lf.getDrawHelpers());
        slider.setLookAndFeel (&lf);
        slider.setColour (juce::Slider::backgroundColourId, background);
        slider.setColour (juce::Slider::trackColourId, track);
        slider.setColour (juce::Slider::thumbColourId, thumb);
        slider.setColour (juce::Slider::textBoxTextColourId, text);
        slider.setRange (0.0, 1.0);
        slider.setValue (0.5); // the value angle is then twelve o'clock
        slider.setBounds (0, 0, size, size);
        parent.setBounds (0, 0, size, size);
        parent.addAndMakeVisible (slider);
    }

    ~RotaryFixture() { slider.setLookAndFeel (nullptr); }

    /** The pixel at the angle (JUCE's, clockwise from twelve o'clock) and proportion of the radius. */
    juce::Point<int> at (float angle, float proportion) const
    {
        // For a 400 px slider the radius is 199.5 about a centre of 200, so angle 0 at proportion
        // 1 gives (200, 0). Sine gives x and minus cosine gives y because the angle runs clockwise
        // from the top, and floor picks the pixel.
        const auto radius = ((float)slider.getWidth() - 1.0f) * 0.5f;
        const auto centre = (float)slider.getWidth() * 0.5f;
        return { (int)std::floor (centre + proportion * radius * std::sin (angle)),
                 (int)std::floor (centre - proportion * radius * std::cos (angle)) };
    }

    const juce::Colour background { 0xff303080 }, track { 0xffe08020 }, thumb { 0xffffffff },
        text { 0xffffff00 };
    test_support::StyledLooks looks;
    StyledLookAndFeel lf;
    juce::Component parent;
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
};
} // namespace

TEST (StyledLookAndFeel, RotarySliderLayoutKeepsASquareWithTheTextBoxInsetByTheHeight)
{
    struct Case
    {
        // The slider square takes the smaller side and sits at the origin. The text box insets
        // grow with the height: 50 high gives 10 across and 11 down, leaving 30 by 28. 100 high
        // gives 20 and 23, leaving 10 by 4 of the 50 square. The box size never goes negative.
        int width, height;
        juce::Rectangle<int> slider, textBox;
    } cases[] {
        { 100, 50, { 0, 0, 50, 50 }, { 10, 11, 30, 28 } },
        { 50, 100, { 0, 0, 50, 50 }, { 20, 23, 10, 4 } }, // tall: the insets follow the height
        { 10, 40, { 0, 0, 10, 10 }, { 8, 9, 0, 0 } },     // insets larger than the square
        { 100, 4, { 0, 0, 4, 4 }, { 0, 0, 4, 4 } },       // too low for any inset
        { 0, 0, {}, {} },
    };

    StyledLookAndFeel lf;

    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setSize (c.width, c.height);
        const auto layout = lf.getSliderLayout (slider);
        EXPECT_EQ (layout.sliderBounds, c.slider) << c.width << " x " << c.height;
        EXPECT_EQ (layout.textBoxBounds, c.textBox) << c.width << " x " << c.height;
    }
}

TEST (StyledLookAndFeel, SliderTextBoxIsCentredBorderlessAndLetsClicksThroughToTheSlider)
{
    StyledLookAndFeel lf;
    juce::Slider slider;
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colours::orange);

    // The caller owns the returned label.
    std::unique_ptr<juce::Label> label (lf.createSliderTextBox (slider));

    EXPECT_NE (dynamic_cast<brelix::LabelWithoutTextEditorPopup*> (label.get()), nullptr);
    EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int>());
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::orange);
    EXPECT_EQ (label->getJustificationType(), juce::Justification (juce::Justification::centred));

    // Both outputs start opposite to the expected values, so the call must write each of them.
    bool self = true, children = false;
    label->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
}

TEST (StyledLookAndFeel, PopupMenuItemsAreTwiceAsWideAsTheStandardHeightOrFitTheirText)
{
    StyledLookAndFeel lf;
    int width = 0, height = 0;
    // With a standard height of 24, the row is 24 high and 2 * 24 = 48 wide, however long its text
    // is.
    lf.getIdealPopupMenuItemSize ("a much longer text than fits", false, 24, width, height);
    EXPECT_EQ (height, 24);
    EXPECT_EQ (width, 48);

    // A menu without a standard height still gets rows that show their text.
    lf.getIdealPopupMenuItemSize ("Item", false, 0, width, height);
    EXPECT_GT (height, 0);
    // The width must be at least half the text's width at the chosen height.
    EXPECT_GE (width,
               juce::roundToInt (juce::Font (static_cast<float> (height)).getStringWidthFloat ("Item") / 2));
}

TEST (StyledLookAndFeel, TypefacesByStyleForTheToolkitNamesSystemFamiliesByNameElseRegular)
{
    StyledLookAndFeel lf;
    const auto typeface = [&lf] (const juce::String& name, const juce::String& style)
    { return lf.getTypefaceForFont (juce::Font (name, style, 18.0f)); };

    const auto regular = typeface ("Roboto", "Regular");
    const auto bold = typeface ("Roboto", "Bold");
    ASSERT_NE (regular, nullptr);
    EXPECT_NE (regular, bold);

    // The default sans-serif name resolves like Roboto. Style names match without regard to case,
    // and a style other than bold falls back to regular.
    for (const auto& name : { juce::String ("Roboto"), juce::Font::getDefaultSansSerifFontName() })
    {
        EXPECT_EQ (typeface (name, "bOLD"), bold) << name;
        EXPECT_EQ (typeface (name, "Italic"), regular) << name;
    }

    // An unknown family also falls back to the regular typeface.
    EXPECT_EQ (typeface ("No Such Family Anywhere", "Bold"), regular);

    // An installed family other than the one behind the toolkit's typefaces keeps its own glyphs.
    juce::String installed;

    // Keeps the last installed name that differs from the regular typeface's family.
    for (const auto& name : juce::Font::findAllTypefaceNames())
        if (name != regular->getName())
            installed = name;

    if (installed.isEmpty())
        GTEST_SKIP() << "only one font family installed";

    const auto own = typeface (installed, "Regular");
    EXPECT_EQ (own->getName(), installed);
    EXPECT_NE (own, regular);
}

TEST (StyledLookAndFeel, RotarySliderSegmentsAndOutlineFollowHoverAndEnablement)
{
    RotaryFixture f (400);
    test_support::ScopedMouseOver mouse;
    // Angles are in the slider's rotary range, where the value 0.5 sits at 2π, twelve o'clock.
    // 1.5π is nine o'clock on the track side and 2.5π is three o'clock on the background side. 2π
    // + 0.025 is just clockwise of the value, where the thumb is expected, and half the radius
    // falls in the transparent hole.
    const auto pi = juce::MathConstants<float>::pi;

    // Ring samples clear of both shadings (inner edge to 0.757, outer from 0.886 of the radius).
    const auto trackAt = f.at (1.5f * pi, 0.8f), backgroundAt = f.at (2.5f * pi, 0.8f),
               thumbAt = f.at (2.0f * pi + 0.025f, 0.8f), holeAt = f.at (1.5f * pi, 0.5f);
    // The outer arc's stroke covers the top row at twelve o'clock.
    const juce::Point<int> outlineAt { 200, 0 };

    struct Case
    {
        // Enabled, the resting outline is the highlighted colour and hovering turns it to the down
        // colour. Disabled, it stays at the off look's highlighted colour.
        bool enabled, hovered;
        juce::Colour outline;
    } cases[] {
        { true, false, f.looks.on.outlineHighlighted },
        { true, true, f.looks.on.outlineDown },
        { false, false, f.looks.off.outlineHighlighted },
        { false, true, f.looks.off.outlineHighlighted }, // a disabled slider shows no hover
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "enabled " << c.enabled << ", hovered " << c.hovered);
        f.parent.setEnabled (c.enabled);
        mouse.moveTo (c.hovered ? &f.slider : nullptr);

        const auto image = paintToImage (f.parent);
        test_support::saveSnapshot (image, juce::String ("StyledRotary_") + (c.enabled ? "on" : "off") +
                                               (c.hovered ? "_hover" : ""));
        EXPECT_TRUE (pixelNear (image, trackAt.x, trackAt.y, f.track));
        EXPECT_TRUE (pixelNear (image, backgroundAt.x, backgroundAt.y, f.background));
        EXPECT_TRUE (pixelNear (image, thumbAt.x, thumbAt.y, f.thumb));
        // The centre inside the ring is left unpainted.
        EXPECT_EQ (image.getPixelAt (holeAt.x, holeAt.y).getAlpha(), 0);
        EXPECT_TRUE (pixelNear (image, outlineAt.x, outlineAt.y, c.outline));
    }
}

TEST (StyledLookAndFeel, RotarySliderDrawsItsUnitAtTheBottomOnlyWhenItHasOne)
{
    RotaryFixture f (100);
    // Without a unit property, nothing is drawn in the text colour.
    EXPECT_TRUE (test_support::colourBounds (paintToImage (f.parent), f.text).isEmpty());

    f.slider.getProperties().set ("unit", "Hz");
    const auto text = test_support::colourBounds (paintToImage (f.parent), f.text);
    ASSERT_FALSE (text.isEmpty());
    // The unit must lie within one default font height of the bottom and be centred to within 2
    // px.
    EXPECT_GE (text.getY(), 100 - (int)std::ceil (juce::Font().getHeight()));
    EXPECT_NEAR (text.getCentreX(), 50, 2);
}

TEST (StyledLookAndFeel, ScrollbarThumbOnlyWhenVerticalLightenedUnderTheMouse)
{
    // The thumb keeps its start and size along the bar and is inset 2 px across it: a 12 wide bar
    // gives x 2 and width 8. A 2 wide bar would give -2, which is clamped to 0, and so is the
    // negative size. Horizontal bars get no thumb.
    EXPECT_EQ (StyledLookAndFeel::computeScrollbarThumb (true, 0, 12, 20, 30),
               juce::Rectangle<int> (2, 20, 8, 30));
    EXPECT_EQ (StyledLookAndFeel::computeScrollbarThumb (true, 3, 2, 20, -5),
               juce::Rectangle<int> (5, 20, 0, 0));
    EXPECT_TRUE (StyledLookAndFeel::computeScrollbarThumb (false, 0, 100, 20, 30).isEmpty());

    // 255 - (255 - c) * 5 / 7 on every colour channel, alpha kept.
    EXPECT_EQ (StyledLookAndFeel::lightened (juce::Colour (0xff000000)), juce::Colour (0xff494949));
    // These use integer division: black gives 255 - 255 * 5 / 7 = 73 (0x49), and 0x7f becomes 255
    // - 128 * 5 / 7 = 164 (0xa4).
    EXPECT_EQ (StyledLookAndFeel::lightened (juce::Colour (0x80ff7f00)), juce::Colour (0x80ffa449));

    StyledLookAndFeel lf;
    const juce::Colour thumb (0xff2060c0);

    for (const auto vertical : { true, false })
        for (const auto& [over, down] :
             { std::pair (false, false), std::pair (true, false), std::pair (false, true) })
        {
            SCOPED_TRACE (testing::Message()
                          << "vertical " << vertical << ", over " << over << ", down " << down);
            juce::ScrollBar bar (vertical);
            bar.setColour (juce::ScrollBar::thumbColourId, thumb);
            juce::Image image (juce::Image::ARGB, 12, 100, true);
            {
                juce::Graphics g (image);
                // With thumb start 20 and size 30 on a 12 wide track, the thumb spans x 2 to 10
                // and y 20 to 50.
                lf.drawScrollbar (g, bar, 0, 0, 12, 100, vertical, 20, 30, over, down);
            }

            if (! vertical)
            {
                // A horizontal bar paints nothing.
                EXPECT_TRUE (isBlank (image));
                continue;
            }

            EXPECT_TRUE (
                pixelNear (image, 5, 35, over || down ? StyledLookAndFeel::lightened (thumb) : thumb));
            // The image must stay clear left of the inset, just above the start and at y = 50, one
            // past the end.
            EXPECT_EQ (image.getPixelAt (1, 35).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (5, 19).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (5, 50).getAlpha(), 0);
        }
}

TEST (StyledLookAndFeel, PlainButtonJoinsOnTheLeftAndTextFieldOnTheRight)
{
    test_support::StyledLooks looks;
    StyledLookAndFeel lf;
    looks.applyTo (lf.getDrawHelpers());
    test_support::ScopedMouseOver mouse;

    juce::TextButton button;
    button.setLookAndFeel (&lf);
    button.setSize (60, 24);

    juce::TextEditor editor;
    editor.setLookAndFeel (&lf);
    editor.setSize (60, 24);

    // Paints fill into a transparent image the size of the component, so untouched pixels read as
    // alpha 0.
    const auto background = [&] (juce::Component& c, auto&& fill)
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (image);
        fill (g);
        return image;
    };
    const auto buttonImage = [&] (bool highlighted)
    {
        return background (button, [&] (juce::Graphics& g)
                           { lf.drawButtonBackground (g, button, juce::Colours::pink, highlighted, false); });
    };
    const auto editorImage = [&] {
        return background (editor,
                           [&] (juce::Graphics& g) { lf.fillTextEditorBackground (g, 60, 24, editor); });
    };

    // Square corner on the joined side (the outline reaches the corner pixel), round on the other.
    auto image = buttonImage (false);
    EXPECT_TRUE (pixelNear (image, 0, 0, looks.on.outline));
    EXPECT_EQ (image.getPixelAt (59, 0).getAlpha(), 0);
    EXPECT_TRUE (pixelNear (image, 30, 12, looks.on.background));
    EXPECT_TRUE (pixelNear (buttonImage (true), 30, 0, looks.on.outlineHighlighted));

    button.setEnabled (false); // always the on look
    EXPECT_TRUE (pixelNear (buttonImage (false), 30, 12, looks.on.background));

    // A text editor joins on the right: its top-right pixel carries the outline and its top-left
    // corner is round.
    image = editorImage();
    EXPECT_TRUE (pixelNear (image, 59, 0, looks.on.outline));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_TRUE (pixelNear (image, 30, 12, looks.on.background));

    mouse.moveTo (&editor);
    EXPECT_TRUE (pixelNear (editorImage(), 30, 0, looks.on.outlineHighlighted));

    // Unlike the button, a disabled editor uses the off look.
    editor.setEnabled (false);
    image = editorImage();
    EXPECT_TRUE (pixelNear (image, 30, 0, looks.off.outline));
    EXPECT_TRUE (pixelNear (image, 30, 12, looks.off.background));

    // The plain background is a full rectangle in the on background, with no outline and no
    // rounded corner.
    image = background (editor, [&] (juce::Graphics& g) { lf.fillPlainTextEditorBackground (g, 60, 24); });
    EXPECT_TRUE (pixelNear (image, 0, 0, looks.on.background));
    EXPECT_TRUE (pixelNear (image, 30, 0, looks.on.background));

    button.setLookAndFeel (nullptr);
    editor.setLookAndFeel (nullptr);
}
