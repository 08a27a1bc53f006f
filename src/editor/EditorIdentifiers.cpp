/*
 * Defines the one instance of each editor identifier that the header declares extern.
 */
#include "editor/EditorIdentifiers.h"

namespace EditorIdentifiers
{
const juce::Identifier lastHeight ("LastHeight");
const juce::Identifier popupItemIndent ("popupItemIndent");
const juce::Identifier popupItemInitialSelected ("popupItemInitialSelected");
} // namespace EditorIdentifiers
