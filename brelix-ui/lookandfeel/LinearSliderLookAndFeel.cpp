/*
 * Draws a horizontal slider as a rounded box with a thumb line, an optional value bar between a
 * split point and the thumb, value text, and optional images at both ends. computeLayout keeps the
 * slider's value range clear of the thumb line at each side. computeAreas splits the inner box
 * into the text area and the bar from the thumb position. drawLinearSlider paints these in layers,
 * then draws the text and end images again, clipped to the bar, so they contrast with it. A
 * formatter, when set, rewrites the stored value text on every paint.
 */
#include "brelix-ui/lookandfeel/LinearSliderLookAndFeel.h"

#include "brelix-ui/animation/MouseOver.h"

namespace brelix
{
namespace
{
// Images sit this far in from the box's ends and take at most this share of its height.
constexpr float imageMargin = 5.0f;
constexpr float imageHeightShare = 0.8f;

// A disabled slider's track and thumb: faint and almost grey.
constexpr juce::uint8 disabledAlpha = 0x33;
constexpr float disabledSaturation = 0.1f;

// Scales red, green and blue by the amount, truncating each, and keeps alpha: with 5/7 a channel
// of 140 becomes 100.
juce::Colour scaled (juce::Colour colour, float amount)
{
    const auto scale = [amount] (juce::uint8 c) { return (juce::uint8) ((float)c * amount); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()),
                         colour.getAlpha());
}
} // namespace

// Delegates to the main constructor with default options.
LinearSliderLookAndFeel::LinearSliderLookAndFeel() : LinearSliderLookAndFeel (Options {}) {}

LinearSliderLookAndFeel::LinearSliderLookAndFeel (Options o, ValueFormatter f)
    : options (std::move (o)), formatter (std::move (f))
{
}

//==============================================================================
juce::Slider::SliderLayout LinearSliderLookAndFeel::computeLayout (int width, int height,
                                                                   int thumbLineThickness)
{
    juce::Slider::SliderLayout layout;
    // Insets the value range by the thumb line's thickness on each side: width 200 with thickness
    // 3 gives x 3 and width 194.
    layout.sliderBounds = { thumbLineThickness, 0, juce::jmax (width - 2 * thumbLineThickness, 0), height };
    return layout;
}

LinearSliderLookAndFeel::Areas LinearSliderLookAndFeel::computeAreas (int width, int height, int t,
                                                                      float textSplit, bool textBesideThumb,
                                                                      float position)
{
    Areas areas;
    // inner is the box inside an outline of thickness t; splitX is textSplit, clamped to 0 to 1,
    // across the inner width and offset by t. Width 200, t 1 and split 0.5 give an inner width of
    // 198 and splitX 100.
    areas.inner = { t, t, juce::jmax (width - 2 * t, 0), juce::jmax (height - 2 * t, 0) };
    areas.splitX = (int)((float)areas.inner.getWidth() * juce::jlimit (0.0f, 1.0f, textSplit)) + t;

    const auto split = areas.splitX;
    auto text = areas.inner;

    // With text beside the thumb, the text takes the side of the split the thumb is not on: a
    // thumb right of the split puts the text left of it, else right of it.
    if (textBesideThumb)
    {
        if (position > (float)split)
            text = text.withLeft (juce::jmin (split, t)).withRight (split);
        else
            text = text.withLeft (split);
    }

    areas.text = text;

    // The bar spans between the thumb and the split whichever way round they lie: position 60 with
    // split 100 gives 60 to 100, and position 150 gives 100 to 150.
    const auto barStart = juce::roundToInt (juce::jmin (position, (float)split));
    const auto barEnd = juce::roundToInt (juce::jmax (position, (float)split));
    areas.valueBar = areas.inner.withLeft (barStart).withRight (barEnd);
    return areas;
}

//==============================================================================
juce::Slider::SliderLayout LinearSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return computeLayout (slider.getWidth(), slider.getHeight(), options.thumbLineThickness);
}

void LinearSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int, int, float sliderPos, float,
                                                float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto enabled = slider.isEnabled();
    const auto& helpers = getDrawHelpers();
    const auto look = getLook (enabled);
    const auto onLook = getLook (true);
    const auto width = slider.getWidth(), height = slider.getHeight();

    auto track = slider.findColour (juce::Slider::trackColourId);

    if (! enabled)
        track = track.withAlpha (disabledAlpha).withSaturation (disabledSaturation);

    juce::Path box;
    // The box's shape and fill always come from the on look, while the outline thickness and the
    // end-image tint follow the look for the enabled state.
    box.addRoundedRectangle (0.0f, 0.0f, (float)width, (float)height, onLook.cornerRadius);
    g.setColour (onLook.background);
    g.fillPath (box);

    // sliderPos is the thumb's x in the slider's own pixels, so it compares directly with splitX.
    const auto areas = computeAreas (width, height, (int)look.outlineThickness, options.textSplit,
                                     options.textBesideThumb, sliderPos);

    // The formatted value overwrites the stored text on each paint, so text set in the options
    // shows only when there is no formatter.
    if (formatter)
        options.valueText = formatter (slider.getValue());

    const auto hasText = options.valueText.isNotEmpty();

    // This first pass of the text, in the text-box colour, is what shows outside the bar.
    if (hasText)
    {
        g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
        g.drawFittedText (options.valueText, areas.text, juce::Justification::centred, 1);
    }

    if (options.drawValueBar)
    {
        g.setColour (track);
        g.fillRect (areas.valueBar);
    }

    auto thumb = slider.findColour (juce::Slider::thumbColourId);

    if (! enabled)
        thumb = thumb.withAlpha (disabledAlpha);

    g.setColour (thumb);
    // The thumb runs the box's height less the outline at top and bottom.
    g.drawLine (sliderPos, look.outlineThickness, sliderPos, (float)height - look.outlineThickness,
                (float)options.thumbLineThickness);

    // The shadow and outline are drawn after the fill, bar and thumb, so they lie on top of them.
    helpers.fillInnerShadow (g, box, enabled);
    helpers.drawInnerOutline (g, box, false, enabled && isMouseOverComponent (slider, true), enabled);

    // Where the bar covers the text, the text is drawn again to stand out from the bar. The clip stays
    // reduced to the bar from here on.
    if (hasText)
    {
        g.reduceClipRegion (areas.valueBar);
        // contrasting with an amount of 1 gives black or white, whichever stands out from the
        // track.
        g.setColour (track.contrasting (1.0f));
        g.drawFittedText (options.valueText, areas.text, juce::Justification::centred, 1);
    }

    // The end images are drawn in a lightened tint of the look's background, then again, at 5/7 of
    // that brightness, within the bar's clip.
    const auto tint = lightened (look.background);
    drawEndImages (g, width, height, tint);

    if (options.drawValueBar)
    {
        // The saved state confines the darker pass to the bar and drops that clip afterwards.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (areas.valueBar);
        drawEndImages (g, width, height, scaled (tint, 5.0f / 7.0f));
    }
}

void LinearSliderLookAndFeel::drawEndImages (juce::Graphics& g, int width, int height,
                                             juce::Colour tint) const
{
    g.setColour (tint);

    // Each image keeps its aspect ratio, is no taller than 80 % of the slider or its own height,
    // and is centred vertically: a 40 × 20 image in a 30-pixel slider gets h 20, w 40 and y 5.
    const auto place = [height] (const juce::Image& image, float x, bool fromRight)
    {
        const auto h = juce::jmin (imageHeightShare * (float)height, (float)image.getHeight());
        const auto w = h * (float)image.getWidth() / (float)image.getHeight();
        // fromRight anchors the image's right edge at x rather than its left.
        return juce::Rectangle<float> (fromRight ? x - w : x, ((float)height - h) * 0.5f, w, h);
    };

    // The start image is left-aligned 5 pixels in from the left and the end image right-aligned 5
    // in from the right; an invalid image is skipped, which also keeps place from dividing by a
    // zero height.
    for (const auto& [image, x, fromRight] :
         { std::tuple (&options.startImage, imageMargin, false),
           std::tuple (&options.endImage, (float)width - imageMargin, true) })
        if (image->isValid())
            DrawHelpers::drawImageWithin (g, *image, place (*image, x, fromRight),
                                          juce::RectanglePlacement::stretchToFit);
}
} // namespace brelix
