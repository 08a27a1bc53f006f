/*
 * Implements the shared styled drawing. Static helpers compute the rotary layout, scroll-bar thumb
 * and lightened colour as plain functions, and the overrides call them with the widget's current
 * size. Box-shaped widgets (buttons and text fields) go through drawStyleBox to the DrawHelpers
 * member. The rotary slider instead draws its own ring, shading and outline from the look's
 * colours. Font lookups send toolkit names to the ToolkitTypefaces member, keep installed
 * families, and give any other name the toolkit's regular weight.
 */
#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"

#include "brelix-ui/widgets/LabelFunctions.h"
#include "brelix-ui/animation/MouseOver.h"

#include <cmath>

namespace brelix
{
namespace
{
// The knob's ring: its inner edge lies at this proportion of the radius.
constexpr float ringInnerProportion = 0.7f;

// Angle 0 gives (cx, cy - r), the top of the circle; angle pi/2 gives (cx + r, cy), the right
// side.
juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    // JUCE's angles: 0 at twelve o'clock, clockwise.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// Fills the sector of the ring between the two angles. The ring's inner edge lies at 0.7 of the
// radius, so the centre stays unpainted.
void fillPieSegment (juce::Graphics& g, juce::Rectangle<float> square, float from, float to)
{
    juce::Path segment;
    segment.addPieSegment (square, from, to, ringInnerProportion);
    g.fillPath (segment);
}
} // namespace

StyledLookAndFeel::StyledLookAndFeel()
{
    // Text fields draw their outline with their background; the base's square one would cover it.
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
}

StyledLookAndFeel::~StyledLookAndFeel() = default;

//==============================================================================
juce::Slider::SliderLayout StyledLookAndFeel::computeRotarySliderLayout (int width, int height)
{
    // The text-box insets come from the height, not the side. For 100 by 50 the side is 50 and the
    // insets are 10 and 11 (11.5 truncated), giving a text box of {10, 11, 30, 28}. For 40 by 100
    // the side is 40 and the insets are 20 and 23, so both text-box dimensions clamp to 0.
    const auto side = juce::jmax (juce::jmin (width, height), 0);
    const auto insetX = (int)(0.2 * height);
    const auto insetY = (int)(0.23 * height);

    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, side, side };
    layout.textBoxBounds = { insetX, insetY, juce::jmax (side - 2 * insetX, 0),
                             juce::jmax (side - 2 * insetY, 0) };
    return layout;
}

juce::Rectangle<int> StyledLookAndFeel::computeScrollbarThumb (bool isVertical, int x, int width,
                                                               int thumbStart, int thumbSize)
{
    // The empty rectangle makes drawScrollbar return without painting anything.
    if (! isVertical)
        return {};

    // For x 0 and width 10 the thumb spans x 2 to 8. Widths below 4 clamp to 0, giving an empty
    // thumb.
    return { x + 2, thumbStart, juce::jmax (width - 4, 0), juce::jmax (thumbSize, 0) };
}

juce::Colour StyledLookAndFeel::lightened (juce::Colour colour)
{
    // Integer division truncates the remaining distance to white, so the result rounds up. For
    // example, 0 becomes 255 - 1275/7 = 255 - 182 = 73, and 255 stays 255.
    const auto lighten = [] (juce::uint8 c) { return (juce::uint8) (255 - (255 - c) * 5 / 7); };
    return juce::Colour (lighten (colour.getRed()), lighten (colour.getGreen()), lighten (colour.getBlue()),
                         colour.getAlpha());
}

//==============================================================================
juce::Typeface::Ptr StyledLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Lookup runs in three tiers: toolkit names get a weight from the style, installed families go
    // to the system, and any other name gets the regular toolkit typeface.
    const auto& name = font.getTypefaceName();

    if (ToolkitTypefaces::isToolkitFontName (name))
        return typefaces.forStyle (font.getTypefaceStyle());

    // The system makes a typeface for any name, one without glyphs for a family it does not have.
    if (juce::Font::findAllTypefaceNames().contains (name))
        return juce::Font::getDefaultTypefaceForFont (font);

    return typefaces.getRegular();
}

//==============================================================================
void StyledLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle,
                                          float rotaryEndAngle, juce::Slider& slider)
{
    const auto enabled = slider.isEnabled();
    const auto look = getLook (enabled);
    // Hover highlighting only applies while the slider is enabled.
    const auto hovered = enabled && isMouseOverComponent (slider);

    // The square runs from x + 0.5 to x + width - 0.5, half a pixel inside the bounds. For 40 by
    // 40 the side is 39 and the radius 19.5.
    const auto side = (float)juce::jmax (juce::jmin (width, height) - 1, 0);
    const juce::Rectangle<float> square ((float)x + 0.5f, (float)y + 0.5f, side, side);
    const auto radius = side * 0.5f;
    const auto centre = square.getCentre();
    // Interpolates linearly between the end angles. With start -2.4, end 2.4 and position 0.5, the
    // angle is 0 (top).
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    // A thin wedge of the thumb colour marks the value at the end of the track.
    constexpr float thumbWedge = 0.05f;

    // Background, track and thumb wedge are filled in that order, so each paints over the one
    // before it. At the maximum value the wedge's start and end meet, so it draws nothing.
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    fillPieSegment (g, square, rotaryStartAngle, rotaryEndAngle);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    fillPieSegment (g, square, rotaryStartAngle, angle);
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    fillPieSegment (g, square, angle, juce::jmin (rotaryEndAngle, angle + thumbWedge));

    // Skips the gradients when the square has collapsed, since their two points would then
    // coincide.
    if (radius > 0.0f)
    {
        juce::Path ring;
        ring.addPieSegment (square, rotaryStartAngle, rotaryEndAngle, ringInnerProportion);

        const auto shadow = look.topShadow;
        const auto clear = juce::Colours::transparentBlack;

        // Shade along the ring's inner edge (0.7 to 0.757 of the radius, lying in the hole) ...
        juce::ColourGradient inner (shadow, centre, clear, centre.translated (radius, 0.0f), true);
        inner.addColour (0.7, shadow);
        inner.addColour (0.757, clear);
        g.setGradientFill (inner);
        g.fillPath (ring);

        // ... and along its outer edge, from a centre 2 pixels low so the top edge gets the most.
        const auto low = centre.translated (0.0f, 2.0f);
        juce::ColourGradient outer (clear, low, shadow, low.translated (radius + 1.0f, 0.0f), true);
        // The outer gradient stays clear out to 0.886 of (radius + 1) from the lowered centre,
        // then darkens toward the rim. For radius 19.5 that is clear up to about 18.2 pixels.
        outer.addColour (0.886, clear);
        g.setGradientFill (outer);
        g.fillPath (ring);
    }

    juce::Path outline;
    // addCentredArc continues the current subpath (its start-as-new-subpath argument defaults to
    // false). The stroke therefore runs from the inner start point out along the outer arc and
    // back in to the inner end point, leaving the inner edge unstroked.
    outline.startNewSubPath (pointOnCircle (centre, ringInnerProportion * radius, rotaryStartAngle));
    outline.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, rotaryStartAngle, rotaryEndAngle);
    outline.lineTo (pointOnCircle (centre, ringInnerProportion * radius, rotaryEndAngle));
    // Hovering selects outlineDown; otherwise outlineHighlighted is used. A disabled slider takes
    // these colours from the off look.
    g.setColour (hovered ? look.outlineDown : look.outlineHighlighted);
    // The thickness always comes from the on look, whatever the enabled state.
    g.strokePath (outline, juce::PathStrokeType (getLook (true).outlineThickness));

    const auto& properties = slider.getProperties();

    // The unit is drawn at the bottom centre of an area starting at 0.5, 0, not offset by x or y.
    if (properties.contains ("unit"))
    {
        g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
        g.drawText (properties["unit"].toString(),
                    juce::Rectangle<float> (0.5f, 0.0f, (float)width, (float)height),
                    juce::Justification::centredBottom, true);
    }
}

// The slider takes ownership of the returned label.
juce::Label* StyledLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new LabelWithoutTextEditorPopup();
    label->setBorderSize ({});
    label->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setJustificationType (juce::Justification::centred);
    // Drags on the text move the slider; an editor opened inside the label still takes clicks.
    label->setInterceptsMouseClicks (false, true);
    return label;
}

juce::Slider::SliderLayout StyledLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // Every slider drawn with this look gets the rotary layout unless a derived class overrides
    // it.
    return computeRotarySliderLayout (slider.getWidth(), slider.getHeight());
}

void StyledLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int, int width,
                                       int, bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                       bool isMouseOver, bool isMouseDown)
{
    const auto thumb = computeScrollbarThumb (isScrollbarVertical, x, width, thumbStartPosition, thumbSize);

    // A horizontal bar, or a thumb of size zero, paints nothing at all, not even a track.
    if (thumb.isEmpty())
        return;

    const auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId);
    // The thumb is lightened while hovered or pressed.
    g.setColour (isMouseOver || isMouseDown ? lightened (colour) : colour);
    g.fillRect (thumb);
}

void StyledLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth,
                                                   int& idealHeight)
{
    // Menus that set no standard height (context menus, unlike combo boxes) would get empty rows.
    if (standardMenuItemHeight <= 0)
    {
        juce::LookAndFeel_V4::getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight,
                                                         idealWidth, idealHeight);
        return;
    }

    // Every row gets a fixed size, whatever its text or separator flag. A standard height of 24
    // gives 48 by 24.
    idealHeight = standardMenuItemHeight;
    idealWidth = 2 * standardMenuItemHeight;
}

void StyledLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool isMouseOverButton, bool)
{
    // The button's own connected-edge flags, toggle state and enabled state are all ignored here.
    drawStyleBox (g, button.getLocalBounds().toFloat(), false, isMouseOverButton, true,
                  juce::Button::ConnectedOnLeft);
}

void StyledLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                  juce::TextEditor& editor)
{
    const auto enabled = editor.isEnabled();
    // Highlighting only applies while the editor is enabled; a disabled editor gets the off look.
    drawStyleBox (g, { (float)width, (float)height }, false, enabled && isMouseOverComponent (editor, true),
                  enabled, juce::Button::ConnectedOnRight);
}

void StyledLookAndFeel::fillPlainTextEditorBackground (juce::Graphics& g, int width, int height)
{
    // Always uses the on look, even for a disabled editor.
    g.setColour (getLook (true).background);
    g.fillRect (0, 0, width, height);
}

void StyledLookAndFeel::drawStyleBox (juce::Graphics& g, juce::Rectangle<float> area, bool toggled,
                                      bool highlighted, bool enabled, int connectedEdgeFlags) const
{
    drawHelpers.drawButtonShape (g, area, toggled, highlighted, enabled, connectedEdgeFlags);
}
} // namespace brelix
