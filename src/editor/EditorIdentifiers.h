#pragma once

#include <juce_core/juce_core.h>

/** Property names and component IDs that the editor's units share. */
namespace EditorIdentifiers
{
/** The editor state's height property. */
extern const juce::Identifier lastHeight;
/** The component property of a popup-menu row that holds its item's indent. */
extern const juce::Identifier popupItemIndent;
/** The component ID of the popup-menu row of the initially selected item, by which the menu finds it. */
extern const juce::Identifier popupItemInitialSelected;
} // namespace EditorIdentifiers
