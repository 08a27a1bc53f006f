#pragma once

#include "brelix-ui/drawing/DrawHelpers.h"
#include "brelix-ui/lookandfeel/ToolkitTypefaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** The base of the toolkit's styled look-and-feels: every widget it draws takes its colours, corner
    radius, shadow width and outline thickness from the top configuration of its DrawHelpers, so
    pushing one configuration restyles everything drawn with it. Enabled widgets use the on look,
    disabled ones (or ones in a disabled parent) the off look.

    Selects the toolkit typefaces, and draws rotary sliders, scroll bars, plain buttons and text
    fields. The derived classes each serve one kind of widget. Message thread only.
*/
class StyledLookAndFeel : public juce::LookAndFeel_V4
{
public:
    StyledLookAndFeel();
    ~StyledLookAndFeel() override;

    DrawHelpers& getDrawHelpers() noexcept { return drawHelpers; }
    const DrawHelpers& getDrawHelpers() const noexcept { return drawHelpers; }

    //==============================================================================
    // Decisions shared by the drawing and its tests.

    /** A square slider at the left or top of the bounds, its text box inside it, inset by a fifth of
        the height on the sides and by 23 % of it at the top and bottom. */
    static juce::Slider::SliderLayout computeRotarySliderLayout (int width, int height);

    /** The rectangle a scroll bar's thumb fills: a vertical bar's only, inset 2 pixels on each side;
        horizontal bars draw no thumb (an empty rectangle). */
    static juce::Rectangle<int> computeScrollbarThumb (bool isVertical, int x, int width, int thumbStart,
                                                       int thumbSize);

    /** Each colour channel moved 2/7 of the way to white, alpha kept. */
    static juce::Colour lightened (juce::Colour colour);

    //==============================================================================
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider& slider) override;
    juce::Label* createSliderTextBox (juce::Slider& slider) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    /** A style box joined on its left edge, always in the on look. */
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;

    /** A style box joined on its right edge, highlighted while the mouse is over the enabled editor. */
    void fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                   juce::TextEditor& editor) override;
    /** The text-field variant without shading or outline: the area filled with the on look's
        background colour only. */
    void fillPlainTextEditorBackground (juce::Graphics& g, int width, int height);

protected:
    /** The look's rounded box over the area, square on connected edges (juce::Button's flags), shaded
        from its unconnected top and sides and outlined inside: down when toggled, brighter when
        highlighted; the off look when not enabled. */
    void drawStyleBox (juce::Graphics& g, juce::Rectangle<float> area, bool toggled, bool highlighted,
                       bool enabled, int connectedEdgeFlags) const;

    DrawHelpers::Look getLook (bool enabled) const { return drawHelpers.getLook (enabled); }

private:
    ToolkitTypefaces typefaces;
    DrawHelpers drawHelpers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StyledLookAndFeel)
};
} // namespace brelix
