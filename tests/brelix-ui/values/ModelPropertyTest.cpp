/*
 * Checks ModelProperty, a typed cache of one ValueTree property. setValue writes the tree only
 * when the value differs from the cache, using an undo manager passed to the call or else the
 * model's own. The tree's change reports then update the cache and reach ModelPropertyListeners
 * synchronously. Changes made directly on the tree, including removal and undo, flow back the same
 * way. std::optional<int> maps an empty optional to a void var that stays in the tree.
 */
#include "brelix-ui/values/ModelProperty.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
const juce::Identifier name ("prop");

// Records the identifier of each change it hears, so tests can count notifications and check they
// concern the right property.
struct RecordingListener : brelix::ModelPropertyListener
{
    void propertyChanged (const brelix::ModelPropertySpec& spec) override
    {
        changes.push_back (spec.property);
    }
    std::vector<juce::Identifier> changes;
};
} // namespace

TEST (ModelProperty, WritesTheTreeAndTellsListenersOnlyOnChange)
{
    juce::ValueTree tree ("MODEL");
    // The property starts at false without writing the tree.
    brelix::ModelProperty<bool> property (tree, name, nullptr, false);
    RecordingListener listener;
    property.addListener (&listener);

    // false equals the cached default, so nothing is written and nobody is told.
    property.setValue (false);
    EXPECT_FALSE (tree.hasProperty (name)) << "the cached value is not written again";
    EXPECT_TRUE (listener.changes.empty());

    property.setValue (true);
    EXPECT_TRUE (property.get());
    EXPECT_TRUE (tree[name].isBool());
    ASSERT_EQ (listener.changes.size(), 1u) << "the tree reports the write before setValue returns";
    EXPECT_EQ (listener.changes[0], name);

    // A change made straight on the tree still reaches the cache and the listener, as the second
    // recorded change.
    tree.removeProperty (name, nullptr);
    EXPECT_FALSE (property.get()) << "a removed property reads as the default";
    EXPECT_EQ (listener.changes.size(), 2u);

    tree.setProperty ("other", 1, nullptr);
    EXPECT_EQ (listener.changes.size(), 2u) << "other properties are not this one's business";
    property.removeListener (&listener);
}

TEST (ModelProperty, OptionalIntIsAVoidPropertyWhenEmpty)
{
    juce::ValueTree tree ("MODEL");
    tree.setProperty (name, 700, nullptr);
    brelix::ModelProperty<std::optional<int>> property (tree, name, nullptr, std::nullopt);
    EXPECT_EQ (property.get(), std::optional<int> (700)) << "the constructor reads the tree";

    // Clearing writes a void var rather than removing the property.
    property.setValue (std::nullopt);
    EXPECT_TRUE (tree.hasProperty (name));
    EXPECT_TRUE (tree[name].isVoid());
    EXPECT_FALSE (property.get().has_value());

    // Writes through the value object reach the cache by way of the tree.
    property.getValueObject() = 480;
    EXPECT_EQ (property.get(), std::optional<int> (480));
}

TEST (ModelProperty, WritesWithTheGivenOrTheModelsUndoManager)
{
    juce::UndoManager modelUndo;
    juce::UndoManager otherUndo;
    juce::ValueTree tree ("MODEL");
    brelix::ModelProperty<bool> property (tree, name, &modelUndo, false);

    // No undo manager is passed here, so the one given at construction records the write.
    property.setValue (true);
    EXPECT_TRUE (modelUndo.canUndo());

    // An undo manager passed to the call takes the place of the model's, so undoing it brings back
    // true.
    property.setValue (false, &otherUndo);
    EXPECT_TRUE (otherUndo.canUndo());
    otherUndo.undo();
    EXPECT_TRUE (property.get());
}

TEST (ModelProperty, OptionalIntClearsAStoredZeroThroughAnUndoManager)
{
    // juce::var finds int 0 equal to void; the clear must still reach the tree.
    juce::UndoManager undo;
    juce::ValueTree tree ("MODEL");
    brelix::ModelProperty<std::optional<int>> property (tree, name, &undo, std::nullopt);
    RecordingListener listener;
    property.addListener (&listener);

    // Both the store of 0 and the later clear must count as changes, so the listener ends with
    // two.
    property.setValue (0);
    undo.beginNewTransaction();
    property.setValue (std::nullopt);
    EXPECT_TRUE (tree.hasProperty (name));
    EXPECT_TRUE (tree[name].isVoid());
    EXPECT_FALSE (property.get().has_value());
    EXPECT_EQ (listener.changes.size(), 2u);

    // Undo restores an int 0 and not a void, so the cache reads as a present zero.
    ASSERT_TRUE (undo.undo());
    EXPECT_TRUE (tree[name].isInt());
    EXPECT_EQ (property.get(), std::optional<int> (0));

    ASSERT_TRUE (undo.redo());
    EXPECT_TRUE (tree[name].isVoid());
    EXPECT_FALSE (property.get().has_value());
    property.removeListener (&listener);
}
