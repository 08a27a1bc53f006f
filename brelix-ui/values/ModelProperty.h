#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>

namespace brelix
{
/** Where a model property lives: its tree and its name. */
struct ModelPropertySpec
{
    juce::ValueTree tree;
    juce::Identifier property;
};

/** Told when a ModelProperty of any value type changed. */
class ModelPropertyListener
{
public:
    virtual ~ModelPropertyListener() = default;
    virtual void propertyChanged (const ModelPropertySpec& property) = 0;
};

/** A typed property of a model's tree with a cached value. Readers use the cache; writes go into
    the tree, which reports them back synchronously. Message thread only.
    Instantiated for bool and std::optional<int> (an empty optional is a void var in the tree). */
template <typename T>
class ModelProperty : public juce::ValueTree::Listener, public ModelPropertySpec
{
public:
    using Listener = ModelPropertyListener;

    ModelProperty (juce::ValueTree treeToUse, juce::Identifier propertyToUse,
                   juce::UndoManager* undoManagerToUse, T defaultValueToUse);
    ~ModelProperty() override;

    void valueTreePropertyChanged (juce::ValueTree& changedTree,
                                   const juce::Identifier& changedProperty) override;

    /** Writes v with the model's undo manager; nothing happens when v equals the cached value. */
    virtual void setValue (const T& v);
    /** Writes v with um, or with the model's undo manager when um is null. */
    virtual void setValue (const T& v, juce::UndoManager* um);

    const T& get() const noexcept { return value; }

    /** A juce::Value of the property in the tree itself; writes through it reach the cache. */
    juce::Value getValueObject();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    T readFromTree() const;

    juce::ListenerList<Listener> listeners;
    juce::UndoManager* undoManager = nullptr;
    T defaultValue;
    T value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelProperty)
};

extern template class ModelProperty<bool>;
extern template class ModelProperty<std::optional<int>>;
} // namespace brelix
