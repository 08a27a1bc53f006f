/*
 * Keeps a typed copy of one tree property in step with the tree. The constructor reads the copy
 * from the tree, each setValue writes to the tree, and the tree's property-changed callback
 * re-reads the copy and tells listeners. The toVar and fromVar overloads convert between bool or
 * optional int and juce::var. A custom undoable action covers the one write that JUCE would
 * otherwise drop as equal.
 */
#include "brelix-ui/values/ModelProperty.h"

namespace brelix
{
namespace
{
juce::var toVar (bool v)
{
    return v;
}

juce::var toVar (const std::optional<int>& v)
{
    // An empty optional is stored as a void var, which fromVar maps back to an empty optional.
    return v.has_value() ? juce::var (*v) : juce::var();
}

void fromVar (const juce::var& v, bool& result)
{
    result = static_cast<bool> (v);
}

void fromVar (const juce::var& v, std::optional<int>& result)
{
    // Any var other than void or undefined goes through juce::var's int conversion.
    if (v.isVoid() || v.isUndefined())
        result.reset();
    else
        result = static_cast<int> (v);
}

/** An undoable write of one property that compares values with their types. */
class WritePropertyAction : public juce::UndoableAction
{
public:
    WritePropertyAction (juce::ValueTree treeToUse, juce::Identifier propertyToUse, juce::var newValueToUse,
                         juce::var oldValueToUse)
        : tree (std::move (treeToUse)), property (std::move (propertyToUse)),
          newValue (std::move (newValueToUse)), oldValue (std::move (oldValueToUse))
    {
    }

    bool perform() override
    {
        // No undo manager here, because this action is itself what the undo manager performs and
        // records.
        tree.setProperty (property, newValue, nullptr);
        return true;
    }

    bool undo() override
    {
        tree.setProperty (property, oldValue, nullptr);
        return true;
    }

private:
    juce::ValueTree tree;
    juce::Identifier property;
    juce::var newValue;
    juce::var oldValue;
};
} // namespace

template <typename T>
ModelProperty<T>::ModelProperty (juce::ValueTree treeToUse, juce::Identifier propertyToUse,
                                 juce::UndoManager* undoManagerToUse, T defaultValueToUse)
    : ModelPropertySpec{ std::move (treeToUse), std::move (propertyToUse) }, undoManager (undoManagerToUse),
      defaultValue (std::move (defaultValueToUse)), value (readFromTree())
{
    tree.addListener (this);
}

template <typename T>
ModelProperty<T>::~ModelProperty()
{
    tree.removeListener (this);
}

template <typename T>
T ModelProperty<T>::readFromTree() const
{
    // An absent property yields the default, and the default is not written into the tree.
    if (! tree.hasProperty (property))
        return defaultValue;

    T result{};
    fromVar (tree.getProperty (property), result);
    return result;
}

template <typename T>
void ModelProperty<T>::valueTreePropertyChanged (juce::ValueTree& changedTree,
                                                 const juce::Identifier& changedProperty)
{
    // A tree listener also hears other properties and the tree's children, so only this tree's own
    // property is taken.
    if (changedTree != tree || changedProperty != property)
        return;

    // Re-reading, rather than keeping the written value, keeps the cache equal to what the tree
    // holds, including writes from undo or from a juce::Value.
    value = readFromTree();
    listeners.call ([this] (Listener& l) { l.propertyChanged (*this); });
}

template <typename T>
void ModelProperty<T>::setValue (const T& v)
{
    setValue (v, nullptr);
}

template <typename T>
void ModelProperty<T>::setValue (const T& v, juce::UndoManager* um)
{
    // For example, setting true while the cache holds true returns here, with no undo transaction
    // and no listener call.
    if (v == value)
        return;

    // The cache is set before the tree write, and the tree's callback then re-reads it from the
    // tree.
    value = v;
    const auto newValue = toVar (v);
    // A per-call undo manager overrides the model's; when both are null the write has no undo.
    auto* undo = um != nullptr ? um : undoManager;
    // The stored var is read before the write so the custom action can restore it on undo.
    const auto* stored = tree.getPropertyPointer (property);

    // Through an undo manager JUCE skips a write that juce::var calls equal, and int 0 equals void:
    // clearing a stored 0 would never reach the tree.
    if (undo != nullptr && stored != nullptr && *stored == newValue &&
        ! stored->equalsWithSameType (newValue))
        undo->perform (new WritePropertyAction (tree, property, newValue, *stored));
    else
        tree.setProperty (property, newValue, undo);
}

template <typename T>
juce::Value ModelProperty<T>::getValueObject()
{
    // Writes through this Value use the model's undo manager and skip setValue's equality checks,
    // but the tree callback still refreshes the cache.
    return tree.getPropertyAsValue (property, undoManager);
}

// Only these two types are instantiated, matching the toVar and fromVar overloads; another T needs
// its own overloads and instantiation here.
template class ModelProperty<bool>;
template class ModelProperty<std::optional<int>>;
} // namespace brelix
