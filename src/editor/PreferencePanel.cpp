/*
 * A preferences panel with three rows. One toggle shares the processor's sidechain-gate value,
 * another shares the model's tooltip setting, and a button saves or clears a global default editor
 * height. The toggles are bound with juce::Value::referTo, so the two sides stay in step without
 * click handlers. The size button's text follows the stored height through sizeListener, whether
 * the height changes from this panel or elsewhere. layoutContent rebuilds its FlexBoxes on every
 * call and stacks fixed-height rows with blank rows between them.
 */
#include "editor/PreferencePanel.h"

#include "Processor.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/TextStyles.h"

namespace
{
constexpr float rowHeight = 30.0f;
constexpr float labelWidth = 400.0f;
constexpr float labelToControlGap = 15.0f;
// The toggles' side relative to the label's font height.
constexpr float toggleSizeFactor = 0.68f;
constexpr float sizeButtonWidth = 60.0f;
constexpr float sizeButtonHeight = 22.0f;
// The amber outline of a size button that clears the saved default.
const juce::Colour clearOutline { 0xffffb000 };

constexpr int labelTextStyle = 9;
constexpr int descriptionTextStyle = 10;

// Starts an empty FlexBox that lays one preference row out horizontally.
juce::FlexBox makeRow()
{
    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    return row;
}

// The returned item keeps a reference to the row's FlexBox, so the row must stay alive until the
// column's performLayout has run.
juce::FlexItem rowItem (juce::FlexBox& row)
{
    return juce::FlexItem (row).withHeight (rowHeight);
}
} // namespace

// Builds a label, a fixed gap and a square control scaled to the label's font. With the style-9
// labels used here (height 20), side = 0.68 × 20 = 13.6 px, centred vertically in the 30 px row.
juce::FlexBox makePreferenceRow (juce::Label& label, juce::Component& control)
{
    const auto side = toggleSizeFactor * label.getFont().getHeight();

    auto row = makeRow();
    // The label takes a fixed 400 px and the gap 15 px, so every control starts 415 px from the
    // row's left edge.
    row.items.add (juce::FlexItem (label).withWidth (labelWidth));
    row.items.add (juce::FlexItem().withWidth (labelToControlGap));
    row.items.add (juce::FlexItem (control).withWidth (side).withHeight (side).withAlignSelf (
        juce::FlexItem::AlignSelf::center));
    return row;
}

PreferencePanel::PreferencePanel (Editor& editor)
    : PanelBase (true), sizeListener (
                            [this] (juce::Value& value)
                            {
                                // A void value means no default height is stored. The button then
                                // offers "Save" in its default text colour; otherwise it offers
                                // "Clear" in the clear colour.
                                if (value.getValue().isVoid())
                                {
                                    sizeButton.setButtonText ("Save");
                                    sizeButton.removeColour (juce::TextButton::textColourOnId);
                                    sizeButton.repaint();
                                }
                                else
                                {
                                    sizeButton.setButtonText ("Clear");
                                    sizeButton.setColour (juce::TextButton::textColourOnId, clearOutline);
                                }
                            })
{
    setWantsKeyboardFocus (true);

    getTitle().setText ("PREFERENCES", juce::dontSendNotification);
    getTitle().setVisible (true);

    const auto& styles = TextStyles::get();
    auto& processor = editor.getProcessor();
    auto& model = processor.getModel();

    styleLabel (gateLabel, Palette::white80, styles[labelTextStyle]);
    gateLabel.setText ("Sidechain Input Gate Threshold", juce::dontSendNotification);
    styleLabel (gateDescription, Palette::white50, styles[descriptionTextStyle]);
    gateDescription.setText ("Prevents unwanted noise in some DAWs,\nwhen no sidechain signal is present.",
                             juce::dontSendNotification);
    // referTo makes the toggle share the processor's value, so clicking writes the gate setting
    // and outside changes move the toggle.
    gateToggle.getToggleStateValue().referTo (processor.getSideChainGateEnabledValue());
    addAndMakeVisible (gateLabel);
    addAndMakeVisible (gateDescription);
    addAndMakeVisible (gateToggle);

    styleLabel (tooltipLabel, Palette::white80, styles[labelTextStyle]);
    tooltipLabel.setText ("Show tooltips", juce::dontSendNotification);
    // The tooltip toggle is bound the same way, to the model's tooltip setting.
    tooltipToggle.getToggleStateValue().referTo (model.tooltipWindow.getValueObject());
    addAndMakeVisible (tooltipLabel);
    addAndMakeVisible (tooltipToggle);

    styleLabel (sizeLabel, Palette::white80, styles[labelTextStyle]);
    sizeLabel.setText ("Use current UI size as default for new instances (global)",
                       juce::dontSendNotification);
    addAndMakeVisible (sizeLabel);

    // Each click flips the stored default: it clears a stored height, or stores the editor's
    // current height. sizeListener then relabels the button. The lambda holds model and editor by
    // reference, so both must outlive the button.
    sizeButton.onClick = [&model, &editor]
    {
        if (model.customDefaultEditorHeight.get().has_value())
            model.customDefaultEditorHeight.setValue (std::nullopt);
        else
            model.customDefaultEditorHeight.setValue (editor.getHeight());
    };

    // Watches the stored default height so the button text tracks it however the value changes.
    sizeListener.addValue (model.customDefaultEditorHeight.getValueObject(), true);
    addAndMakeVisible (sizeButton);
}

// The row FlexBoxes are locals, and the column's items point into them, so every row must be built
// before performLayout runs at the end.
void PreferencePanel::layoutContent (juce::Rectangle<int> contentArea)
{
    auto gateRow = makePreferenceRow (gateLabel, gateToggle);
    auto tooltipRow = makePreferenceRow (tooltipLabel, tooltipToggle);

    auto sizeRow = makeRow();
    sizeRow.items.add (juce::FlexItem (sizeLabel).withWidth (labelWidth));
    sizeRow.items.add (juce::FlexItem().withWidth (labelToControlGap));
    sizeRow.items.add (juce::FlexItem (sizeButton)
                           .withWidth (sizeButtonWidth)
                           .withHeight (sizeButtonHeight)
                           .withAlignSelf (juce::FlexItem::AlignSelf::center));

    // Six items of 30 px each take 180 px from the top of the content area: gate row, description,
    // blank, tooltip row, blank and size row.
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (rowItem (gateRow));
    // The description gets one row height, placed directly under the gate row it explains.
    column.items.add (juce::FlexItem (gateDescription).withHeight (rowHeight));
    column.items.add (juce::FlexItem().withHeight (rowHeight));
    column.items.add (rowItem (tooltipRow));
    column.items.add (juce::FlexItem().withHeight (rowHeight));
    column.items.add (rowItem (sizeRow));
    column.performLayout (contentArea);
}
