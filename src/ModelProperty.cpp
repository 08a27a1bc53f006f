/*
 * Keeps a typed cache of one ValueTree property, here for bool and std::optional<int>, converted
 * to and from juce::var by the local helpers. The constructor fills the cache from the tree, or
 * from the default when the property is absent, and then listens to the tree. A change to the
 * watched property refreshes the cache and notifies listeners. setValue updates the cache first
 * and then writes the tree, whose synchronous callback re-reads the value and notifies listeners
 * too.
 */
#include "ModelProperty.h"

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
    return v.has_value() ? juce::var (*v) : juce::var();
}

void fromVar (const juce::var& v, bool& result)
{
    result = static_cast<bool> (v);
}

void fromVar (const juce::var& v, std::optional<int>& result)
{
    // A void or undefined var means no value and empties the optional; any other var is cast to
    // int.
    if (v.isVoid() || v.isUndefined())
        result.reset();
    else
        result = static_cast<int> (v);
}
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
    // An absent property gives the default: a default of true would otherwise read as false.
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
    if (changedTree != tree || changedProperty != property)
        return;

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
    // An equal value writes nothing, so neither listeners nor the undo manager see a change.
    if (v == value)
        return;

    value = v;
    // A given undo manager takes precedence; nullptr falls back to the one from construction.
    tree.setProperty (property, toVar (v), um != nullptr ? um : undoManager);
}

template <typename T>
juce::Value ModelProperty<T>::getValueObject()
{
    return tree.getPropertyAsValue (property, undoManager);
}

// Only these two types have toVar and fromVar overloads.
template class ModelProperty<bool>;
template class ModelProperty<std::optional<int>>;
} // namespace brelix
