/*
 * Checks ValueAdapter, a juce::Value source that reads and writes another Value through two
 * optional converters. With logical not as both converters it inverts in each direction and tells
 * listeners asynchronously; with empty converters values pass through unchanged.
 */
#include "values/ValueAdapter.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct ChangeCounter : juce::Value::Listener
{
    void valueChanged (juce::Value&) override { ++count; }
    int count = 0;
};

juce::var invert (const juce::var& v)
{
    return std::logical_not<bool>() (static_cast<bool> (v));
}
} // namespace

TEST (ValueAdapter, LogicalNotConvertersInvertBothWays)
{
    juce::Value source (false);
    // Both converters are invert, so reads and writes are each negated; the source starts false,
    // so the adapted value reads true.
    juce::Value inverted (new ValueAdapter (source, invert, invert));
    ChangeCounter counter;
    inverted.addListener (&counter);

    EXPECT_TRUE (static_cast<bool> (inverted.getValue()));

    inverted = true;
    EXPECT_FALSE (static_cast<bool> (source.getValue()));

    source = true;
    EXPECT_FALSE (static_cast<bool> (inverted.getValue()));
    EXPECT_EQ (counter.count, 0) << "listeners hear of changes asynchronously";
    test_support::dispatchPendingMessages();
    EXPECT_GE (counter.count, 1);
    inverted.removeListener (&counter);
}

TEST (ValueAdapter, WithoutConvertersPassesValuesThrough)
{
    juce::Value source (3);
    // Empty converters let values pass straight through, even a string replacing an int.
    juce::Value adapted (new ValueAdapter (source, {}, {}));

    EXPECT_EQ (adapted.getValue(), juce::var (3));
    adapted = "x";
    EXPECT_EQ (source.getValue(), juce::var ("x"));
}
