/*
 * Checks ValueChangedCallback, which calls a typed function with a Value's contents from the
 * message loop. It calls once after triggerAsyncCall and once for each change, converting the var
 * to bool, to int or to a detached juce::Value.
 */
#include "values/ValueChangedCallback.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

TEST (ValueChangedCallback, AsyncCallThenOneCallPerChange)
{
    juce::Value source (false);
    std::vector<bool> calls;
    ValueChangedCallback<bool> callback (source, [&] (const bool& v) { calls.push_back (v); });

    // The triggered call waits for the message loop and then reports the current value, false.
    callback.triggerAsyncCall();
    EXPECT_TRUE (calls.empty());
    test_support::dispatchPendingMessages();
    EXPECT_EQ (calls, std::vector<bool>{ false });

    // Each change dispatched on its own gives its own call.
    source = true;
    test_support::dispatchPendingMessages();
    source = false;
    test_support::dispatchPendingMessages();
    EXPECT_EQ (calls, (std::vector<bool>{ false, true, false }));
}

TEST (ValueChangedCallback, IntConversion)
{
    juce::Value source{ juce::var() };
    std::vector<int> calls;
    ValueChangedCallback<int> callback (source, [&] (const int& v) { calls.push_back (v); });

    source = 7;
    test_support::dispatchPendingMessages();
    // The string "12" converts to the int 12.
    source = "12";
    test_support::dispatchPendingMessages();
    EXPECT_EQ (calls, (std::vector<int>{ 7, 12 }));
}

TEST (ValueChangedCallback, ValueInstanceGetsASnapshotNotTheSharedSource)
{
    juce::Value source (600);
    juce::var received;
    ValueChangedCallback<juce::Value> callback (source,
                                                [&] (const juce::Value& v)
                                                {
                                                    received = v.getValue();
                                                    juce::Value copy (v);
                                                    copy = 1; // must not reach the source
                                                });

    source = 720;
    test_support::dispatchPendingMessages();
    EXPECT_EQ (received, juce::var (720));
    // The source still holds 720, so the write inside the callback went to a copy.
    EXPECT_EQ (source.getValue(), juce::var (720));
}
