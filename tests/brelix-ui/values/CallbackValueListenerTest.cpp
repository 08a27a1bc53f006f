#include "brelix-ui/values/CallbackValueListener.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

TEST (CallbackValueListener, CallsOnceForEveryChangeOfAnyAddedValue)
{
    std::vector<juce::var> seen;
    juce::Value first (1);
    juce::Value second ("a");

    {
        brelix::CallbackValueListener listener ([&] (juce::Value& v) { seen.push_back (v.getValue()); });

        // The listener keeps its own copies, so the caller's temporaries may go.
        listener.addValue (juce::Value (first), true);
        listener.addValue (juce::Value (second), false);
        ASSERT_EQ (seen.size(), 1u) << "callNow calls at once, on the calling thread";
        EXPECT_EQ (seen[0], juce::var (1));

        first = 2;
        test_support::dispatchPendingMessages();
        second = "b";
        test_support::dispatchPendingMessages();

        ASSERT_EQ (seen.size(), 3u);
        EXPECT_EQ (seen[1], juce::var (2));
        EXPECT_EQ (seen[2], juce::var ("b"));

        first = 3;
    }

    // A change pending when the listener went away reaches nobody.
    test_support::dispatchPendingMessages();
    EXPECT_EQ (seen.size(), 3u);
}
