/*
 * Builds the dry/wet tile as a slider tile at the row's right end and adds a toggle button tied to
 * the processor's bypass value. The button's toggle state refers to a chain of values: a
 * ValueAdapter that negates in both directions, over a value source that reads and writes bypass.
 * That source also switches both bands on when bypass is left while both are off. So a button
 * toggled on means processing, and a click writes the inverted state back to bypass.
 */
#include "editor/tiles/MixControlTile.h"

#include "Processor.h"
#include "editor/Palette.h"
#include "values/ValueAdapter.h"

#include <BinaryData.h>

namespace
{
/** The value behind the bypass button: the "bypass" parameter. Leaving bypass while both bands are
    off switches both on again: with both off the plug-in passes its input, so leaving bypass would
    change nothing the user hears. */
class BypassEnabledUIValueSource : public juce::Value::ValueSource, private juce::Value::Listener
{
public:
    explicit BypassEnabledUIValueSource (Processor& processorToUse)
        : processor (&processorToUse), bypass (processorToUse.getBypassValue())
    {
        // The host may switch bypass too; the button must then show it.
        bypass.addListener (this);
    }

    ~BypassEnabledUIValueSource() override { bypass.removeListener (this); }

    juce::var getValue() const override { return bypass.getValue(); }

    void setValue (const juce::var& newValue) override
    {
        bypass = newValue;

        if (! static_cast<bool> (newValue))
        {
            auto lowOn = processor->getLowBandOnValue();
            auto highOn = processor->getHighBandOnValue();

            // Only when both bands are off; if either is on, leaving bypass leaves both bands as
            // they are.
            if (! static_cast<bool> (lowOn.getValue()) && ! static_cast<bool> (highOn.getValue()))
            {
                lowOn = true;
                highOn = true;
            }
        }

        // A write from the button notifies synchronously; changes made elsewhere arrive through
        // valueChanged and notify asynchronously.
        sendChangeMessage (true);
    }

private:
    void valueChanged (juce::Value&) override { sendChangeMessage (false); }

    Processor* processor;
    juce::Value bypass;
};

juce::var negate (const juce::var& value)
{
    // The same function serves both directions of the adapter, because negation is its own
    // inverse: true becomes false and false becomes true.
    return ! static_cast<bool> (value);
}

juce::String roundedValueToText (double value)
{
    return juce::String (juce::roundToInt (value));
}
} // namespace

MixControlTile::MixControlTile (Processor& processor, BypassController&)
    : SliderControlTile (processor.getDryWetParameter(), ControlTileBase::rightEnd, roundedValueToText,
                         processor.getDryWetParameter().getLabel(), juce::translate ("tooltipDryWet"))
{
    brelix::IconButton::Icons icons { brelix::Icon (BinaryData::bypass_svg) };
    icons.placement = juce::RectanglePlacement::centred;
    icons.colouringModeOff = brelix::IconButton::fillAndStroke;
    bypassButton.setIcons (std::move (icons));

    bypassButton.setColour (brelix::IconButton::iconOnColourId, Palette::darkGrey);
    bypassButton.setColour (brelix::IconButton::iconColourId, juce::Colour (0xffa4232d));
    bypassButton.setClickingTogglesState (true);

    // The Value takes over the new source through reference counting, so no owner has to be kept
    // here.
    juce::Value bypassed (new BypassEnabledUIValueSource (processor));
    bypassButton.getToggleStateValue().referTo (juce::Value (new ValueAdapter (bypassed, negate, negate)));

    bypassButton.setTooltip (juce::translate ("tooltipBypass"));
    addAndMakeVisible (bypassButton);
}

void MixControlTile::resized()
{
    SliderControlTile::resized();

    juce::FlexBox buttonRow;
    buttonRow.justifyContent = juce::FlexBox::JustifyContent::flexEnd;
    buttonRow.alignItems = juce::FlexBox::AlignItems::center;
    buttonRow.items.add (juce::FlexItem (bypassButton).withWidth (30.0f).withHeight (15.0f));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem (buttonRow).withHeight (20.0f));
    // The button row is 20 pixels high at the top of the tile inset by 16 and 8, with the button
    // pushed to the right end; the knob and title keep the places SliderControlTile::resized gave
    // them.
    column.performLayout (getLocalBounds().reduced (16, 8));
}
