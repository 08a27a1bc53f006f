/*
 * Builds a tile holding a rotary knob attached to a ranged parameter, with a title label showing
 * the parameter's name. The attachment is created in the initialiser list, before the constructor
 * body replaces the knob's text functions, which is the order TileKnobs::setUpText asks for.
 * activeStateChanged recolours the knob's thumb and the title from the base class's active flag,
 * and the constructor calls it once for the initial colours.
 */
#include "editor/tiles/SliderControlTile.h"

#include "brelix-ui/widgets/LabelFunctions.h"
#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "editor/tiles/TileKnobs.h"

namespace
{
// Long enough for any parameter name: the title is never shortened.
constexpr int maximumTitleLength = 1000;
} // namespace

SliderControlTile::SliderControlTile (juce::RangedAudioParameter& parameter, int cornerStyle,
                                      std::function<juce::String (double)> valueToText,
                                      const juce::String& unit, const juce::String& tooltip)
    : ControlTileBase (cornerStyle), knob (TileKnobs::makeOptions (std::nullopt)),
      attachment (parameter, knob, nullptr)
{
    TileKnobs::setUpText (knob, unit, std::move (valueToText));
    knob.setTooltip (tooltip);
    addAndMakeVisible (knob);

    brelix::setupLabel (titleLabel, TextStyles::get()[0], Palette::iconGrey);
    titleLabel.setText (parameter.getName (maximumTitleLength), juce::dontSendNotification);
    titleLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (titleLabel);

    activeStateChanged();
}

void SliderControlTile::activeStateChanged()
{
    knob.setColour (juce::Slider::thumbColourId,
                    isActive() ? Palette::controlActive : Palette::controlInactive);
    titleLabel.setColour (juce::Label::textColourId, isActive() ? Palette::iconGrey : Palette::darkGrey);
}

void SliderControlTile::resized()
{
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    // A flexible spacer on top pushes the knob, a 35-pixel gap and the 13-pixel title to the
    // bottom of the tile's inner area.
    column.items.add (juce::FlexItem().withFlex (1.0f));
    column.items.add (juce::FlexItem (knob).withHeight (60.0f));
    column.items.add (juce::FlexItem().withHeight (35.0f));
    column.items.add (juce::FlexItem (titleLabel).withHeight (13.0f));
    column.performLayout (getLocalBounds().reduced (16, 15));

    knob.expandBoundsForKnob();
}
