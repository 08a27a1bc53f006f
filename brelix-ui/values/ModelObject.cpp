/*
 * Creates the model's own tree of the given type and keeps the undo manager, which may be null,
 * beside it.
 */
#include "brelix-ui/values/ModelObject.h"

namespace brelix
{
ModelObject::ModelObject (const juce::Identifier& treeType, juce::UndoManager* undoManagerToUse)
    : tree (treeType), undoManager (undoManagerToUse)
{
}

ModelObject::~ModelObject() = default;
} // namespace brelix
