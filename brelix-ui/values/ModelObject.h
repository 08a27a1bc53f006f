#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brelix
{
/** Base of a model bound to its own juce::ValueTree; the derived class builds its
    ModelProperty members on that tree. */
class ModelObject
{
public:
    ModelObject (const juce::Identifier& treeType, juce::UndoManager* undoManagerToUse);
    virtual ~ModelObject();

    juce::ValueTree tree;
    juce::UndoManager* undoManager = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelObject)
};
} // namespace brelix
