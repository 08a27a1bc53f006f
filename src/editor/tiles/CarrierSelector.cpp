/*
 * Shows the carrier source parameter's choice name between two arrow buttons and lets the user
 * change it with the arrows or with a popup menu on the name. Parameter changes reach the label
 * through the ParameterAttachment's callback. The carrier-enabled and bypass values drive
 * updateColours through their change callbacks. Every way of choosing goes through selectSource,
 * which only writes the parameter; the label follows when the attachment reports the value back. A
 * parameter index at or above the offered count is shown, ticked and stepped from as index 0.
 */
#include "editor/tiles/CarrierSelector.h"

#include "Processor.h"
#include "brelix-ui/widgets/LabelFunctions.h"
#include "editor/Atoms/PopupMenu.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/TextStyles.h"

#include <BinaryData.h>

namespace
{
// The editor offers the noise and the sidechain carrier; the other choices are placeholders.
constexpr int numOfferedSources = 2;

// Builds an arrow icon drawn at its own size in the centre of the button instead of scaled to fill
// it, with both its fill and its stroke coloured while off.
brelix::IconButton::Icons makeArrowIcons (const char* svg)
{
    brelix::IconButton::Icons icons { brelix::Icon (svg) };
    icons.placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;
    icons.colouringModeOff = brelix::IconButton::fillAndStroke;
    return icons;
}
} // namespace

CarrierSelector::CarrierSelector (Editor& editorToUse)
    : editor (&editorToUse), sourceParameter (&editorToUse.getProcessor().getCarrierSourceParameter()),
      sourceAttachment (
          *sourceParameter, [this] (float) { updateSourceLabel(); }, nullptr),
      enabledValue (editorToUse.getProcessor().getCarrierEnabledValue()),
      enabledCallback (enabledValue, [this] (const juce::Value&) { updateColours(); }),
      bypassValue (editorToUse.getProcessor().getBypassValue()),
      bypassCallback (bypassValue, [this] (const juce::Value&) { updateColours(); })
{
    // With two sources, both arrows step to the other one.
    previousButton.onClick = [this] { selectSource (getShownIndex() == 1 ? 0 : 1); };
    previousButton.setIcons (makeArrowIcons (BinaryData::chevron_backward_svg));
    addAndMakeVisible (previousButton);

    nextButton.onClick = [this] { selectSource (getShownIndex() == 1 ? 0 : 1); };
    nextButton.setIcons (makeArrowIcons (BinaryData::chevron_forward_svg));
    addAndMakeVisible (nextButton);

    brelix::setupLabel (sourceLabel, TextStyles::get()[0], Palette::iconGrey);
    sourceLabel.setJustificationType (juce::Justification::centred);
    // Listening to the label from this component routes the label's clicks into mouseUp, which
    // opens the menu only for events whose component is the label.
    sourceLabel.addMouseListener (this, false);
    addAndMakeVisible (sourceLabel);

    // The attachment is never asked for an initial update here, so the label is filled once from
    // the current parameter value.
    updateSourceLabel();

    const auto tooltip = juce::translate ("tooltipCarrierDisplay");
    setTooltip (tooltip);
    previousButton.setTooltip (tooltip);
    nextButton.setTooltip (tooltip);
    sourceLabel.setTooltip (tooltip);

    // Runs updateColours through the bypass callback for the initial colours; one trigger is
    // enough because updateColours reads both the enabled and the bypass value.
    bypassCallback.triggerAsyncCall();
}

int CarrierSelector::getShownIndex() const
{
    const int index = sourceParameter->getIndex();
    // Example: with a stored index of 3, the label shows choice 0, the menu ticks choice 0, and
    // either arrow selects 1.
    return index < numOfferedSources ? index : 0;
}

void CarrierSelector::selectSource (int index)
{
    // Notifies the host only on a change; no gesture, as for a single click.
    *sourceParameter = index;
}

void CarrierSelector::updateColours()
{
    const bool on = enabledValue.getValue();
    const bool bypassed = bypassValue.getValue();

    const auto bright = dimColour (on ? Palette::textGrey : Palette::iconGrey, bypassed);
    const auto dark = dimColour (on ? Palette::iconGrey : Palette::darkGrey, bypassed);

    setIconButtonColours (previousButton, bright, dark);
    setIconButtonColours (nextButton, bright, dark);
    sourceLabel.setColour (juce::Label::textColourId, bright);
}

void CarrierSelector::updateSourceLabel()
{
    sourceLabel.setText (sourceParameter->choices[getShownIndex()], juce::dontSendNotification);
}

void CarrierSelector::mouseUp (const juce::MouseEvent& event)
{
    if (event.eventComponent != &sourceLabel)
        return;

    std::vector<Atoms::PopupMenu::Item> items;

    for (int i = 0; i < numOfferedSources; ++i)
    {
        Atoms::PopupMenu::Item item;
        item.text = sourceParameter->choices[i];
        item.onClick = [this, i] { selectSource (i); };
        // The tick uses the shown index, so an out-of-range stored index ticks the first entry.
        item.ticked = i == getShownIndex();
        items.push_back (std::move (item));
    }

    Atoms::PopupMenu::show (sourceLabel, items);
}

void CarrierSelector::paint (juce::Graphics& g)
{
    constexpr float corner = 4.0f;
    g.setColour (juce::Colour (0x05ffffff));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);
}

void CarrierSelector::resized()
{
    juce::FlexBox row;
    // The arrows take 20 pixels each and the name takes all the remaining width.
    row.items.add (juce::FlexItem (previousButton).withWidth (20.0f));
    row.items.add (juce::FlexItem (sourceLabel).withFlex (1.0f));
    row.items.add (juce::FlexItem (nextButton).withWidth (20.0f));
    row.performLayout (getLocalBounds());
}
