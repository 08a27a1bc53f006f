/*
 * Tests LinearSliderLookAndFeel in two ways. Its static computeLayout and computeAreas are checked
 * against tables of rectangles. Painting through SliderFixture is checked by sampling the value
 * bar, the thumb, the text beside and over the bar, the outline under hover and enablement, and
 * the end images, whose tint depends on whether the bar covers them.
 */
#include "brelix-ui/lookandfeel/LinearSliderLookAndFeel.h"
#include "support/ComponentPixels.h"
#include "support/ScopedMouseOver.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>

using brelix::LinearSliderLookAndFeel;
using test_support::pixelNear;

namespace
{

// An opaque white square, so the tint the look-and-feel applies is the only colour the image
// shows.
juce::Image filledSquare (int side)
{
    juce::Image image (juce::Image::ARGB, side, side, true);
    image.clear (image.getBounds(), juce::Colours::white);
    return image;
}

// A 204 by 30 horizontal slider with distinct track, thumb and text colours, ranged 0 to 1 and set
// to 0.75, inside a parent whose enablement the tests toggle. The destructor detaches the
// look-and-feel.
struct SliderFixture
{
    SliderFixture (LinearSliderLookAndFeel::Options options,
                   LinearSliderLookAndFeel::ValueFormatter formatter = {})
        : lf (std::move (options), std::move (formatter))
    {
        looks.applyTo (lf.getDrawHelpers());
        slider.setLookAndFeel (&lf);
        slider.setColour (juce::Slider::trackColourId, track);
        slider.setColour (juce::Slider::thumbColourId, thumb);
        slider.setColour (juce::Slider::textBoxTextColourId, text);
        slider.setRange (0.0, 1.0);
        slider.setValue (0.75);
        parent.setBounds (0, 0, 204, 30);
        slider.setBounds (0, 0, 204, 30);
        parent.addAndMakeVisible (slider);
    }

    ~SliderFixture() { slider.setLookAndFeel (nullptr); }

    const juce::Colour track { 0xffe0e0a0 }, thumb { 0xffff00ff }, text { 0xff00ffff };
    test_support::StyledLooks looks;
    LinearSliderLookAndFeel lf;
    juce::Component parent;
    juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
};
} // namespace

TEST (LinearSliderLookAndFeel, LayoutLeavesTheThumbThicknessAtBothEndsAndNoTextBox)
{
    // The slider area starts at the thickness and loses it at both ends, but never goes below zero
    // width: 100 - 2 * 2 = 96 and 5 - 4 = 1, while widths 2 and 1 give 0. The height is kept
    // whole.
    struct Case
    {
        int width, height, thickness;
        juce::Rectangle<int> slider;
    } cases[] {
        { 100, 20, 2, { 2, 0, 96, 20 } },
        { 5, 20, 2, { 2, 0, 1, 20 } },
        { 2, 20, 2, { 2, 0, 0, 20 } }, // not wider than the thickness
        { 1, 20, 2, { 2, 0, 0, 20 } },
    };

    for (const auto& c : cases)
    {
        const auto layout = LinearSliderLookAndFeel::computeLayout (c.width, c.height, c.thickness);
        EXPECT_EQ (layout.sliderBounds, c.slider) << c.width;
        EXPECT_TRUE (layout.textBoxBounds.isEmpty()) << c.width;
    }

    LinearSliderLookAndFeel::Options options;
    options.thumbLineThickness = 3;
    LinearSliderLookAndFeel lf (options);
    juce::Slider slider;
    slider.setSize (100, 20);
    // The thickness in Options reaches getSliderLayout: taking 3 from each side of 100 leaves 94.
    EXPECT_EQ (lf.getSliderLayout (slider).sliderBounds, juce::Rectangle<int> (3, 0, 94, 20));
}

TEST (LinearSliderLookAndFeel, TextGoesBesideTheThumbAndTheBarRunsFromTheSplitToTheThumb)
{
    using R = juce::Rectangle<int>;
    const R inner (2, 2, 96, 16);

    // inner is the 100 by 20 box inset by the thickness 2. splitX is inner.x plus split times
    // inner.width, clamped to inner: 0.5 gives 2 + 48 = 50, 1.5 gives 98 and -1 gives 2. The bar
    // spans from the split to the rounded thumb position, whichever side the thumb is on; 29.6
    // gives x 30 to 50. When the text goes beside the thumb it takes the part of inner on the
    // other side of the split; otherwise it takes all of inner.
    struct Case
    {
        float split;
        bool beside;
        float position;
        int splitX;
        R text, bar;
    } cases[] {
        { 0.5f, false, 70.0f, 50, inner, { 50, 2, 20, 16 } },
        { 0.5f, true, 70.4f, 50, { 2, 2, 48, 16 }, { 50, 2, 20, 16 } }, // thumb right: text left of the split
        { 0.5f, true, 29.6f, 50, { 50, 2, 48, 16 }, { 30, 2, 20, 16 } }, // thumb left: text right of it
        { 0.0f, true, 60.0f, 2, { 2, 2, 0, 16 }, { 2, 2, 58, 16 } },
        { 1.5f, false, 60.0f, 98, inner, { 60, 2, 38, 16 } }, // split clamped to the inner width
        { -1.0f, false, 2.0f, 2, inner, { 2, 2, 0, 16 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message()
                      << "split " << c.split << ", beside " << c.beside << ", at " << c.position);
        const auto areas = LinearSliderLookAndFeel::computeAreas (100, 20, 2, c.split, c.beside, c.position);
        EXPECT_EQ (areas.inner, inner);
        EXPECT_EQ (areas.splitX, c.splitX);
        EXPECT_EQ (areas.text, c.text);
        EXPECT_EQ (areas.valueBar, c.bar);
    }

    const auto tiny = LinearSliderLookAndFeel::computeAreas (3, 3, 2, 0.5f, false, 1.0f);
    // With only 3 by 3 to inset by 2, the inner area sits at (2, 2) with zero size rather than a
    // negative one.
    EXPECT_EQ (tiny.inner, R (2, 2, 0, 0));
}

TEST (LinearSliderLookAndFeel, DrawsBarThumbAndFormattedTextInvertedOverTheBar)
{
    LinearSliderLookAndFeel::Options options;
    options.textSplit = 0.0f;
    options.thumbLineThickness = 2;

    // Starts at -1 so the check below shows the formatter was actually called with the slider's
    // value.
    double formatted = -1.0;
    SliderFixture f (options,
                     [&formatted] (double value)
                     {
                         formatted = value;
                         return juce::String ("WWWWWWWWWWWWWWWW");
                     });
    test_support::ScopedMouseOver mouse;

    for (const auto enabled : { true, false })
    {
        SCOPED_TRACE (testing::Message() << "enabled " << enabled);
        f.parent.setEnabled (enabled);
        const auto image = test_support::paintToImage (f.parent);
        test_support::saveSnapshot (image, enabled ? "LinearSlider_on" : "LinearSlider_off");
        EXPECT_EQ (formatted, 0.75);
        // The formatted text is also kept in the options the look-and-feel hands back.
        EXPECT_EQ (f.lf.getOptions().valueText, "WWWWWWWWWWWWWWWW");

        // The thumb is at 2 + 0.75 * 200 = 152; the bar from the split (x = 2) up to it.
        const auto look = enabled ? f.looks.on : f.looks.off;
        // When disabled, the expected track is faded to alpha 0x33 and saturation 0.1. The bar
        // colour is that track made opaque and blended over the background by the track's own
        // alpha.
        const auto track = enabled ? f.track : f.track.withAlpha ((juce::uint8)0x33).withSaturation (0.1f);
        const auto barColour = f.looks.on.background.interpolatedWith (track.withAlpha ((juce::uint8)255),
                                                                       track.getFloatAlpha());
        // x = 148 lies inside the bar, which ends at the thumb, and x = 156 lies beyond it on
        // plain background; the top row carries the outline.
        EXPECT_TRUE (pixelNear (image, 148, 4, barColour, 6));
        EXPECT_TRUE (pixelNear (image, 156, 4, f.looks.on.background));
        EXPECT_TRUE (pixelNear (image, 100, 0, look.outline));

        if (enabled)
        {
            EXPECT_TRUE (pixelNear (image, 152, 15, f.thumb, 8));

            // Right of the thumb the text shows in its own colour, over the bar in the track's contrast.
            const juce::Rectangle<int> face (4, 4, 196, 22);
            const auto plain = test_support::colourBounds (image, f.text, 40, face);
            const auto inverted = test_support::colourBounds (image, f.track.contrasting (1.0f), 40, face);
            ASSERT_FALSE (plain.isEmpty());
            ASSERT_FALSE (inverted.isEmpty());
            // Plain text may only start at the thumb or to its right, and the inverted text must
            // end by then.
            EXPECT_GE (plain.getX(), 152);
            EXPECT_LE (inverted.getRight(), 153);
        }
    }

    f.parent.setEnabled (true);
    mouse.moveTo (&f.slider);
    // Hovering an enabled slider switches its outline to the highlighted colour.
    EXPECT_TRUE (pixelNear (test_support::paintToImage (f.parent), 100, 0, f.looks.on.outlineHighlighted));
}

TEST (LinearSliderLookAndFeel, EndImagesTintedLighterOutsideTheBarAndDarkerInsideIt)
{
    LinearSliderLookAndFeel::Options options;
    options.textSplit = 0.0f;
    options.startImage = filledSquare (64); // taller than the box: drawn at 0.8 of its height
    options.endImage = filledSquare (10);
    SliderFixture f (options);
    // With the thumb at 2 + 0.5 * 200 = 102, the bar covers the start image at x 5 to 29 but not
    // the end image at x 189 to 199.
    f.slider.setValue (0.5); // the bar covers the start image only

    const auto image = test_support::paintToImage (f.parent);
    test_support::saveSnapshot (image, "LinearSlider_images");

    // Outside the bar an image is tinted with the lightened background; under the bar it is tinted
    // with that tint scaled to 5/7 on each channel.
    const auto tint = brelix::StyledLookAndFeel::lightened (f.looks.on.background);
    const auto darker =
        juce::Colour ((juce::uint8) (tint.getRed() * 5 / 7), (juce::uint8) (tint.getGreen() * 5 / 7),
                      (juce::uint8) (tint.getBlue() * 5 / 7));

    // Start image: 24 x 24 from x = 5, centred on the height; end image: 10 x 10 ending 5 from the right.
    EXPECT_TRUE (pixelNear (image, 16, 15, darker, 6));
    const auto end = test_support::colourBounds (image, tint, 8, { 150, 4, 50, 22 });
    EXPECT_EQ (end, juce::Rectangle<int> (189, 10, 10, 10));
    const auto start = test_support::colourBounds (image, darker, 8, { 2, 2, 60, 26 });
    // The expected origins follow from (30 - 24) / 2 = 3 for the start image and 204 - 5 - 10 =
    // 189 for the end image.
    EXPECT_EQ (start, juce::Rectangle<int> (5, 3, 24, 24));
}
