#include "editor/Editor.h"

juce::String resolutionValueToText (double value)
{
    return juce::String (juce::roundToInt (value));
}

//==============================================================================
Editor::Content::Content (Editor& editor, Processor& processorToUse)
    : processor (processorToUse), carrierTile (editor), bandsTile (processorToUse),
      resolutionTile (processorToUse.getResolutionParameter(), ControlTileBase::inner, resolutionValueToText,
                      juce::translate ("tooltipResolution")),
      mixTile (processorToUse, editor.bypassController)
{
    setWantsKeyboardFocus (true);

    for (auto* tile :
         std::initializer_list<juce::Component*> { &carrierTile, &bandsTile, &resolutionTile, &mixTile })
        addAndMakeVisible (*tile);
}

void Editor::Content::resized()
{
    // The tiles' shares of the row's width: 120 : 207 : 60 : 60.
    constexpr float tileUnits = 448.0f;
    constexpr float gap = 2.0f;

    juce::FlexBox tileRow;
    tileRow.items.add (juce::FlexItem (carrierTile).withFlex (120.0f / tileUnits));
    tileRow.items.add (juce::FlexItem().withWidth (gap));
    tileRow.items.add (juce::FlexItem (bandsTile).withFlex (207.0f / tileUnits));
    tileRow.items.add (juce::FlexItem().withWidth (gap));
    tileRow.items.add (juce::FlexItem (resolutionTile).withFlex (60.0f / tileUnits));
    tileRow.items.add (juce::FlexItem().withWidth (gap));
    tileRow.items.add (juce::FlexItem (mixTile).withFlex (60.0f / tileUnits));

    // Above the row: a top margin, the header band and the spectral view, which take what the row
    // leaves.
    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem().withHeight (14.0f));
    column.items.add (juce::FlexItem().withHeight (44.0f));
    column.items.add (juce::FlexItem().withFlex (1.0f));
    column.items.add (juce::FlexItem().withHeight (6.0f));
    column.items.add (
        juce::FlexItem (tileRow).withHeight (180.0f).withMargin ({ 0.0f, 16.0f, 16.0f, 16.0f }));
    column.performLayout (getLocalBounds());
}

//==============================================================================
Editor::Editor (Processor& processorToUse, juce::ValueTree editorStateToUse)
    : juce::AudioProcessorEditor (processorToUse), veskarProcessor (processorToUse), bypassController (*this),
      editorState (std::move (editorStateToUse)), content (std::make_unique<Content> (*this, processorToUse))
{
    addAndMakeVisible (*content);
    setSize (designWidth, designHeight);
}

Editor::~Editor() = default;

void Editor::resized()
{
    const auto scale = juce::AffineTransform::scale ((float)getHeight() / (float)designHeight);
    content->setTransform (scale);
    content->setBounds (getLocalBounds().transformedBy (scale.inverted()));
}
