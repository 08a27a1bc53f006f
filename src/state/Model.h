#pragma once

#include "brelix-ui/values/CallbackValueListener.h"
#include "brelix-ui/values/ModelObject.h"
#include "brelix-ui/values/ModelProperty.h"
#include "state/Settings.h"

#include <optional>

/** The editor's view of the per-user preferences. It loads them from the settings file and writes
    every later change back. Its tree is not part of the plug-in state. Message thread only. */
class Model : public brelix::ModelObject
{
public:
    explicit Model (juce::UndoManager* undoManagerToUse);
    ~Model() override;

    /** Show tooltips. */
    brelix::ModelProperty<bool> tooltipWindow;
    /** Height for editors without a stored height; empty means the design height. */
    brelix::ModelProperty<std::optional<int>> customDefaultEditorHeight;

private:
    void pushShowTooltipsToSettings();
    void pushDefaultHeightToSettings();

    Settings settings;
    brelix::CallbackValueListener tooltipPusher;
    brelix::CallbackValueListener heightPusher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Model)
};
