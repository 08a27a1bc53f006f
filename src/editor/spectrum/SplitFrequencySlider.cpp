/*
 * The split-frequency handle of the spectral view: a one-pixel line down to a rounded grip at the
 * bottom, dragged sideways to set the split-frequency parameter through a ParameterAttachment,
 * plus a text box for typing a value. Every position comes from the owning view's width and its
 * frequency-axis mapping, so the handle lines up with the spectrum beneath it. A press opens a
 * gesture and the release closes it; drags in between set the value within that gesture, and Shift
 * or Alt snap it. A double-click outside the value box resets to the default, while one inside it
 * opens the editor. Hover, press and release call onStateChange when it is set.
 */
#include "editor/spectrum/SplitFrequencySlider.h"

#include "Processor.h"
#include "brelix-ui/animation/MouseOver.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "editor/ValueText.h"

#include <cmath>

namespace
{
constexpr float handleWidth = 9.0f;
constexpr float handleHeight = 20.0f;
constexpr float handleCornerRadius = 4.0f;
constexpr float valueFontHeight = 18.0f;
// The value box keeps this far from the handle and from the component's sides.
constexpr float valueBoxGap = 10.0f;
const juce::Colour hoveredHandleColour { 0xffacb1b6 };
} // namespace

SpectralView::SplitFrequencySlider::SplitFrequencySlider (SpectralView& owner)
    : view (owner), splitFrequency (owner.getEditor().getProcessor().getSplitFrequencyParameter()),
      attachment (splitFrequency,
                  [this] (float)
                  {
                      // The value box's side and place depend on where the handle stands, so it
                      // moves with every parameter change.
                      positionValueEditor();
                      repaint();
                  }),
      bypassValue (owner.getEditor().getProcessor().getBypassValue()),
      bypassCallback (bypassValue, [this] (const bool&) { repaint(); })
{
    valueEditor.setFont (juce::Font (valueFontHeight));
    valueEditor.setSelectAllWhenFocused (true);
    valueEditor.onReturnKey = [this] { commitValueEditor(); };
    valueEditor.onEscapeKey = [this] { valueEditor.setVisible (false); };
    // As the knobs' boxes: Tab or a click elsewhere keeps what was typed. Return and Escape hide the
    // box first, and the focus they take away from it arrives after that.
    valueEditor.onFocusLost = [this]
    {
        if (valueEditor.isVisible())
            commitValueEditor();
    };
    addChildComponent (valueEditor);
    setWantsKeyboardFocus (true);
}

SpectralView::SplitFrequencySlider::~SplitFrequencySlider() = default;

//==============================================================================
juce::Rectangle<float> SpectralView::SplitFrequencySlider::getHandleBounds() const
{
    // x is measured on the owning view's width, not this component's, so the handle sits where the
    // view's axis puts the frequency; the grip takes the bottom handleHeight rows.
    const auto x = xOfFrequency (splitFrequency.get(), static_cast<float> (view.getWidth()));
    return { x - handleWidth / 2.0f, static_cast<float> (getHeight()) - handleHeight, handleWidth,
             handleHeight };
}

juce::String SpectralView::SplitFrequencySlider::getFrequencyText() const
{
    return formatFrequency (splitFrequency.get(), 1) + "Hz";
}

void SpectralView::SplitFrequencySlider::positionValueEditor()
{
    const auto handleX = xOfFrequency (splitFrequency.get(), static_cast<float> (view.getWidth()));
    // The box goes on the roomier side: with width 600 and the handle at x 400, leftOfHandle is
    // true and the box lies left of the handle, a further valueBoxGap away, kept within an area
    // inset by valueBoxGap on both sides.
    const auto leftOfHandle = handleX > static_cast<float> (getWidth()) / 2.0f;
    const juce::Rectangle<float> area { valueBoxGap, 0.0f,
                                        std::max (0.0f, static_cast<float> (getWidth()) - 2.0f * valueBoxGap),
                                        static_cast<float> (getHeight()) };
    const auto box =
        placeLabel (getFrequencyText(), valueEditor.getFont(), area, getHandleBounds().getCentre(),
                    leftOfHandle ? juce::Justification::left | juce::Justification::verticallyCentred
                                 : juce::Justification::right | juce::Justification::verticallyCentred,
                    { leftOfHandle ? -valueBoxGap : valueBoxGap, 0.0f });
    valueEditor.setBounds (box.toNearestInt());
}

void SpectralView::SplitFrequencySlider::updateMouseCursor (const juce::MouseEvent& event)
{
    // Over the value box the cursor is the plain pointer; elsewhere it shows whether a drag is
    // under way.
    if (valueEditor.getBounds().contains (event.getPosition()))
        setMouseCursor (juce::MouseCursor::NormalCursor);
    else
        setMouseCursor (dragging ? juce::MouseCursor::DraggingHandCursor
                                 : juce::MouseCursor::LeftRightResizeCursor);
}

float SpectralView::SplitFrequencySlider::frequencyAtPosition (const juce::MouseEvent& event)
{
    // The first event of a drag anchors the Alt octave steps; mouseUp and any modifier change
    // clear the anchor.
    if (! dragStartX)
        dragStartX = event.x;

    const auto width = static_cast<float> (view.getWidth());
    const auto frequency = frequencyAtX (event.position.x, width);

    if (event.mods.isShiftDown())
    {
        // Round to two significant digits, but never finer than tens of hertz.
        const auto step = std::pow (10.0f, std::max (std::floor (std::log10 (frequency)) - 1.0f, 1.0f));
        return std::round (frequency / step) * step;
    }

    if (event.mods.isAltDown())
    {
        // Whole octaves from the anchor: anchored at 500 Hz with the pointer at 1300 Hz, log2 of
        // the ratio is about 1.38, which rounds to 1, giving 1000 Hz.
        const auto start = std::log2 (frequencyAtX (static_cast<float> (*dragStartX), width));
        return std::exp2 (std::round (std::log2 (frequency) - start) + start);
    }

    return frequency;
}

//==============================================================================
bool SpectralView::SplitFrequencySlider::hitTest (int x, int y)
{
    const auto handle = getHandleBounds();
    const auto lineLeft = juce::roundToInt (handle.getX());

    // The grip's whole column counts at any height, so the thin line above the grip can be grabbed
    // too.
    if (x >= lineLeft && x < lineLeft + juce::roundToInt (handle.getWidth()))
        return true;

    // The value box that hovering shows, together with the stretch between it and the line.
    const auto box = valueEditor.getBounds();
    const auto centre = handle.getCentreX();
    const auto fx = static_cast<float> (x);
    // The span runs from the line's centre to the far edge of the box, whichever side the box lies
    // on, but only over the box's rows.
    return fx >= std::min (centre, static_cast<float> (box.getX())) &&
           fx < std::max (centre, static_cast<float> (box.getRight())) && y >= box.getY() &&
           y < box.getBottom();
}

void SpectralView::SplitFrequencySlider::paint (juce::Graphics& g)
{
    // A disabled handle draws nothing, though hitTest still reports its area.
    if (! isEnabled())
        return;

    const auto colour =
        static_cast<bool> (bypassValue.getValue()) ? Palette::shadowGrey : Palette::controlActive;
    const auto handle = getHandleBounds();
    const auto hovered = brelix::isMouseOverComponent (*this);

    juce::Path shape;
    // The line runs from the top down to the grip's top edge.
    shape.addRectangle (handle.getCentreX() - 0.5f, 0.0f, 1.0f, handle.getY());
    shape.addRoundedRectangle (handle, handleCornerRadius);
    g.setColour (hovered ? hoveredHandleColour : colour);
    g.fillPath (shape);

    // The preview sits where the editor would open, so the two never show at once.
    if ((hovered || dragging) && ! valueEditor.isVisible())
    {
        // Where the value editor would open, a dark box with the value.
        const auto box = valueEditor.getBounds().toFloat();
        // Same hue, saturation and alpha as the handle colour, at brightness 0.2.
        g.setColour (
            juce::Colour::fromHSV (colour.getHue(), colour.getSaturation(), 0.2f, colour.getFloatAlpha()));
        g.fillRoundedRectangle (box, 2.0f);
        g.setColour (colour);
        g.setFont (valueEditor.getFont());
        g.drawText (getFrequencyText(), box, juce::Justification::centred, true);
    }
}

void SpectralView::SplitFrequencySlider::resized()
{
    positionValueEditor();
}

//==============================================================================
void SpectralView::SplitFrequencySlider::mouseMove (const juce::MouseEvent& event)
{
    updateMouseCursor (event);
}

void SpectralView::SplitFrequencySlider::mouseEnter (const juce::MouseEvent& event)
{
    updateMouseCursor (event);
    if (onStateChange)
        onStateChange();
    repaint();
}

void SpectralView::SplitFrequencySlider::mouseExit (const juce::MouseEvent&)
{
    if (onStateChange)
        onStateChange();
    repaint();
}

void SpectralView::SplitFrequencySlider::mouseDown (const juce::MouseEvent& event)
{
    // Every press opens a gesture, double-clicks included; mouseUp ends it.
    attachment.beginGesture();
    dragging = true;
    updateMouseCursor (event);

    if (event.getNumberOfClicks() > 1)
    {
        if (! valueEditor.getBounds().contains (event.getPosition()))
        {
            // The default is stored normalised, so it is converted back to hertz before it is set.
            attachment.setValueAsPartOfGesture (splitFrequency.convertFrom0to1 (
                static_cast<juce::AudioProcessorParameter&> (splitFrequency).getDefaultValue()));
        }
        else
        {
            // The box starts with the current value in whole hertz, selected on focus so typing
            // replaces it.
            valueEditor.setText (juce::String (juce::roundToInt (splitFrequency.get())),
                                 juce::dontSendNotification);
            valueEditor.setVisible (true);
            valueEditor.toFront (true);
            valueEditor.grabKeyboardFocus();
        }
    }

    if (onStateChange)
        onStateChange();
}

void SpectralView::SplitFrequencySlider::mouseDrag (const juce::MouseEvent& event)
{
    // The second click of a double-click resets or opens the editor; it does not drag.
    if (event.getNumberOfClicks() < 2)
        attachment.setValueAsPartOfGesture (frequencyAtPosition (event));
}

void SpectralView::SplitFrequencySlider::mouseUp (const juce::MouseEvent& event)
{
    dragStartX.reset();
    dragging = false;
    attachment.endGesture();
    updateMouseCursor (event);
    if (onStateChange)
        onStateChange();
}

void SpectralView::SplitFrequencySlider::modifierKeysChanged (const juce::ModifierKeys&)
{
    // Pressing or releasing Alt mid-drag anchors the octave steps afresh.
    dragStartX.reset();
}

void SpectralView::SplitFrequencySlider::commitValueEditor()
{
    // Text that is no number closes the box like Escape: no gesture, no change.
    if (const auto hz = ValueText::read (valueEditor.getText(), { splitFrequency.getLabel(), true }))
    {
        const auto& range = splitFrequency.range;
        // A number outside the parameter's range is clamped to its nearer end rather than
        // rejected.
        const auto value = static_cast<float> (juce::jlimit<double> (range.start, range.end, *hz));

        // A press on the handle takes the focus from the box: its gesture is open already.
        if (dragging)
            attachment.setValueAsPartOfGesture (value);
        else
            attachment.setValueAsCompleteGesture (value);
    }

    valueEditor.setVisible (false);
}
