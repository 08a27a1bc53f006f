/*
 * Builds the editor's content and lays it out in fixed design units. The constructor creates the
 * header, the spectral view and four control tiles, ties the preset box to the processor's preset
 * index and modified flag, and follows the tooltip setting. While the preset is modified, the
 * box's text comes from makePresetText, and picking an item drops that builder. resized() nests
 * FlexBoxes: a header band, the view taking the leftover height, and a fixed tile row.
 */
#include "editor/Editor.h"

#include "state/FactoryPresets.h"
#include "editor/Palette.h"
#include "editor/TextStyles.h"

#include <BinaryData.h>

namespace
{
constexpr int presetTextStyle = 5;
/** How much hover lifts a grey towards white: each channel keeps 1 / 1.4 of its distance from 255. */
constexpr float hoverBrightening = 0.4f;
constexpr int tooltipDelayMs = 900;

// Design units of the layout.
constexpr float topMargin = 14.0f;
constexpr float headerBandHeight = 44.0f;
constexpr float headerRowHeight = 24.0f;
constexpr float sideMargin = 16.0f;
constexpr float logoWidth = 137.0f;
constexpr float iconButtonWidth = 24.0f;
constexpr float iconButtonGap = 8.0f;
constexpr float viewToTilesGap = 6.0f;
constexpr float tileRowHeight = 180.0f;
constexpr float tileGap = 2.0f;
// The tiles' shares of the row's width: 120 : 207 : 60 : 60.
constexpr float tileUnits = 448.0f;

// Centres the icon at its own size and gives it the same 0.4 hover brightening used for the preset
// text.
void setUpIconButton (brelix::IconButton& button, const char* svg)
{
    button.setIcons ({ brelix::Icon (svg), std::nullopt,
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize,
                       brelix::IconButton::fillAndStroke, std::nullopt });
    button.setColour (brelix::IconButton::iconColourId, Palette::iconGrey);
    button.setColour (brelix::IconButton::iconHighlightedColourId,
                      Palette::iconGrey.brighter (hoverBrightening));
}

// Item-less spacers keep the default zero flex, so they hold their size while other items grow.
juce::FlexItem spacerOfWidth (float width)
{
    return juce::FlexItem().withWidth (width);
}

juce::FlexItem spacerOfHeight (float height)
{
    return juce::FlexItem().withHeight (height);
}
} // namespace

// Rounds to the nearest whole number, so 37.6 shows as 38.
juce::String resolutionValueToText (double value)
{
    return juce::String (juce::roundToInt (value));
}

// A modified name such as "Warm" with isItem becomes an italic "Warm*". Highlighting only
// brightens the colour, and the text always sits right-aligned.
juce::AttributedString makePresetText (const juce::String& text, bool isItem, bool isHighlighted)
{
    auto font = TextStyles::get()[presetTextStyle];

    if (isItem)
        font.setItalic (true);

    const auto colour = isHighlighted ? Palette::darkGrey.brighter (hoverBrightening) : Palette::darkGrey;

    juce::AttributedString result;
    result.append (isItem ? text + "*" : text, font, colour);
    result.setJustification (juce::Justification::centredRight);
    return result;
}

// mixTile takes editor.bypassController, which Editor declares before content and so has already
// built.
Editor::Content::Content (Editor& editor, Processor& processorToUse)
    : processor (processorToUse), splitFrequencyBackground (editor), spectralView (editor),
      carrierTile (editor), bandsTile (processorToUse),
      // Resolution is a position from 1 to 100, though its parameter is labelled in hertz: a typed
      // "280 Hz" is no position, so the box takes no unit.
      resolutionTile (processorToUse.getResolutionParameter(), ControlTileBase::inner, resolutionValueToText,
                      {}, juce::translate ("tooltipResolution")),
      mixTile (processorToUse, editor.bypassController),
      tooltipListener ([this] (juce::Value& value)
                       { updateTooltipWindow (static_cast<bool> (value.getValue())); }),
      presetModifiedCallback (processorToUse.getPresetModifiedValue(),
                              [this] (const bool& modified)
                              {
                                  // While modified, the box draws its text through makePresetText;
                                  // otherwise it gets an empty builder.
                                  presetBox.setTextBuilder (
                                      modified ? Atoms::ComboBox::TextBuilder (makePresetText)
                                               : Atoms::ComboBox::TextBuilder());
                                  // The "*" changes the box's ideal width.
                                  resized();
                              })
{
    setWantsKeyboardFocus (true);

    presetBox.setPlaceholderText ("Select Preset");
    presetBox.onChange = [this] { presetPicked(); };
    // The box's selection shares the processor's preset index value, so a change on either side
    // shows in the other.
    presetBox.selection.referTo (processor.getPresetIndexValue());
    // One call up front gives the box the text for the current modified flag, not only after its
    // next change.
    presetModifiedCallback.triggerAsyncCall();

    // Items follow the factory preset order, since presetPicked passes the box's index straight to
    // loadFactoryPreset.
    for (const auto& name : processor.getFactoryPresetNames())
        presetBox.addItem (name);

    productLogo.setIcon (brelix::Icon (BinaryData::veskar_logo_svg), false);

    setUpIconButton (helpButton, BinaryData::question_mark_svg);
    helpButton.onClick = [&editor] { editor.getViewController().showAbout(); };
    setUpIconButton (settingsButton, BinaryData::settings_svg);
    settingsButton.onClick = [&editor] { editor.getViewController().showPreferences(); };

    // Added first, the split-frequency background is painted behind every other child.
    for (auto* child : std::initializer_list<juce::Component*> {
             &splitFrequencyBackground, &productLogo, &presetBox, &settingsButton, &helpButton, &spectralView,
             &carrierTile, &bandsTile, &resolutionTile, &mixTile })
        addAndMakeVisible (*child);

    tooltipListener.addValue (processor.getModel().tooltipWindow.getValueObject(), true);
}

Editor::Content::~Content() = default;

void Editor::Content::updateTooltipWindow (bool shouldShow)
{
    // The old window is destroyed first, so turning tooltips on again never leaves two. Turning
    // them off leaves the pointer null, as getTooltipWindow reports.
    tooltipWindow.reset();

    if (! shouldShow)
        return;

    // The tooltip window becomes a child of this content, so it lives inside the scaled design
    // space.
    tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
    // The look-and-feel draws the tip with a shadow in a transparent margin.
    tooltipWindow->setOpaque (false);
}

void Editor::Content::presetPicked()
{
    // With nothing selected, both the text and the preset stay as they are.
    if (const auto index = presetBox.getSelectedIndex(); index.has_value())
    {
        // The parameters first, then the index and the cleared mark: so the preset's own parameter
        // changes cannot mark it modified.
        if (*index < (size_t)numFactoryPresets)
            processor.loadFactoryPreset ((int)*index);

        // An index past the factory presets loads nothing but still drops the modified text.
        presetBox.setTextBuilder ({});
    }
}

void Editor::Content::resized()
{
    // The row has 880 units (912 less two 16-unit margins). The logo, buttons and gap take 193
    // plus the box's ideal width. With an ideal width of 200, the free 487 splits 1 : 0.2, into
    // about 406 before the box and 81 after it.
    juce::FlexBox headerRow;
    headerRow.items.add (juce::FlexItem (productLogo).withWidth (logoWidth));
    headerRow.items.add (juce::FlexItem().withFlex (1.0f));
    headerRow.items.add (juce::FlexItem (presetBox).withWidth ((float)presetBox.getIdealWidth()));
    headerRow.items.add (juce::FlexItem().withFlex (0.2f));
    headerRow.items.add (juce::FlexItem (helpButton).withWidth (iconButtonWidth));
    headerRow.items.add (spacerOfWidth (iconButtonGap));
    headerRow.items.add (juce::FlexItem (settingsButton).withWidth (iconButtonWidth));

    juce::FlexBox headerBand;
    headerBand.alignItems = juce::FlexBox::AlignItems::center;
    // The 24-unit row with its 4-unit margins takes 32 of the band's 44, and alignItems centres it
    // vertically.
    headerBand.items.add (juce::FlexItem (headerRow)
                              .withFlex (1.0f)
                              .withHeight (headerRowHeight)
                              .withMargin ({ 4.0f, sideMargin, 4.0f, sideMargin }));

    juce::FlexBox viewColumn;
    viewColumn.flexDirection = juce::FlexBox::Direction::column;
    viewColumn.items.add (juce::FlexItem (spectralView).withFlex (1.0f).withWidth ((float)getWidth()));

    juce::FlexBox tileRow;
    tileRow.items.add (juce::FlexItem (carrierTile).withFlex (120.0f / tileUnits));
    tileRow.items.add (spacerOfWidth (tileGap));
    tileRow.items.add (juce::FlexItem (bandsTile).withFlex (207.0f / tileUnits));
    tileRow.items.add (spacerOfWidth (tileGap));
    tileRow.items.add (juce::FlexItem (resolutionTile).withFlex (60.0f / tileUnits));
    tileRow.items.add (spacerOfWidth (tileGap));
    tileRow.items.add (juce::FlexItem (mixTile).withFlex (60.0f / tileUnits));

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (spacerOfHeight (topMargin));
    column.items.add (juce::FlexItem (headerBand).withHeight (headerBandHeight));
    column.items.add (juce::FlexItem (viewColumn).withFlex (1.0f));
    column.items.add (spacerOfHeight (viewToTilesGap));
    column.items.add (juce::FlexItem (tileRow)
                          .withHeight (tileRowHeight)
                          .withMargin ({ 0.0f, sideMargin, sideMargin, sideMargin }));
    // With the content at 600 units high, the view gets 600 less 14, 44, 6, 180 and the 16-unit
    // bottom margin, which is 340.
    column.performLayout (getLocalBounds());

    // The background spans the whole content, not only the spectral view's part.
    splitFrequencyBackground.setBounds (getLocalBounds());
}
