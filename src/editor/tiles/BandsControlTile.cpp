/*
 * Builds and lays out the band controls: two shift knobs attached to the processor's low and high
 * shift parameters, a power button per band bound to that band's on value, two solo buttons that
 * share one solo choice, and a link button bound to the link-enabled value. Four value callbacks
 * recolour the tile when the link, either band's power or the solo choice changes, and the link
 * callback also rewires how the knobs share hover. The link member is built from both shift
 * parameters, the link value and the preset index value. paint draws an outline joining the knob
 * rings while linked or while the link button is hovered.
 */
#include "editor/tiles/BandsControlTile.h"

#include "Processor.h"
#include "values/RangedAudioParameterValueAdapter.h"
#include "values/ValueAdapter.h"
#include "brelix-ui/widgets/LabelFunctions.h"
#include "brelix-ui/animation/MouseOver.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/TextStyles.h"
#include "editor/tiles/TileKnobs.h"

#include <BinaryData.h>

namespace
{
constexpr float powerIconSize = 14.0f;
constexpr float soloIconSize = 13.0f;

juce::String shiftToText (double semitones)
{
    return (semitones >= 0.0 ? "+" : "-") + juce::String (std::abs (semitones), 1);
}

// The toggle state refers to bandOn, so a click writes the band's on value and any other change of
// that value moves the button.
void setUpPowerButton (brelix::IconButton& button, juce::Value bandOn)
{
    brelix::IconButton::Icons icons { brelix::Icon (makePowerIconPath ({ powerIconSize, powerIconSize })) };
    icons.placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;
    icons.colouringModeOff = brelix::IconButton::stroke;
    button.setIcons (std::move (icons));
    button.setClickingTogglesState (true);
    button.getToggleStateValue().referTo (bandOn);
}

// Only the initial text colour is set here; updateColours later overwrites it according to the
// band's power.
void setUpBandLabel (juce::Label& label, const juce::String& text)
{
    brelix::setupLabel (label, TextStyles::get()[0], Palette::iconGrey);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
}
} // namespace

// Member order matters: the knobs are declared before their attachments, so each attachment gets a
// fully built slider, and neither attachment has an undo manager.
BandsControlTile::BandsControlTile (Processor& processorToUse)
    : ControlTileBase (ControlTileBase::inner), processor (processorToUse),
      lowKnob (TileKnobs::makeOptions (0.0)), highKnob (TileKnobs::makeOptions (0.0)),
      lowKnobAttachment (processorToUse.getLowBandShiftParameter(), lowKnob, nullptr),
      highKnobAttachment (processorToUse.getHighBandShiftParameter(), highKnob, nullptr),
      linkCallback (processorToUse.getBandLinkEnabledValue(),
                    [this] (const bool&)
                    {
                        updateColours();
                        updateLinkState();
                    }),
      highBandCallback (processorToUse.getHighBandOnValue(), [this] (const bool&) { updateColours(); }),
      lowBandCallback (processorToUse.getLowBandOnValue(), [this] (const bool&) { updateColours(); }),
      soloCallback (processorToUse.getSoloBandValue(), [this] (const bool&) { updateColours(); }),
      link (processorToUse.getLowBandShiftParameter(), processorToUse.getHighBandShiftParameter(),
            processorToUse.getBandLinkEnabledValue(), processorToUse.getPresetIndexValue())
{
    // Both power buttons are bound before updateColours runs further down, because it reads their
    // toggle states.
    setUpPowerButton (lowPowerButton, processor.getLowBandOnValue());
    addAndMakeVisible (lowPowerButton);
    setUpPowerButton (highPowerButton, processor.getHighBandOnValue());
    addAndMakeVisible (highPowerButton);

    configureSoloButton (lowSoloButton, soloLowBand);
    configureSoloButton (highSoloButton, soloHighBand);

    // Each knob forwards its mouse events, its children's included, to the tile; this is how
    // mouseDoubleClick sees a double-click on a knob.
    for (auto [knob, parameter] : { std::pair { &lowKnob, &processor.getLowBandShiftParameter() },
                                    std::pair { &highKnob, &processor.getHighBandShiftParameter() } })
    {
        knob->addMouseListener (this, true);
        // The value text uses the parameter's own label and shiftToText.
        TileKnobs::setUpText (*knob, parameter->getLabel(), shiftToText);
        addAndMakeVisible (*knob);
    }

    setUpBandLabel (lowLabel, "Low Shift");
    addAndMakeVisible (lowLabel);
    setUpBandLabel (highLabel, "High Shift");
    addAndMakeVisible (highLabel);

    brelix::IconButton::Icons linkIcons { brelix::Icon (BinaryData::link_svg) };
    linkIcons.placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;
    linkIcons.colouringModeOff = brelix::IconButton::fillAndStroke;
    linkButton.setIcons (std::move (linkIcons));
    linkButton.setClickingTogglesState (true);
    linkButton.getToggleStateValue().referTo (processor.getBandLinkEnabledValue());
    // Run once here, and updateColours below, so the first state shows before any value change
    // arrives.
    updateLinkState();
    addAndMakeVisible (linkButton);
    updateColours();

    const auto bandTooltip = juce::translate ("tooltipBandPowerAndSolo");
    for (auto* button : { &lowPowerButton, &lowSoloButton, &highSoloButton, &highPowerButton })
        button->setTooltip (bandTooltip);

    lowKnob.setTooltip (juce::translate ("tooltipBandShift"));
    highKnob.setTooltip (juce::translate ("tooltipBandShift"));
    linkButton.setTooltip (juce::translate ("tooltipBandLink"));

    // Children are not included: the tile only needs enter and exit on the button itself to show
    // or hide the hover outline.
    linkButton.addMouseListener (this, false);
}

// Both solo buttons share the one solo choice through an adapter: toButton reads a button as on
// only when the choice equals its mode, and fromButton writes the mode when the button turns on
// and 0 when it turns off. With the choice at 2 the high button reads on and the low off; clicking
// the low button writes 1, which turns the high button off; clicking the high button again writes
// 0, which leaves both off.
void BandsControlTile::configureSoloButton (brelix::IconButton& button, SoloMode mode)
{
    const int m = mode;
    auto toButton = [m] (const juce::var& index) { return juce::var (static_cast<int> (index) == m); };
    auto fromButton = [m] (const juce::var& on) { return juce::var (static_cast<bool> (on) ? m : 0); };
    button.getToggleStateValue().referTo (
        juce::Value (new ValueAdapter (processor.getSoloBandValue(), toButton, fromButton)));
    button.setClickingTogglesState (true);

    brelix::IconButton::Icons icons { brelix::Icon (BinaryData::solo_svg) };
    icons.placement = juce::RectanglePlacement::centred;
    icons.colouringModeOff = brelix::IconButton::stroke;
    button.setIcons (std::move (icons));

    button.setColour (brelix::IconButton::iconColourId, Palette::iconGrey);
    addAndMakeVisible (button);
}

bool BandsControlTile::isLinked() const
{
    return linkButton.getToggleState();
}

void BandsControlTile::activeStateChanged()
{
    updateColours();
}

void BandsControlTile::updateColours()
{
    // Every colour passes through dimColour, dimmed while the tile is inactive. A band's power and
    // solo buttons keep the band colour whether or not the band is on; only its knob thumb and
    // label turn grey when its power is off.
    const bool dim = ! isActive();
    const bool lowOn = lowPowerButton.getToggleState();
    const bool highOn = highPowerButton.getToggleState();
    auto colour = [dim] (juce::Colour c) { return dimColour (c, dim); };

    const juce::Colour low (lowBandColour), high (highBandColour);

    for (auto* button : { &lowPowerButton, &lowSoloButton })
        setIconButtonColours (*button, colour (low), colour (Palette::darkGrey));

    lowKnob.setColour (juce::Slider::thumbColourId, colour (lowOn ? low : Palette::controlInactive));
    lowLabel.setColour (juce::Label::textColourId, colour (lowOn ? Palette::iconGrey : Palette::darkGrey));

    for (auto* button : { &highPowerButton, &highSoloButton })
        setIconButtonColours (*button, colour (high), colour (Palette::darkGrey));

    highKnob.setColour (juce::Slider::thumbColourId, colour (highOn ? high : Palette::controlInactive));
    highLabel.setColour (juce::Label::textColourId, colour (highOn ? Palette::iconGrey : Palette::darkGrey));

    // The off colour is the on colour at 5/7 of each channel: the link reads as the same icon, dimmer.
    setIconButtonColours (linkButton, colour (Palette::textGrey), colour (juce::Colour (0xff737a7f)));
}

void BandsControlTile::updateLinkState()
{
    // Removed first in any case: a knob's hover fade counts a source added twice twice, and the
    // link's value may report the same state more than once.
    lowKnob.removeHoverSource (highKnob);
    highKnob.removeHoverSource (lowKnob);

    // Only a linked pair gets each other back as hover sources, so unlinking leaves both knobs
    // with none from the other.
    if (isLinked())
    {
        lowKnob.addHoverSource (highKnob);
        highKnob.addHoverSource (lowKnob);
    }

    // The outline in paint depends on the link state, so it is redrawn here.
    repaint();
}

void BandsControlTile::mouseEnter (const juce::MouseEvent& event)
{
    // These events come from the link button, which the tile listens to; a repaint on enter and on
    // exit shows or hides the preview outline.
    if (event.eventComponent == &linkButton)
        repaint();
}

void BandsControlTile::mouseExit (const juce::MouseEvent& event)
{
    if (event.eventComponent == &linkButton)
        repaint();
}

void BandsControlTile::mouseDoubleClick (const juce::MouseEvent& event)
{
    // Unlinked, a knob double-click is left entirely to the knob.
    if (! isLinked())
        return;

    juce::Slider* other = nullptr;

    if (event.eventComponent == &lowKnob)
        other = &highKnob;
    else if (event.eventComponent == &highKnob)
        other = &lowKnob;
    else
        return;

    // The cast holds because eventComponent was just checked to be one of the two knobs.
    auto& clicked = *static_cast<juce::Slider*> (event.eventComponent);
    // The async notification means the other knob's attachment sees the new value later, not
    // inside this call.
    other->setValue (clicked.getValue(), juce::sendNotificationAsync);
    // The next gesture takes the distance of now, 0, instead of the one the link kept.
    link.clearReferences();
}

// Draws a capsule around both knobs. JUCE arc angles start at 12 o'clock and run clockwise, so the
// first arc, from pi to 2pi, is the low ring's left half from bottom to top. The second, not a new
// subpath, joins with a line from the low ring's top to the high ring's top and runs from 0 to pi
// down the high ring's right half; closeSubPath adds the bottom line back.
juce::Path BandsControlTile::makeLinkOutline() const
{
    const auto low = lowKnob.getKnobBounds();
    const auto high = highKnob.getKnobBounds();

    juce::Path outline;
    outline.addCentredArc (low.getCentreX(), low.getCentreY(), low.getWidth() / 2.0f, low.getHeight() / 2.0f,
                           0.0f, juce::MathConstants<float>::pi, juce::MathConstants<float>::twoPi, true);
    outline.addCentredArc (high.getCentreX(), high.getCentreY(), high.getWidth() / 2.0f,
                           high.getHeight() / 2.0f, 0.0f, 0.0f, juce::MathConstants<float>::pi, false);
    outline.closeSubPath();
    return outline;
}

void BandsControlTile::paint (juce::Graphics& g)
{
    ControlTileBase::paint (g);

    const bool linked = isLinked();

    // Neither linked nor previewed: only the base tile is drawn.
    if (! linked && ! brelix::isMouseOverComponent (linkButton))
        return;

    // Hovering only previews the link: half as strong as the link itself.
    constexpr int linkedAlpha = 0x26;
    // The alpha is 0x26 (38) when linked and 19 for the hover preview; jmin keeps the value within
    // a byte.
    const float strength = linked ? 1.0f : 0.5f;
    g.setColour (juce::Colours::white.withAlpha (
        (juce::uint8)juce::jmin (255, juce::roundToInt (linkedAlpha * strength))));
    g.strokePath (makeLinkOutline(), juce::PathStrokeType (1.0f));
}

// The row puts two equal-width band columns around a 40 by 28 link button with 28 px gaps, inside
// the bounds less 16 px on each side and 8 px at top and bottom.
void BandsControlTile::resized()
{
    constexpr float knobColumnWidth = 92.0f;

    auto makeKnobColumn = [] (juce::Component& knob, juce::Component& label)
    {
        juce::FlexBox column;
        column.flexDirection = juce::FlexBox::Direction::column;
        // The flexible spacer pushes the knob, gap, label and foot to the bottom of the column.
        column.items.add (juce::FlexItem().withFlex (1.0f));
        column.items.add (juce::FlexItem (knob).withHeight (92.0f));
        column.items.add (juce::FlexItem().withHeight (20.0f));
        column.items.add (juce::FlexItem (label).withHeight (13.0f));
        column.items.add (juce::FlexItem().withHeight (7.0f));
        return column;
    };

    juce::FlexBox lowButtons;
    lowButtons.alignItems = juce::FlexBox::AlignItems::center;
    lowButtons.items.add (
        juce::FlexItem (lowPowerButton).withWidth (powerIconSize).withHeight (powerIconSize));
    lowButtons.items.add (juce::FlexItem().withWidth (14.0f));
    lowButtons.items.add (juce::FlexItem (lowSoloButton).withWidth (soloIconSize).withHeight (soloIconSize));

    // The knob column hugs the link button: on the right of the low band, on the left of the high.
    auto makeBandColumn =
        [knobColumnWidth] (juce::FlexBox& buttons, juce::FlexBox& knobs, juce::FlexItem::AlignSelf side)
    {
        juce::FlexBox column;
        column.flexDirection = juce::FlexBox::Direction::column;
        column.items.add (juce::FlexItem (buttons).withHeight (20.0f));
        column.items.add (juce::FlexItem().withHeight (3.0f));
        column.items.add (
            juce::FlexItem (knobs).withFlex (1.0f).withWidth (knobColumnWidth).withAlignSelf (side));
        return column;
    };

    auto lowKnobColumn = makeKnobColumn (lowKnob, lowLabel);
    auto lowColumn = makeBandColumn (lowButtons, lowKnobColumn, juce::FlexItem::AlignSelf::flexEnd);

    juce::FlexBox highButtons;
    highButtons.alignItems = juce::FlexBox::AlignItems::center;
    // The leading spacer pushes solo and power to the right edge, mirroring the low row, where
    // power sits on the left.
    highButtons.items.add (juce::FlexItem().withFlex (1.0f));
    highButtons.items.add (
        juce::FlexItem (highSoloButton).withWidth (soloIconSize).withHeight (soloIconSize));
    highButtons.items.add (juce::FlexItem().withWidth (14.0f));
    highButtons.items.add (
        juce::FlexItem (highPowerButton).withWidth (powerIconSize).withHeight (powerIconSize));

    auto highKnobColumn = makeKnobColumn (highKnob, highLabel);
    auto highColumn = makeBandColumn (highButtons, highKnobColumn, juce::FlexItem::AlignSelf::flexStart);

    juce::FlexBox row;
    row.items.add (juce::FlexItem (lowColumn).withFlex (1.0f));
    row.items.add (juce::FlexItem().withWidth (28.0f));
    row.items.add (juce::FlexItem (linkButton)
                       .withWidth (40.0f)
                       .withHeight (28.0f)
                       .withAlignSelf (juce::FlexItem::AlignSelf::center));
    row.items.add (juce::FlexItem().withWidth (28.0f));
    row.items.add (juce::FlexItem (highColumn).withFlex (1.0f));
    row.performLayout (getLocalBounds().reduced (16, 8));

    // Called after performLayout, which would overwrite any earlier bounds.
    lowKnob.expandBoundsForKnob();
    highKnob.expandBoundsForKnob();

    // The solo icons are nudged 1 px down after layout, an offset the centred flex rows do not
    // give.
    for (auto* solo : { &lowSoloButton, &highSoloButton })
        solo->setBounds (solo->getBounds().translated (0, 1));
}
