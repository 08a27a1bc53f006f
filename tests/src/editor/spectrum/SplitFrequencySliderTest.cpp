/*
 * Tests the split-frequency handle in the spectral view: dragging along the log axis, Shift and
 * Alt snapping, one change gesture per edit, the double-click split between reset and opening the
 * value editor, the parsing of typed values, the round trip of the texts it shows, the placement
 * of the value box and the handle colours. The ViewFixture supplies processor, view and width.
 * Mouse events go straight to the slider, and key presses go to its value editor followed by a
 * message dispatch, because the editor forwards keys and focus changes through the message loop.
 */
#include "editor/spectrum/SplitFrequencySlider.h"

#include "editor/Palette.h"
#include "src/editor/spectrum/SpectralTesting.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"
#include "support/Typing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using spectral_test::setParameter;
using test_support::mouseEventOn;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
const juce::ModifierKeys alt (juce::ModifierKeys::altModifier);

/** Records the change gestures of one parameter as "begin" and "end". */
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    // Listens from construction to destruction, so a recorder must not outlive the parameter it
    // watches.
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p)
    {
        parameter.addListener (this);
    }
    ~GestureRecorder() override { parameter.removeListener (this); }

    std::vector<std::string> gestures;

private:
    // Value changes are ignored; only the start and end of gestures are recorded.
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override
    {
        gestures.push_back (starting ? "begin" : "end");
    }

    juce::AudioProcessorParameter& parameter;
};

class SplitFrequencySliderTest : public spectral_test::ViewFixture
{
protected:
    // Reads the split in hertz straight from the processor's parameter.
    float split() { return processor.getSplitFrequencyParameter().get(); }
    void setSplit (float hz) { setParameter (processor, "splitFreq", hz); }

    // Maps a frequency to the view's x axis; y defaults to 100, a height along the line clear of
    // its top.
    juce::Point<float> at (float hz, float y = 100.0f) const
    {
        return { SpectralView::xOfFrequency (hz, width), y };
    }

    /** A press, drags through the positions and a release, all with the same modifiers. */
    void drag (std::initializer_list<juce::Point<float>> positions, juce::ModifierKeys mods = {})
    {
        // The first position serves as both the press point and the drag origin of every event
        // that follows.
        const auto first = *positions.begin();
        const auto pressed = mods.withFlags (juce::ModifierKeys::leftButtonModifier);
        slider.mouseDown (mouseEventOn (slider, first, first, false, pressed));
        // The press position is dragged through as well, so the first drag covers zero distance.
        for (const auto p : positions)
            slider.mouseDrag (mouseEventOn (slider, p, first, true, pressed));
        slider.mouseUp (mouseEventOn (slider, *std::prev (positions.end()), first, true, pressed));
    }

    // A plain click followed by a press and release with click count 2, the order in which JUCE
    // delivers a double-click.
    void doubleClick (juce::Point<float> position)
    {
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        slider.mouseDown (mouseEventOn (slider, position, position));
        slider.mouseUp (mouseEventOn (slider, position, position));
        slider.mouseDown (mouseEventOn (slider, position, position, false, left, 2));
        slider.mouseUp (mouseEventOn (slider, position, position, false, left, 2));
    }

    /** The editor hands keys and focus changes on through the message loop. */
    void press (int keyCode)
    {
        valueEditor().keyPressed (juce::KeyPress (keyCode));
        test_support::dispatchPendingMessages();
    }

    // Double-clicks the centre of the value editor's bounds, which is where the value box sits.
    void openValueEditor() { doubleClick (valueEditor().getBounds().getCentre().toFloat()); }
    juce::TextEditor& valueEditor() { return slider.getValueEditor(); }

    // A member initialiser runs after the base constructor, so view already exists when this
    // reference is bound.
    SpectralView::SplitFrequencySlider& slider = view->getSplitFrequencySlider();
};

// Each case starts at 640 Hz and drags the handle to x; positions past either end of the axis
// clamp to 20 Hz or 20 kHz, and the tolerance is 0.1 % of the expected value.
TEST_F (SplitFrequencySliderTest, DragFollowsTheAxisAndStopsAtTheRangeEnds)
{
    struct Case
    {
        float x;
        float expected;
    };
    const Case cases[] = {
        { SpectralView::xOfFrequency (3000.0f, width), 3000.0f },
        { 5.0f, 20.0f },            // the left margin lies below 20 Hz
        { width - 3.0f, 20000.0f }, // the right one above 20 kHz
    };

    for (const auto& c : cases)
    {
        setSplit (640.0f);
        // The drag ends at y 50, away from the press height, so only the horizontal position may
        // decide the value.
        drag ({ at (640.0f), { c.x, 50.0f } });
        EXPECT_NEAR (split(), c.expected, c.expected * 1e-3f) << c.x;
    }
}

// Two significant digits: 1234 becomes 1200, 87 becomes 90, and 15000 is already on the grid.
TEST_F (SplitFrequencySliderTest, ShiftSnapsToTwoSignificantDigits)
{
    const std::pair<float, float> cases[] = { { 1234.0f, 1200.0f },
                                              { 87.0f, 90.0f },
                                              { 15000.0f, 15000.0f } };

    for (const auto& [target, expected] : cases)
    {
        setSplit (640.0f);
        drag ({ at (640.0f), at (target) }, shift);
        EXPECT_NEAR (split(), expected, 0.01f) << target;
    }
}

// From 500 Hz, 270 Hz snaps one octave down to 250, 1100 snaps one up to 1000 and 1800 snaps two
// up to 2000. The press is held across all the cases, so every snap counts from the same start.
TEST_F (SplitFrequencySliderTest, AltSnapsToWholeOctavesFromWhereTheDragStarted)
{
    setSplit (500.0f);
    const auto start = at (500.0f);
    const auto pressed = alt.withFlags (juce::ModifierKeys::leftButtonModifier);
    slider.mouseDown (mouseEventOn (slider, start, start, false, pressed));
    // A zero-distance drag first, so the drag is under way before the targets are visited.
    slider.mouseDrag (mouseEventOn (slider, start, start, true, pressed));

    const std::pair<float, float> cases[] = { { 270.0f, 250.0f },
                                              { 1100.0f, 1000.0f },
                                              { 1800.0f, 2000.0f } };
    for (const auto& [target, expected] : cases)
    {
        slider.mouseDrag (mouseEventOn (slider, at (target), start, true, pressed));
        // The drag began at a whole pixel, a little off 500 Hz.
        EXPECT_NEAR (split(), expected, expected * 0.005f) << target;
    }
    // Releases the held press so the slider ends its gesture.
    slider.mouseUp (mouseEventOn (slider, at (1800.0f), start, true, pressed));
}

TEST_F (SplitFrequencySliderTest, OneGesturePerDragAndPerTypedValue)
{
    GestureRecorder recorder (processor.getSplitFrequencyParameter());
    const std::vector<std::string> oneGesture { "begin", "end" };

    // Four drag steps must still produce a single begin and end.
    drag ({ at (640.0f), at (700.0f), at (900.0f), at (1100.0f) });
    EXPECT_EQ (recorder.gestures, oneGesture);

    setSplit (640.0f);
    openValueEditor();
    // Cleared after the box opens, so only the commit on Return is recorded.
    recorder.gestures.clear();
    valueEditor().setText ("1234");
    press (juce::KeyPress::returnKey);
    EXPECT_EQ (recorder.gestures, oneGesture);

    // A press on the handle takes the focus from the box: the typed value joins the press's gesture.
    setSplit (640.0f);
    openValueEditor();
    recorder.gestures.clear();
    valueEditor().setText ("1234");
    // The press at y 30 hits the handle line, above the box.
    slider.mouseDown (mouseEventOn (slider, at (640.0f, 30.0f), at (640.0f, 30.0f)));
    // Called by hand, since no real focus change happens without a window; the commit must fold
    // into the press's open gesture.
    valueEditor().focusLost (juce::Component::focusChangedByMouseClick);
    test_support::dispatchPendingMessages();
    slider.mouseUp (mouseEventOn (slider, at (640.0f, 30.0f), at (640.0f, 30.0f)));
    EXPECT_EQ (recorder.gestures, oneGesture);
    EXPECT_NEAR (split(), 1234.0f, 0.01f);
}

// Reset to the 640 Hz default happens only on the line; a double-click on the box opens the editor
// without changing the value.
TEST_F (SplitFrequencySliderTest, DoubleClickResetsOnTheLineAndOpensTheEditorOnTheValueBox)
{
    setSplit (3000.0f);
    doubleClick (at (3000.0f, 30.0f));
    EXPECT_NEAR (split(), 640.0f, 0.01f);
    EXPECT_FALSE (valueEditor().isVisible());

    setSplit (640.4f);
    openValueEditor();
    EXPECT_NEAR (split(), 640.4f, 0.01f) << "opening the editor changes nothing";
    EXPECT_TRUE (valueEditor().isVisible());
    // The editor opens with whole hertz, so 640.4 is shown as 640.
    EXPECT_EQ (valueEditor().getText(), "640");
}

TEST_F (SplitFrequencySliderTest, TypedValues)
{
    using test_support::Leaving;
    struct Case
    {
        const char* text; // UTF-8
        float expected;
    };
    // The forms the handle shows read back; numbers beyond the range stop at its ends; U+2212, the
    // minus sign, is a minus.
    const Case cases[] = { { "1234", 1234.0f },   { "2k", 2000.0f },
                           { "1.5k", 1500.0f },   { "2 kHz", 2000.0f },
                           { "1.2kHz", 1200.0f }, { "640 Hz", 640.0f },
                           { "-5", 20.0f },       { "1e9", 20000.0f },
                           { "\u22125", 20.0f },  { "15000e\u22121", 1500.0f } };

    // Return, Tab and a click elsewhere alike.
    for (const auto leaving : { Leaving::byReturn, Leaving::byFocusLoss })
    {
        // Labels any failure with the way the box was left.
        SCOPED_TRACE (leaving == Leaving::byReturn ? "Return" : "focus lost");

        for (const auto& c : cases)
        {
            // fromUTF8 turns U+2212 into a single character, so for example "15000e−1" reads as
            // 15000 × 10^-1 = 1500 Hz.
            const auto text = juce::String::fromUTF8 (c.text);
            setSplit (3000.0f);
            openValueEditor();
            test_support::typeAndLeave (valueEditor(), text, leaving);
            EXPECT_NEAR (split(), c.expected, 0.01f) << text;
            EXPECT_FALSE (valueEditor().isVisible()) << text;
        }

        // Text that is no number closes the box as Escape does: no gesture, no change.
        for (const auto* text : { "abc", "", "nan", "inf", "0x1F4", "12abc", "2 st" })
        {
            // Each of these, including nan, inf, a hex literal, trailing letters and an unknown
            // unit, must leave 3000 Hz untouched.
            setSplit (3000.0f);
            openValueEditor();
            // Made after the box opens, so any gesture caused by opening it is not counted.
            GestureRecorder recorder (processor.getSplitFrequencyParameter());
            test_support::typeAndLeave (valueEditor(), text, leaving);
            EXPECT_NEAR (split(), 3000.0f, 0.01f) << text;
            EXPECT_TRUE (recorder.gestures.empty()) << text;
            EXPECT_FALSE (valueEditor().isVisible()) << text;
        }
    }

    // Escape, and the focus loss that hiding the box brings after it, keep the value.
    setSplit (640.0f);
    openValueEditor();
    valueEditor().setText ("5000");
    press (juce::KeyPress::escapeKey);
    // Hiding the box on Escape is followed by a focus loss; that loss must not commit the typed
    // 5000.
    valueEditor().focusLost (juce::Component::focusChangedDirectly);
    test_support::dispatchPendingMessages();
    EXPECT_NEAR (split(), 640.0f, 0.01f);
    EXPECT_FALSE (valueEditor().isVisible());
}

TEST_F (SplitFrequencySliderTest, TheTextsTheHandleShowsReadBackToTheirValue)
{
    constexpr int steps = 61;

    for (int i = 0; i <= steps; ++i)
    {
        // Log-spaced from 20 Hz up to 20 kHz: i = 0 gives 20 Hz and i = 61 gives 20 · 1000 = 20000
        // Hz.
        const auto hz = 20.0f * std::pow (1000.0f, static_cast<float> (i) / steps);

        // The hover box shows whole hertz below 1 kHz and tenths of kilohertz above; the editor opens
        // with whole hertz.
        setSplit (hz);
        // The text of the hover box, as the handle shows it.
        const auto shown = slider.getFrequencyText();
        openValueEditor();
        test_support::typeAndPressReturn (valueEditor(), shown);
        // Rounding to tenths of a kilohertz can be off by up to 50 Hz, so above 1 kHz the
        // tolerance widens from 0.5 to 50.
        EXPECT_NEAR (split(), hz, hz < 999.5f ? 0.5f : 50.0f) << shown;

        setSplit (hz);
        openValueEditor();
        const auto opened = valueEditor().getText();
        test_support::typeAndPressReturn (valueEditor(), opened);
        // The editor's whole-hertz text reads back within half a hertz.
        EXPECT_NEAR (split(), hz, 0.5f) << opened;
    }
}

TEST_F (SplitFrequencySliderTest, ValueBoxOpensOnTheSideWithMoreRoom)
{
    for (const auto hz : { 20.0f, 200.0f, 5000.0f, 20000.0f })
    {
        setSplit (hz);
        const auto box = valueEditor().getBounds();
        const auto handle = slider.getHandleBounds();
        // Decides the side on which the box is expected: away from the half of the view that holds
        // the handle.
        const auto rightHalf = handle.getCentreX() > width / 2.0f;

        // The box keeps a 10 px gap from the handle centre, with 1 px slack, on whichever side it
        // opens, and stays at least 10 px inside both view edges.
        if (rightHalf)
            EXPECT_LE (box.getRight(), handle.getCentreX() - 10.0f + 1.0f) << hz;
        else
            EXPECT_GE (box.getX(), handle.getCentreX() + 10.0f - 1.0f) << hz;
        EXPECT_GE (box.getX(), 10) << hz;
        EXPECT_LE (box.getRight(), width - 10) << hz;
        EXPECT_NEAR (box.getCentreY(), handle.getCentreY(), 1.0f) << hz;

        // The box and the line take the mouse; the rest of the view keeps it.
        EXPECT_TRUE (slider.hitTest (juce::roundToInt (handle.getCentreX()), 5)) << hz;
        EXPECT_TRUE (slider.hitTest (box.getCentreX(), box.getCentreY())) << hz;
        // 20 px above the box and off the line, so the click must fall through to the view.
        EXPECT_FALSE (slider.hitTest (box.getCentreX(), box.getY() - 20)) << hz;
    }
}

TEST_F (SplitFrequencySliderTest, HandleColours)
{
    // Controls which component reports the mouse over it, so hover can be switched on and off per
    // case.
    test_support::ScopedMouseOver mouse;
    setSplit (1000.0f);
    const auto handle = slider.getHandleBounds().getCentre().toInt();
    // A point on the line at y 50, away from the handle itself.
    const auto line = juce::Point<int> { handle.x, 50 };

    struct Case
    {
        const char* state;
        bool bypassed, hovered;
        juce::Colour expected;
    };
    const Case cases[] = {
        { "active", false, false, Palette::controlActive },
        { "bypassed", true, false, Palette::shadowGrey },
        { "hovered", false, true, juce::Colour (0xffacb1b6) },
    };

    for (const auto& c : cases)
    {
        setParameter (processor, "bypass", c.bypassed ? 1.0f : 0.0f);
        test_support::dispatchPendingMessages();
        // nullptr leaves the mouse over no component, which turns hover off.
        mouse.moveTo (c.hovered ? &slider : nullptr);
        const auto image = paintToImage (slider);
        test_support::saveSnapshot (image, juce::String ("handle-") + c.state);
        EXPECT_TRUE (pixelNear (image, handle.x, handle.y, c.expected)) << c.state;
        // The 1-pixel line straddles two pixel columns: its colour shows at reduced alpha.
        EXPECT_GT (image.getPixelAt (line.x, line.y).getAlpha(), 0) << c.state;

        // Hovering shows the value in a dark box where the editor would open.
        const auto box = valueEditor().getBounds();
        // A pixel just inside the box's left edge is drawn exactly when the handle is hovered.
        EXPECT_EQ (image.getPixelAt (box.getX() + 1, box.getCentreY()).getAlpha() > 0, c.hovered) << c.state;
    }
}
} // namespace
