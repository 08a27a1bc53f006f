/*
 * Tests the knob slider built on the shared rotary geometry: its shared LookAndFeel's lifetime,
 * its text box's placement, font and hover fade, the value text colour inside a highlight range,
 * editing and dragging through the text, hit testing and shadow room, and the painted disc and
 * arc. Most tests use editorOptions and set the knob to 108 by 108, the size that leaves room for
 * a 60 pixel disc and its shadow. Fades are driven by ManualAnimationClock, so alphas depend on
 * the time the test advances to and not on the wall clock.
 */
#include "brelix-ui/widgets/RotarySliderVeskarV1.h"
#include "support/ComponentPixels.h"
#include "support/ManualAnimationClock.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Knob = brelix::RotarySliderVeskarV1;

// The editor's knobs.
Knob::Options editorOptions()
{
    // Shadow of radius 24 offset 4 pixels down, then a 4 pixel gap and a 2 pixel ring around the
    // disc.
    return { std::nullopt, juce::DropShadow (juce::Colour (0x33000000), 24, { 0, 4 }), 4.0f, 2.0f };
}

float labelAlphaOf (float easedValue)
{
    // Quantises to 8 bits, e.g. 0.5 gives 127.5, rounded to 128, so 128 / 255; the label's alpha
    // is expected to match this exactly.
    return (float)juce::roundToInt (easedValue * 255.0f) / 255.0f;
}

TEST (RotarySliderVeskarV1, KnobsShareOneLookAndFeelWhichIsRemadeAfterTheLastKnob)
{
    // A weak reference turns null when the shared LookAndFeel is deleted, without keeping it
    // alive.
    juce::WeakReference<juce::LookAndFeel> first;
    {
        Knob a (editorOptions()), b (editorOptions());
        EXPECT_EQ (&a.getLookAndFeel(), &b.getLookAndFeel());
        EXPECT_NE (dynamic_cast<Knob::LookAndFeel*> (&a.getLookAndFeel()), nullptr);
        first = &a.getLookAndFeel();

        {
            // A knob made while others live reuses the same instance.
            const Knob c (editorOptions());
            EXPECT_EQ (&c.getLookAndFeel(), first.get());
        }
        EXPECT_NE (first.get(), nullptr) << "two knobs still hold it";
    }
    // After every knob is destroyed the shared LookAndFeel is gone.
    EXPECT_EQ (first.get(), nullptr) << "the last knob took it along";

    // A knob made later gets a newly created LookAndFeel of the same type.
    const Knob next (editorOptions());
    EXPECT_NE (dynamic_cast<const Knob::LookAndFeel*> (&next.getLookAndFeel()), nullptr);
}

TEST (RotarySliderVeskarV1, TextBoxSitsInTheDiscInTheValueFontAndKeepsTheFadeWhenRebuilt)
{
    Knob knob (editorOptions());
    knob.setRange (0.0, 100.0);
    knob.setBounds (0, 0, 108, 108);

    auto* box = knob.getTextBox();
    ASSERT_NE (box, nullptr);
    // The box is placed by the same geometry the knob uses, at the value font's height.
    EXPECT_EQ (box->getBounds(), brelix::RotaryKnobGeometry (knob.getOptions(), 108, 108)
                                     .getTextBoxBounds (knob.getValueFont().getHeight()));
    EXPECT_FLOAT_EQ (box->getFont().getHeight(), juce::Font (14.0f).getHeight());
    EXPECT_EQ (box->getJustificationType(), juce::Justification::centred);
    EXPECT_TRUE (box->isEditableOnDoubleClick());
    EXPECT_FALSE (box->isEditableOnSingleClick());
    EXPECT_EQ (box->getAlpha(), 0.0f) << "the value text is hidden until the mouse comes";

    test_support::ManualAnimationClock clock;
    auto& fade = knob.getHoverAnimator();
    fade.requestEaseIn();
    clock.update();
    // 200 ms puts the fade part way, so the alpha lies strictly between 0 and 1.
    clock.advanceTo (200.0);
    const auto alpha = box->getAlpha();
    ASSERT_GT (alpha, 0.0f);
    ASSERT_LT (alpha, 1.0f);
    EXPECT_EQ (alpha, labelAlphaOf (fade.getEasedValue()));

    const juce::Font bigger (23.0f);
    // A new font rebuilds the text box, so it is fetched again; it must keep the current alpha and
    // be placed for 23 pixel text.
    knob.setValueFont (bigger);
    auto* rebuilt = knob.getTextBox();
    ASSERT_NE (rebuilt, nullptr);
    EXPECT_EQ (rebuilt->getFont(), bigger);
    EXPECT_EQ (rebuilt->getAlpha(), alpha);
    EXPECT_EQ (rebuilt->getBounds(),
               brelix::RotaryKnobGeometry (knob.getOptions(), 108, 108).getTextBoxBounds (23.0f));
}

TEST (RotarySliderVeskarV1, ValueTextColourFollowsTheHighlightRangeAndFallsBackToTheParent)
{
    const juce::Colour parentText (0xff102030), ownText (0xff405060), highlightText (0xff708090);

    juce::Component parent;
    parent.setColour (juce::Slider::textBoxTextColourId, parentText);
    Knob knob (editorOptions());
    knob.setRange (0.0, 20.0);
    // Inside a parent, colour lookups fall back to the parent's colours when the knob sets none.
    parent.addAndMakeVisible (knob);

    const auto textColour = [&knob] { return knob.getTextBox()->findColour (juce::Label::textColourId); };
    EXPECT_EQ (textColour(), parentText);

    knob.setHighlightRange (5.0, 10.0);
    knob.setValue (7.0);
    // The value lies inside the range, but without a highlight colour on the knob the parent's
    // colour stays.
    EXPECT_EQ (textColour(), parentText) << "no highlight colour set on the knob";

    knob.setColour (Knob::valueTextHighlightColourId, highlightText);
    knob.setColour (juce::Slider::textBoxTextColourId, ownText);

    struct Case
    {
        double value;
        juce::Colour expected;
    };
    // The lower bound counts as inside the range and the upper does not: 5.0 and 7.0 take the
    // highlight colour, 4.9 and 10.0 the knob's own text colour.
    for (const auto& c : { Case { 4.9, ownText }, Case { 5.0, highlightText }, Case { 7.0, highlightText },
                           Case { 10.0, ownText } })
    {
        knob.setValue (c.value);
        EXPECT_EQ (textColour(), c.expected) << c.value;
    }
}

TEST (RotarySliderVeskarV1, DraggingOnTheTextTurnsTheKnob)
{
    Knob knob (editorOptions());
    knob.setRange (0.0, 100.0);
    knob.setValue (50.0);
    knob.setBounds (0, 0, 108, 108);
    auto& box = *knob.getTextBox();

    // A press at the box's centre, then a drag 40 pixels upward, is expected to raise the value
    // above 50.
    const auto start = box.getLocalBounds().getCentre().toFloat();
    box.mouseDown (test_support::mouseEventOn (box, start, start, false));
    box.mouseDrag (test_support::mouseEventOn (box, start.translated (0.0f, -40.0f), start, true));
    box.mouseUp (test_support::mouseEventOn (box, start.translated (0.0f, -40.0f), start, true));
    EXPECT_GT (knob.getValue(), 50.0);
}

TEST (RotarySliderVeskarV1, HitsOnlyInsideTheRingAndGrowsForItsShadow)
{
    juce::Component parent;
    Knob knob (editorOptions());
    parent.addAndMakeVisible (knob);
    knob.setBounds (10, 20, 60, 60);
    // With radius 24 and offset (0, 4) the bounds grow by 24 on each side and 25 above and below:
    // (10 − 24, 20 − 25, 60 + 48, 60 + 50).
    knob.expandBoundsForKnob();

    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (-14, -5, 108, 110));
    // Disc 60 across at (24, 25), ring square 5 pixels further out, in the parent's coordinates.
    EXPECT_EQ (knob.getKnobBounds(), juce::Rectangle<float> (5.0f, 15.0f, 70.0f, 70.0f));
    // (54, 55) is the disc's centre in the knob's own coordinates, 24 + 30 across and 25 + 30
    // down.
    EXPECT_TRUE (knob.hitTest (54, 55));
    // Inside the bounds but outside the ring's square.
    EXPECT_FALSE (knob.hitTest (2, 2));
}

TEST (RotarySliderVeskarV1, EditorTakesTheKnobsColours)
{
    const juce::Colour parentText (0xff102030), parentHighlight (0xff203040), ownEditorText (0xff506070);

    juce::Component parent;
    parent.setColour (juce::Slider::textBoxTextColourId, parentText);
    parent.setColour (juce::Slider::textBoxHighlightColourId, parentHighlight);
    Knob knob (editorOptions());
    parent.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 108, 108);
    auto& box = *knob.getTextBox();

    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // The editor draws no focus outline.
    EXPECT_EQ (editor->findColour (juce::TextEditor::focusedOutlineColourId),
               juce::Colours::transparentBlack);
    // With no colours on the knob, the editor takes the parent's slider text box text and
    // highlight colours.
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), parentText);
    EXPECT_EQ (editor->findColour (juce::TextEditor::highlightColourId), parentHighlight);
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (0));
    box.hideEditor (true);

    // A colour set on the knob wins over the parent's for an editor opened afterwards.
    knob.setColour (juce::TextEditor::textColourId, ownEditorText);
    box.showEditor();
    ASSERT_NE (box.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (box.getCurrentTextEditor()->findColour (juce::TextEditor::textColourId), ownEditorText);
    box.hideEditor (true);
}

TEST (RotarySliderVeskarV1, OpenEditorHoldsTheTextAndClosingItAwayFromTheKnobFadesOut)
{
    struct Case
    {
        bool mouseStaysOver;
        // A colour change rebuilds the text box, and JUCE deletes the open editor with it unannounced
        // (the editor's tiles recolour every knob when the host bypasses).
        bool closedByRebuild;
    };

    // Closed normally with the mouse gone, closed normally with the mouse still over the text, and
    // closed by a rebuild with the mouse gone.
    for (const auto c : { Case { false, false }, Case { true, false }, Case { false, true } })
    {
        SCOPED_TRACE (testing::Message()
                      << "mouse stays " << c.mouseStaysOver << ", rebuild " << c.closedByRebuild);
        test_support::ScopedMouseOver mouse;
        test_support::ManualAnimationClock clock;
        Knob knob (editorOptions());
        knob.setBounds (0, 0, 108, 108);
        auto& box = *knob.getTextBox();
        auto& fade = knob.getHoverAnimator();
        const auto event = test_support::mouseEventOn (knob, { 54.0f, 54.0f }, { 54.0f, 54.0f }, false);

        mouse.moveTo (&knob);
        fade.mouseEnter (event);
        clock.update();
        // By 500 ms the fade-in has finished, so the text is fully visible.
        clock.advanceTo (500.0);
        ASSERT_EQ (box.getAlpha(), 1.0f);

        box.showEditor();
        // The mouse moves onto the text box, still inside the knob, or off; the fade sees an exit
        // either way.
        mouse.moveTo (c.mouseStaysOver ? &box : nullptr);
        fade.mouseExit (event);
        clock.advanceTo (5000.0);
        EXPECT_EQ (box.getAlpha(), 1.0f) << "the text stays while it is edited";

        if (c.closedByRebuild)
            knob.setColour (juce::Slider::thumbColourId, juce::Colours::grey);
        else
            box.hideEditor (false);

        // Time runs on past the close in two steps, so a fade-out started at the close has
        // finished by 7000 ms.
        clock.advanceTo (5001.0);
        clock.advanceTo (7000.0);
        // Fetched again, since a rebuild replaces the box.
        ASSERT_NE (knob.getTextBox(), nullptr);
        // With the mouse still over, the text stays; otherwise it has faded out fully.
        EXPECT_EQ (knob.getTextBox()->getAlpha(), c.mouseStaysOver ? 1.0f : 0.0f);
    }
}

TEST (RotarySliderVeskarV1, PaintsTheDiscAndTheArcWithItsHighlight)
{
    const juce::Colour disc (0xff3b3e3f), arc (0xff47a0ff), highlight (0xffffab5b);

    juce::Component parent;
    parent.setColour (juce::Slider::backgroundColourId, disc);
    // A thicker ring than the editor's, so that its middle has whole pixels to sample, and no shadow
    // around it.
    Knob knob ({ 0.0, juce::DropShadow (juce::Colours::transparentBlack, 24, { 0, 4 }), 4.0f, 6.0f });
    parent.addAndMakeVisible (knob);
    knob.setBounds (0, 0, 108, 108);
    knob.setRange (-10.0, 10.0);
    knob.setValue (8.0);
    knob.setColour (juce::Slider::thumbColourId, arc);
    knob.setColour (Knob::arcHighlightColourId, highlight);
    // The drawn arc ends at the value 8; the part from 4 up to 8 overlaps the range and takes the
    // highlight colour.
    knob.setHighlightRange (4.0, 20.0);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto image = test_support::paintToImage (knob, scale);
        test_support::saveSnapshot (image, "knob-highlight-x" + juce::String (scale));

        const auto onRing = [&] (double value)
        {
            // The ring's centre line: disc radius 30 plus gap 4 plus half the stroke 3.
            const auto angle = brelix::RotaryValueAngles (knob).getAngle (value);
            // Angles run clockwise from twelve o'clock, hence sine for x and minus cosine for y
            // around the centre (54, 54); the scale maps the point into image pixels.
            return juce::Point<float> (54.0f + 37.0f * std::sin (angle), 54.0f - 37.0f * std::cos (angle)) *
                   scale;
        };
        const auto at = [&] (juce::Point<float> p, juce::Colour expected) {
            return test_support::pixelNear (image, juce::roundToInt (p.x), juce::roundToInt (p.y), expected,
                                            8);
        };

        // The disc's middle shows the background colour inherited from the parent.
        EXPECT_TRUE (at (juce::Point<float> (54.0f, 54.0f) * scale, disc)) << scale;
        EXPECT_TRUE (at (onRing (2.0), arc)) << scale;
        EXPECT_TRUE (at (onRing (6.0), highlight)) << scale;
        // A point before the arc's start, on the far side of the origin, shows no ink.
        EXPECT_TRUE (at (onRing (-5.0), juce::Colours::transparentBlack)) << "before the origin: " << scale;
        // A point past the value 8 shows no ink.
        EXPECT_TRUE (at (onRing (9.5), juce::Colours::transparentBlack)) << "past the value: " << scale;
    }
}

TEST (RotarySliderVeskarV1, KnobTooSmallForItsShadowPaintsNothing)
{
    Knob knob (editorOptions());
    knob.setRange (0.0, 10.0);
    knob.setValue (5.0);
    // 30 pixels leave no room for a shadow of radius 24 on both sides, so the geometry has no
    // disc.
    knob.setBounds (0, 0, 30, 30);

    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (knob)));
    // The text box is laid out with no width.
    EXPECT_EQ (knob.getTextBox()->getWidth(), 0);
}
} // namespace
