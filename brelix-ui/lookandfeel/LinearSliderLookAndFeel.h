#pragma once

#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"

#include <functional>

namespace brelix
{
/** Draws a horizontal linear slider as a recessed style box with a thin thumb line, an optional bar
    from a split point to the thumb, the value as text (inverted where the bar covers it) and images
    at both ends. */
class LinearSliderLookAndFeel : public StyledLookAndFeel
{
public:
    struct Options
    {
        /** The text drawn; replaced by the formatter's text of the value on every paint when there
            is a formatter. */
        juce::String valueText;
        /** Draw the text on the side of the split away from the thumb rather than over the whole box. */
        bool textBesideThumb = false;
        /** Where the bar starts, as a proportion of the inner width (0 to 1). */
        float textSplit = 0.0f;
        bool drawValueBar = true;
        int thumbLineThickness = 2;
        juce::Image startImage, endImage;
    };

    using ValueFormatter = std::function<juce::String (double)>;

    LinearSliderLookAndFeel();
    explicit LinearSliderLookAndFeel (Options options, ValueFormatter formatter = {});

    Options getOptions() const { return options; }
    void setOptions (Options newOptions) { options = std::move (newOptions); }

    //==============================================================================
    // Decisions shared by the drawing and its tests.

    /** The slider's track between margins of the thumb line's thickness, so the line stays inside
        the box at both ends; no text box. */
    static juce::Slider::SliderLayout computeLayout (int width, int height, int thumbLineThickness);

    struct Areas
    {
        juce::Rectangle<int> inner;
        int splitX = 0;
        juce::Rectangle<int> text;
        juce::Rectangle<int> valueBar;
    };

    /** The box of width by height inside an outline of the given thickness, the split's x, the text's
        area and the bar from the split to the thumb at position (in pixels). */
    static Areas computeAreas (int width, int height, int outlineThickness, float textSplit,
                               bool textBesideThumb, float position);

    //==============================================================================
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

private:
    void drawEndImages (juce::Graphics& g, int width, int height, juce::Colour tint) const;

    Options options;
    ValueFormatter formatter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LinearSliderLookAndFeel)
};
} // namespace brelix
