/*
 * Builds the carrier tile: a power button bound to the carrier-enabled value, a title, a picture
 * of the current carrier source and the source selector. A change of the enabled value recolours
 * the header and updates whether the picture is active; a change of the source parameter rebuilds
 * the picture. The picture is active only while the tile is active and the carrier is on.
 */
#include "editor/tiles/CarrierControlTile.h"

#include "Processor.h"
#include "editor/Editor.h"
#include "editor/tiles/ExternalCarrierDisplay.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/tiles/WhiteNoiseCarrierDisplay.h"

// enabledValue is declared before enabledCallback, so the callback is given an initialised value
// that shares its source with the processor's.
CarrierControlTile::CarrierControlTile (Editor& editorToUse)
    : ControlTileBase (ControlTileBase::leftEnd), editor (&editorToUse),
      enabledValue (editorToUse.getProcessor().getCarrierEnabledValue()),
      enabledCallback (enabledValue,
                       [this] (const juce::Value&)
                       {
                           updateHeaderColours();
                           updateDisplayActive();
                       }),
      sourceAttachment (
          editorToUse.getProcessor().getCarrierSourceParameter(), [this] (float) { updateCarrierDisplay(); },
          nullptr),
      selector (editorToUse)
{
    constexpr float powerIconSize = 14.0f;
    powerButton.setClickingTogglesState (true);
    powerButton.getToggleStateValue().referTo (enabledValue);
    brelix::IconButton::Icons icons { brelix::Icon (makePowerIconPath ({ powerIconSize, powerIconSize })) };
    icons.placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;
    icons.colouringModeOff = brelix::IconButton::stroke;
    powerButton.setIcons (std::move (icons));
    const auto headerTooltip = juce::translate ("tooltipCarrierControlTileHeader");
    powerButton.setTooltip (headerTooltip);
    addAndMakeVisible (powerButton);

    styleLabel (headerLabel, Palette::textGrey);
    headerLabel.setText ("Carrier", juce::dontSendNotification);
    headerLabel.setJustificationType (juce::Justification::centred);
    headerLabel.setTooltip (headerTooltip);
    addAndMakeVisible (headerLabel);

    addAndMakeVisible (selector);

    // The display is made first, so the active and colour updates that follow have a display to
    // act on.
    updateCarrierDisplay();
    updateDisplayActive();
    updateHeaderColours();
}

void CarrierControlTile::activeStateChanged()
{
    updateHeaderColours();
    updateDisplayActive();
}

void CarrierControlTile::updateHeaderColours()
{
    const bool on = enabledValue.getValue();
    const bool dim = ! isActive();

    headerLabel.setColour (juce::Label::textColourId,
                           dimColour (on ? Palette::textGrey : Palette::editorGrey, dim));
    setIconButtonColours (powerButton, dimColour (on ? Palette::yellow : Palette::textGrey, dim),
                          dimColour (Palette::darkGrey, dim));
}

void CarrierControlTile::updateDisplayActive()
{
    if (display != nullptr)
        display->setActive (isActive() && static_cast<bool> (enabledValue.getValue()));
}

// Source 0 gets a white-noise picture and 1 an external one; any other index leaves the display
// null.
void CarrierControlTile::updateCarrierDisplay()
{
    std::unique_ptr<CarrierDisplayBase> newDisplay;

    switch (editor->getProcessor().getCarrierSourceIndex())
    {
        case 0:
            newDisplay = makeWhiteNoiseCarrierDisplay();
            break;
        case 1:
            newDisplay = std::make_unique<ExternalCarrierDisplay> (*editor);
            break;
        default:
            break;
    }

    // The old display is destroyed only after the new one has been installed, and a destroyed JUCE
    // component leaves its parent.
    std::swap (display, newDisplay);
    newDisplay.reset();

    if (display != nullptr)
    {
        display->setTooltip (juce::translate ("tooltipCarrierDisplay"));
        addAndMakeVisible (*display);
        updateHeaderColours();
        updateDisplayActive();
    }

    // Lays out again so the new display, or the empty slot, gets its bounds.
    resized();
}

void CarrierControlTile::resized()
{
    constexpr float powerButtonSize = 14.0f;

    juce::FlexBox header;
    header.alignItems = juce::FlexBox::AlignItems::center;
    header.items.add (juce::FlexItem (powerButton).withWidth (powerButtonSize).withHeight (powerButtonSize));
    header.items.add (juce::FlexItem (headerLabel).withFlex (1.0f).withHeight (20.0f));
    // Balances the power button, so that the title is centred over the tile.
    header.items.add (juce::FlexItem().withWidth (powerButtonSize));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem (header).withHeight (20.0f));
    column.items.add (juce::FlexItem().withHeight (8.0f));
    // Without a display an empty flexible item takes its place and keeps the selector at the
    // bottom.
    column.items.add (display != nullptr ? juce::FlexItem (*display).withFlex (1.0f)
                                         : juce::FlexItem().withFlex (1.0f));
    column.items.add (juce::FlexItem().withHeight (8.0f));
    column.items.add (juce::FlexItem (selector).withHeight (20.0f));
    column.items.add (juce::FlexItem().withHeight (4.0f));
    column.performLayout (getLocalBounds().reduced (16, 8));
}
