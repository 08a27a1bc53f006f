/*
 * Checks BoolStateProperty and OptionalIndexStateProperty, which keep a cached value for one
 * property of a juce::ValueTree, each with a default and a constraint function applied by
 * setValue. The cache follows writes to the tree, including strings, out-of-range doubles and NaN,
 * and refills from a replacement tree, with defaults for absent properties. setValue writes bool
 * or int64 back, and an empty optional as a void property. Value objects read and write through
 * the property and hear changes asynchronously, once per burst; compareExchangeCachedValue changes
 * only the cache until writeCachedValue.
 */
#include "values/ValueTreeProperty.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace
{
const juce::Identifier flag ("flag");
const juce::Identifier presetIndex ("index");

using OptionalIndex = std::optional<std::uint64_t>;

// Constraint functions that accept every value unchanged.
bool identity (bool v)
{
    return v;
}
OptionalIndex identityIndex (OptionalIndex v)
{
    return v;
}

/** Counts the change notifications a juce::Value delivers. */
struct ChangeCounter : juce::Value::Listener
{
    void valueChanged (juce::Value&) override { ++count; }
    int count = 0;
};
} // namespace

TEST (ValueTreeProperty, FreshTreeGivesTheDefaults)
{
    juce::ValueTree tree ("Processor");
    BoolStateProperty trueByDefault (tree, "a", true, identity);
    BoolStateProperty falseByDefault (tree, "b", false, identity);
    OptionalIndexStateProperty emptyByDefault (tree, presetIndex, {}, identityIndex);

    EXPECT_TRUE (trueByDefault.get());
    EXPECT_FALSE (falseByDefault.get());
    EXPECT_FALSE (emptyByDefault.get().has_value());
    EXPECT_EQ (tree.getNumProperties(), 0) << "a property nobody wrote stays absent";
}

TEST (ValueTreeProperty, BoolCacheFollowsTheTree)
{
    struct Case
    {
        juce::var stored;
        bool expected;
    };
    // A void var gives true, the default passed at 766, while strings and numbers convert by
    // value, so "0" and 0 are false and "1" and 2 are true.
    const Case cases[] = {
        { true, true }, { false, false }, { "0", false },        { "1", true },
        { 0, false },   { 2, true },      { juce::var(), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        juce::ValueTree tree ("Processor");
        BoolStateProperty property (tree, flag, true, identity);

        property.setValue (! c.expected); // make sure the write below changes the cache if it should
        tree.setProperty (flag, c.stored, nullptr);
        EXPECT_EQ (property.get(), c.expected);
    }
}

TEST (ValueTreeProperty, OptionalCacheFollowsTheTree)
{
    struct Case
    {
        juce::var stored;
        OptionalIndex expected;
    };
    // Negative numbers give 0, 4.9 truncates to 4, 1e300 saturates at the largest int64, NaN gives
    // 0 and void gives an empty optional.
    const Case cases[] = {
        { 6, 6u },
        { juce::int64 (1) << 40, std::uint64_t (1) << 40 },
        { -3, 0u },
        { "7", 7u },
        { juce::var(), std::nullopt },
        { 4.9, 4u },
        // Doubles from a hostile state, beyond the integer range or not numbers at all.
        { 1e300, std::uint64_t (std::numeric_limits<juce::int64>::max()) },
        { -1e300, 0u },
        { std::numeric_limits<double>::quiet_NaN(), 0u },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        juce::ValueTree tree ("Processor");
        OptionalIndexStateProperty property (tree, presetIndex, {}, identityIndex);

        // 99 differs from every expected value, so each check sees the cache actually change.
        property.setValue (99u);
        tree.setProperty (presetIndex, c.stored, nullptr);
        EXPECT_EQ (property.get(), c.expected);
    }
}

TEST (ValueTreeProperty, SetValueConstrainsCachesAndWritesTheTree)
{
    juce::ValueTree tree ("Processor");
    // This constraint caps indices at 13 and leaves an empty optional alone.
    OptionalIndexStateProperty property (
        tree, presetIndex, {},
        [] (OptionalIndex v) -> OptionalIndex
        { return v.has_value() ? OptionalIndex (std::min<std::uint64_t> (*v, 13)) : v; });

    property.setValue (40u);
    EXPECT_EQ (property.get(), OptionalIndex (13u));
    // The index is written as an int64 var.
    EXPECT_TRUE (tree[presetIndex].isInt64());
    EXPECT_EQ (static_cast<juce::int64> (tree[presetIndex]), 13);

    property.setValue (std::nullopt);
    EXPECT_FALSE (property.get().has_value());
    EXPECT_TRUE (tree.hasProperty (presetIndex)) << "an empty value stays as a void property";
    EXPECT_TRUE (tree[presetIndex].isVoid());

    juce::ValueTree boolTree ("Processor");
    BoolStateProperty boolProperty (boolTree, flag, true, identity);
    boolProperty.setValue (false);
    EXPECT_TRUE (boolTree[flag].isBool());
    EXPECT_FALSE (static_cast<bool> (boolTree[flag]));
}

TEST (ValueTreeProperty, ReplacedTreeRefillsTheCacheWithDefaultsForMissingProperties)
{
    juce::ValueTree state ("Processor");
    BoolStateProperty gate (state, flag, true, identity);
    OptionalIndexStateProperty preset (state, presetIndex, {}, identityIndex);
    gate.setValue (false);
    preset.setValue (4u);

    juce::ValueTree loaded ("Processor");
    loaded.setProperty (presetIndex, 9, nullptr);
    state = loaded; // what replacing the parameter state does to its tree member

    EXPECT_TRUE (gate.get()) << "missing from the new tree: back to the default";
    EXPECT_EQ (preset.get(), OptionalIndex (9u));

    // The properties follow the new tree from now on.
    loaded.setProperty (flag, false, nullptr);
    EXPECT_FALSE (gate.get());
}

TEST (ValueTreeProperty, ValueObjectsReadWriteAndHearChangesAsynchronously)
{
    juce::ValueTree tree ("Processor");
    auto property = std::make_unique<BoolStateProperty> (tree, flag, true, identity);
    // The Value object reads and writes through the property's cache and the tree.
    auto value = property->getValueObject();
    ChangeCounter counter;
    value.addListener (&counter);

    EXPECT_TRUE (static_cast<bool> (value.getValue()));

    value = false;
    EXPECT_FALSE (property->get());
    EXPECT_FALSE (static_cast<bool> (tree[flag]));

    tree.setProperty (flag, true, nullptr);
    tree.setProperty (flag, false, nullptr);
    tree.setProperty (flag, true, nullptr);
    EXPECT_EQ (counter.count, 0) << "notifications are asynchronous";
    test_support::dispatchPendingMessages();
    EXPECT_EQ (counter.count, 1) << "one notification per burst of changes";

    // Destroys the property while its Value still exists.
    property.reset();
    EXPECT_TRUE (value.getValue().isVoid()) << "a value outliving its property reads void";
    value = false; // ignored, must not crash
    // The tree keeps the last value written, true from the burst above.
    EXPECT_TRUE (static_cast<bool> (tree[flag]));
    value.removeListener (&counter);
}

TEST (ValueTreeProperty, CompareExchangeChangesOnlyTheCacheUntilWritten)
{
    juce::ValueTree tree ("Processor");
    BoolStateProperty modified (tree, flag, false, identity);

    // Succeeds only when the cache holds the expected false, and then sets the cache to true.
    EXPECT_TRUE (modified.compareExchangeCachedValue (false, true));
    EXPECT_FALSE (modified.compareExchangeCachedValue (false, true))
        << "a second change in a burst does nothing";
    EXPECT_TRUE (modified.get());
    // The tree still lacks the property: only the cache changed.
    EXPECT_FALSE (tree.hasProperty (flag));

    // Copies the cached true into the tree.
    modified.writeCachedValue();
    EXPECT_TRUE (static_cast<bool> (tree[flag]));
}
