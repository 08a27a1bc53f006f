/*
 * Holds two editor settings in the model's tree, tooltip display and a custom default editor
 * height, and mirrors each one into the shared settings object. The constructor first copies the
 * settings' current values into the tree and only then adds the tree values to the pushers. After
 * that, changes to either tree value call the matching push method.
 */
#include "state/Model.h"

Model::Model (juce::UndoManager* undoManagerToUse)
    : brelix::ModelObject ("MODEL", undoManagerToUse),
      tooltipWindow (tree, "tooltipWindow", undoManager, false),
      customDefaultEditorHeight (tree, "customDefaultEditorHeight", undoManager, std::nullopt),
      tooltipPusher ([this] (juce::Value&) { pushShowTooltipsToSettings(); }),
      heightPusher ([this] (juce::Value&) { pushDefaultHeightToSettings(); })
{
    tooltipWindow.setValue (static_cast<bool> (settings.getShowTooltipsValue().getValue()));
    tooltipPusher.addValue (tooltipWindow.getValueObject(), false);

    const auto height = settings.getDefaultHeightValue().getValue();
    // A void height in the settings means no custom height and becomes an empty optional;
    // pushDefaultHeightToSettings maps an empty optional back to a void var.
    customDefaultEditorHeight.setValue (height.isVoid() ? std::nullopt
                                                        : std::optional<int> (static_cast<int> (height)));
    heightPusher.addValue (customDefaultEditorHeight.getValueObject(), false);
}

Model::~Model() = default;

void Model::pushShowTooltipsToSettings()
{
    settings.getShowTooltipsValue() = tooltipWindow.get();
}

void Model::pushDefaultHeightToSettings()
{
    const auto& height = customDefaultEditorHeight.get();
    settings.getDefaultHeightValue() = height.has_value() ? juce::var (*height) : juce::var();
}
