#include "brelix-ui/widgets/RotarySliderVeskarV1.h"

#include "brelix-ui/widgets/LabelFunctions.h"

#include <cmath>

namespace brelix
{
namespace
{
// Not one of JUCE's text editor colour ids; passed on to the value editor for looks that read it.
constexpr int editorColourId0x1000204 = 0x1000204;

// The value tick reaches this many pixels beyond the ring's centre line.
constexpr float valueTickLength = 4.0f;

float toLabelAlpha (float easedValue)
{
    // Component alpha is kept in whole steps of 1/255; rounding here gives the same step as JUCE.
    return (float)juce::jlimit (0, 255, juce::roundToInt (easedValue * 255.0f)) / 255.0f;
}

void paintArcSegment (juce::Graphics& g, juce::Rectangle<float> ring, const RotaryValueAngles& angles,
                      const ValueArcSegment& segment, juce::Colour colour, float thickness)
{
    const auto centre = ring.getCentre();
    const auto radius = ring.getWidth() / 2.0f;
    const auto endAngle = angles.getAngle (segment.to);

    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, angles.getAngle (segment.from), endAngle,
                       true);

    if (segment.last)
    {
        const auto tickRadius = radius + valueTickLength;
        arc.lineTo (centre.x + std::sin (endAngle) * tickRadius, centre.y - std::cos (endAngle) * tickRadius);
    }

    const auto caps =
        segment.first || segment.last ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt;
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, caps));
}
} // namespace

//==============================================================================
RotarySliderVeskarV1::RotarySliderVeskarV1 (const Options& o)
    : juce::Slider (RotaryHorizontalVerticalDrag, TextBoxAbove), options (o),
      lookAndFeel (getSharedLookAndFeel()),
      hoverAnimator (
          *this, [this] (float value) { setTextBoxAlpha (value); }, EaseAnimator::Settings())
{
    setLookAndFeel (lookAndFeel.get());
}

RotarySliderVeskarV1::~RotarySliderVeskarV1()
{
    // The shared look-and-feel may go with this knob; no component may still refer to it then.
    setLookAndFeel (nullptr);
}

std::shared_ptr<RotarySliderVeskarV1::LookAndFeel> RotarySliderVeskarV1::getSharedLookAndFeel()
{
    static juce::SpinLock lock;
    static std::weak_ptr<LookAndFeel> shared;

    const juce::SpinLock::ScopedLockType scopedLock (lock);

    if (auto existing = shared.lock())
        return existing;

    auto made = std::make_shared<LookAndFeel>();
    shared = made;
    return made;
}

juce::Rectangle<float> RotarySliderVeskarV1::getKnobBounds() const
{
    return RotaryKnobGeometry (options, getWidth(), getHeight()).ring + getPosition().toFloat();
}

void RotarySliderVeskarV1::expandBoundsForKnob()
{
    setBounds (expandedBoundsForKnob (options, getBounds()));
}

void RotarySliderVeskarV1::setValueFont (const juce::Font& font)
{
    valueFont = font;
    lookAndFeelChanged();
}

void RotarySliderVeskarV1::setHighlightRange (double low, double high)
{
    highlightLow = low;
    highlightHigh = high;
    valueChanged();
    repaint();
}

void RotarySliderVeskarV1::addHoverSource (juce::Component& source)
{
    hoverAnimator.addWatchedComponent (source);
}

void RotarySliderVeskarV1::removeHoverSource (juce::Component& source)
{
    hoverAnimator.removeWatchedComponent (source);
}

void RotarySliderVeskarV1::parentHierarchyChanged()
{
    // The text box takes its colours from the parent unless the knob has its own.
    lookAndFeelChanged();
    updateText();
}

void RotarySliderVeskarV1::lookAndFeelChanged()
{
    // JUCE rebuilds the text box here (new fonts, colours, look-and-feel) and deletes an open value
    // editor with the old box without telling it: the text would stay pinned up for good.
    if (textBox != nullptr && textBox->isBeingEdited())
        hoverAnimator.setIgnoreMouseExit (false);

    juce::Slider::lookAndFeelChanged();
}

bool RotarySliderVeskarV1::hitTest (int x, int y)
{
    return RotaryKnobGeometry (options, getWidth(), getHeight()).contains (x, y);
}

void RotarySliderVeskarV1::paint (juce::Graphics& g)
{
    const RotaryKnobGeometry geometry (options, getWidth(), getHeight());

    if (geometry.hasDisc())
        paintDisc (g, geometry.getDisc());

    // A ring of size 0 has no arc to end the value tick at.
    if (! geometry.ring.isEmpty())
        paintValueArc (g, geometry.ring);
}

void RotarySliderVeskarV1::valueChanged()
{
    if (textBox != nullptr)
        textBox->setColour (juce::Label::textColourId, getValueTextColour());
}

const juce::Component& RotarySliderVeskarV1::getOwnElseParentColourSource (int colourId) const
{
    auto* parent = getParentComponent();
    if (isColourSpecified (colourId) || parent == nullptr)
        return *this;

    return *parent;
}

juce::Colour RotarySliderVeskarV1::findOwnElseParentColour (int colourId) const
{
    return getOwnElseParentColourSource (colourId).findColour (colourId);
}

juce::Colour RotarySliderVeskarV1::getValueTextColour() const
{
    const auto value = getValue();

    if (highlightLow <= value && value < highlightHigh && isColourSpecified (valueTextHighlightColourId))
        return findColour (valueTextHighlightColourId);

    return findOwnElseParentColour (textBoxTextColourId);
}

void RotarySliderVeskarV1::setTextBoxAlpha (float easedValue)
{
    // setAlpha does nothing (no repaint) when the alpha stays the same.
    if (textBox != nullptr)
        textBox->setAlpha (toLabelAlpha (easedValue));
}

void RotarySliderVeskarV1::paintDisc (juce::Graphics& g, juce::Rectangle<float> disc)
{
    juce::Path discPath;
    discPath.addEllipse (disc);
    discShadow.drawForPath (g, discPath);

    g.setColour (findOwnElseParentColour (backgroundColourId));
    g.fillPath (discPath);

    // A faint light from above on the rim, then a dark edge all round.
    const juce::PathStrokeType outline (1.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::transparentBlack, disc.getBottom(),
                                                       juce::Colours::white.withAlpha ((juce::uint8)0x1a),
                                                       disc.getY()));
    g.strokePath (discPath, outline);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x26));
    g.strokePath (discPath, outline);
}

void RotarySliderVeskarV1::paintValueArc (juce::Graphics& g, juce::Rectangle<float> ring)
{
    const RotaryValueAngles angles (*this);
    const auto arcColour = findColour (thumbColourId);
    const auto highlightColour = isColourSpecified (arcHighlightColourId) ? findColour (arcHighlightColourId)
                                                                          : arcColour.contrasting (1.0f);

    for (const auto& segment :
         segmentValueArc (options.arcOrigin.value_or (getMinimum()), getValue(), highlightLow, highlightHigh))
        paintArcSegment (g, ring, angles, segment, segment.highlighted ? highlightColour : arcColour,
                         options.ringThickness);
}

//==============================================================================
juce::Label* RotarySliderVeskarV1::LookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* knob = dynamic_cast<RotarySliderVeskarV1*> (&slider);

    if (knob == nullptr)
        return LookAndFeel_V4::createSliderTextBox (slider);

    auto* box = new TextBox (*knob);
    setupLabel (*box, knob->valueFont, knob->getValueTextColour());
    box->setJustificationType (juce::Justification::centred);
    // A rebuilt box shows the fade where it stands.
    box->setAlpha (toLabelAlpha (knob->hoverAnimator.getEasedValue()));
    box->setEditable (false, true, false);

    // The text stays visible while it is being edited, whatever the mouse does.
    box->onEditorShow = [knob] { knob->hoverAnimator.setIgnoreMouseExit (true); };
    box->onEditorHide = [knob] { knob->hoverAnimator.setIgnoreMouseExit (false); };

    knob->textBox = box;
    return box;
}

juce::Slider::SliderLayout RotarySliderVeskarV1::LookAndFeel::getSliderLayout (juce::Slider& slider)
{
    auto* knob = dynamic_cast<RotarySliderVeskarV1*> (&slider);

    if (knob == nullptr)
        return LookAndFeel_V4::getSliderLayout (slider);

    const RotaryKnobGeometry geometry (knob->options, slider.getWidth(), slider.getHeight());
    return { slider.getLocalBounds(), geometry.getTextBoxBounds (knob->valueFont.getHeight()) };
}

//==============================================================================
RotarySliderVeskarV1::TextBox::TextBox (RotarySliderVeskarV1& k) : juce::Label ({}, {}), knob (k) {}

// The box covers the middle of the knob: presses and drags on it go to the knob.
void RotarySliderVeskarV1::TextBox::mouseDown (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (e.getEventRelativeTo (parent));
}

void RotarySliderVeskarV1::TextBox::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e.getEventRelativeTo (parent));
}

void RotarySliderVeskarV1::TextBox::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

juce::TextEditor* RotarySliderVeskarV1::TextBox::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor->setColour (juce::TextEditor::textColourId,
                       knob.isColourSpecified (juce::TextEditor::textColourId)
                           ? knob.findColour (juce::TextEditor::textColourId)
                           : knob.findOwnElseParentColour (textBoxTextColourId));
    editor->setColour (juce::TextEditor::highlightColourId,
                       knob.findOwnElseParentColour (textBoxHighlightColourId));

    // JUCE's looks have no such colour: pass it on only when someone set it, not JUCE's "not found" black.
    const auto& source = knob.getOwnElseParentColourSource (editorColourId0x1000204);
    if (source.isColourSpecified (editorColourId0x1000204) ||
        source.getLookAndFeel().isColourSpecified (editorColourId0x1000204))
        editor->setColour (editorColourId0x1000204, source.findColour (editorColourId0x1000204));

    editor->setJustification (juce::Justification::centred);
    editor->setBorder (juce::BorderSize<int> (0));
    editor->setIndents (2, -1);
    return editor;
}
} // namespace brelix
