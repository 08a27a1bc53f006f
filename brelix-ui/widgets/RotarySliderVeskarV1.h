#pragma once

#include "brelix-ui/drawing/CachedPathShadow.h"
#include "brelix-ui/animation/MouseOverEaseAnimator.h"
#include "brelix-ui/widgets/RotarySliderGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace brelix
{
/** The product's knob: a shadowed disc with a value arc on a ring around it and the value text inside
    the disc. The text fades in while the mouse is over the knob (or over another hover source) and
    fades out a while after it left.

    Colours: backgroundColourId fills the disc and textBoxTextColourId draws the text, each taken from
    the knob when set on it, else from its parent; thumbColourId draws the arc.
*/
class RotarySliderVeskarV1 : public juce::Slider
{
public:
    using Options = RotaryKnobOptions;

    enum ColourIds
    {
        /** The part of the arc inside the highlight range; when not set on the knob, the arc colour's
            strongest contrast. */
        arcHighlightColourId = 0x4007000,

        /** The value text while the value lies inside the highlight range; used only when set on the knob. */
        valueTextHighlightColourId = 0x400701
    };

    /** Places and builds the value text box; one instance is shared by all knobs. */
    class LookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    /** The value text. Dragging on it turns the knob; a double-click edits it. */
    class TextBox : public juce::Label
    {
    public:
        explicit TextBox (RotarySliderVeskarV1& knob);

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

    protected:
        juce::TextEditor* createEditorComponent() override;

    private:
        RotarySliderVeskarV1& knob;
    };

    explicit RotarySliderVeskarV1 (const Options& options);
    ~RotarySliderVeskarV1() override;

    const Options& getOptions() const noexcept { return options; }

    /** The ring's square in the parent's coordinates. */
    juce::Rectangle<float> getKnobBounds() const;

    /** Grows the knob's bounds so that its shadow fits inside them. */
    void expandBoundsForKnob();

    /** Rebuilds the text box with the new font. */
    void setValueFont (const juce::Font& font);
    const juce::Font& getValueFont() const noexcept { return valueFont; }

    /** Values v with low <= v < high draw their text (and the arc over the range) highlighted. */
    void setHighlightRange (double low, double high);

    /** The mouse over this component also fades the value text in. */
    void addHoverSource (juce::Component& source);
    void removeHoverSource (juce::Component& source);

    /** Fades the value text; hover sources add to its watched components. */
    MouseOverEaseAnimator& getHoverAnimator() noexcept { return hoverAnimator; }

    /** The label showing the value, or null while there is none. */
    TextBox* getTextBox() const noexcept { return textBox.getComponent(); }

    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void valueChanged() override;

private:
    static std::shared_ptr<LookAndFeel> getSharedLookAndFeel();

    const juce::Component& getOwnElseParentColourSource (int colourId) const;
    juce::Colour findOwnElseParentColour (int colourId) const;
    juce::Colour getValueTextColour() const;
    void setTextBoxAlpha (float alpha);
    void paintDisc (juce::Graphics&, juce::Rectangle<float> disc);
    void paintValueArc (juce::Graphics&, juce::Rectangle<float> ring);

    Options options;
    CachedPathShadow discShadow { options.shadow };
    double highlightLow = 0.0, highlightHigh = 0.0;
    juce::Font valueFont { 14.0f };
    std::shared_ptr<LookAndFeel> lookAndFeel;
    juce::Component::SafePointer<TextBox> textBox;
    MouseOverEaseAnimator hoverAnimator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotarySliderVeskarV1)
};
} // namespace brelix
