/*
 * Builds the preferences panel: three labelled controls whose state lives in the processor and the
 * model, plus a listener that switches the size button between saving and clearing. The toggles
 * refer to shared values, so clicks write straight through and changes made elsewhere show up. The
 * size button writes the model and hears the result back through sizeListener. layoutContent
 * rebuilds the rows as flexboxes on each layout and stacks them from the top of the content area,
 * with a blank row between groups.
 */
#include "editor/panels/PreferencePanel.h"

#include "Processor.h"
#include "brelix-ui/widgets/LabelFunctions.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/TextStyles.h"

namespace
{
// The rows' pitch and the gaps between groups; a row whose text needs more grows to fit it.
constexpr float rowHeight = 30.0f;
constexpr float labelWidth = 400.0f;
constexpr float labelToControlGap = 15.0f;
// The toggles' side relative to the label's font height.
constexpr float toggleSizeFactor = 0.68f;
constexpr int sizeButtonHeight = 22;
// The size button's two texts: it is as wide as the wider, so it keeps its width when they swap.
constexpr const char* saveSizeText = "Save";
constexpr const char* clearSizeText = "Clear";
// The amber outline of a size button that clears the saved default.
const juce::Colour clearOutline { 0xffffb000 };

constexpr int labelTextStyle = 9;
constexpr int descriptionTextStyle = 10;

juce::FlexBox makeRow()
{
    juce::FlexBox row;
    row.flexDirection = juce::FlexBox::Direction::row;
    return row;
}

/** The height the label's text needs in its font, a line per line break, with its border. */
float getTextHeight (const juce::Label& label)
{
    // Counts the lines the text splits into: the gate description has one line break, so it takes
    // two font heights plus the border.
    const auto lines = juce::StringArray::fromLines (label.getText()).size();
    return label.getFont().getHeight() * (float)lines + (float)label.getBorderSize().getTopAndBottom();
}

float getRowHeight (const juce::Label& label)
{
    // At least 30: a label with font height 16 on two lines and a border of 2 + 2 gets 36 instead.
    return juce::jmax (rowHeight, getTextHeight (label));
}

/** A label that gives up width before the items after it, but never below its text's width. */
juce::FlexItem labelItem (juce::Label& label)
{
    // The label starts at 400 wide and keeps the default shrink factor, so when the row is too
    // wide only the label narrows, and never below its text's width.
    return juce::FlexItem (label)
        .withWidth (labelWidth)
        .withMinWidth ((float)brelix::getLabelTextWidth (label))
        .withHeight (getRowHeight (label));
}

juce::FlexItem fixedWidthItem (juce::FlexItem item)
{
    // Keeps gaps and controls at their size, so the label absorbs all of the shrinking.
    item.flexShrink = 0.0f;
    return item;
}
} // namespace

juce::FlexBox makePreferenceRow (juce::Label& label, juce::Component& control)
{
    // The control is a square: a font height of 20 gives a side of 13.6.
    const auto side = toggleSizeFactor * label.getFont().getHeight();

    auto row = makeRow();
    row.items.add (labelItem (label));
    row.items.add (fixedWidthItem (juce::FlexItem().withWidth (labelToControlGap)));
    row.items.add (fixedWidthItem (juce::FlexItem (control).withWidth (side).withHeight (side).withAlignSelf (
        juce::FlexItem::AlignSelf::center)));
    return row;
}

PreferencePanel::PreferencePanel (Editor& editor)
    : PanelBase (true), sizeListener (
                            [this] (juce::Value& value)
                            {
                                // A void value stands for no saved default, so the button offers
                                // Save and drops its outline; any other value makes it offer Clear
                                // with the amber outline.
                                if (value.getValue().isVoid())
                                {
                                    sizeButton.setButtonText (saveSizeText);
                                    sizeButton.removeColour (juce::TextButton::textColourOnId);
                                    sizeButton.repaint();
                                }
                                else
                                {
                                    sizeButton.setButtonText (clearSizeText);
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
    // The toggle and the processor's value share one underlying value, so clicks write through and
    // changes made elsewhere update the toggle.
    gateToggle.getToggleStateValue().referTo (processor.getSideChainGateEnabledValue());
    addAndMakeVisible (gateLabel);
    addAndMakeVisible (gateDescription);
    addAndMakeVisible (gateToggle);

    styleLabel (tooltipLabel, Palette::white80, styles[labelTextStyle]);
    tooltipLabel.setText ("Show tooltips", juce::dontSendNotification);
    tooltipToggle.getToggleStateValue().referTo (model.tooltipWindow.getValueObject());
    addAndMakeVisible (tooltipLabel);
    addAndMakeVisible (tooltipToggle);

    styleLabel (sizeLabel, Palette::white80, styles[labelTextStyle]);
    sizeLabel.setText ("Use current UI size as default for new instances (global)",
                       juce::dontSendNotification);
    addAndMakeVisible (sizeLabel);

    // Flips the saved default: a saved height is cleared, and otherwise the editor's current
    // height is stored. The captured model and editor must stay valid for as long as the button
    // can be clicked.
    sizeButton.onClick = [&model, &editor]
    {
        if (model.customDefaultEditorHeight.get().has_value())
            model.customDefaultEditorHeight.setValue (std::nullopt);
        else
            model.customDefaultEditorHeight.setValue (editor.getHeight());
    };

    // The button's text and outline are set only by this listener, which follows the saved
    // height's value.
    sizeListener.addValue (model.customDefaultEditorHeight.getValueObject(), true);
    addAndMakeVisible (sizeButton);
}

void PreferencePanel::layoutContent (juce::Rectangle<int> contentArea)
{
    auto gateRow = makePreferenceRow (gateLabel, gateToggle);
    auto tooltipRow = makePreferenceRow (tooltipLabel, tooltipToggle);

    // Wide enough for either of its texts, so that it keeps its size when it changes.
    const auto sizeButtonWidth =
        juce::jmax (PanelButton::getWidthToFitText (saveSizeText, sizeButtonHeight),
                    PanelButton::getWidthToFitText (clearSizeText, sizeButtonHeight));

    auto sizeRow = makeRow();
    sizeRow.items.add (labelItem (sizeLabel));
    sizeRow.items.add (fixedWidthItem (juce::FlexItem().withWidth (labelToControlGap)));
    sizeRow.items.add (fixedWidthItem (juce::FlexItem (sizeButton)
                                           .withWidth ((float)sizeButtonWidth)
                                           .withHeight ((float)sizeButtonHeight)
                                           .withAlignSelf (juce::FlexItem::AlignSelf::center)));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    // Each row is as tall as its label needs, and at least 30.
    column.items.add (juce::FlexItem (gateRow).withHeight (getRowHeight (gateLabel)));
    column.items.add (juce::FlexItem (gateDescription).withHeight (getRowHeight (gateDescription)));
    // A blank row of 30 separates the groups.
    column.items.add (juce::FlexItem().withHeight (rowHeight));
    column.items.add (juce::FlexItem (tooltipRow).withHeight (getRowHeight (tooltipLabel)));
    column.items.add (juce::FlexItem().withHeight (rowHeight));
    // The size row takes the taller of its label and the 22-high button.
    column.items.add (
        juce::FlexItem (sizeRow).withHeight (juce::jmax (getRowHeight (sizeLabel), (float)sizeButtonHeight)));
    // The column has no growing item, so the rows sit from the top and any leftover height stays
    // empty at the bottom.
    column.performLayout (contentArea);
}
