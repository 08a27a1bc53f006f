/*
 * Checks that a brelix::AsyncCallback runs its function only when pending messages are dispatched,
 * not when triggered. Any number of triggers before one dispatch, including one from another
 * thread, give a single call. Destroying it with a trigger still pending gives none.
 */
#include "brelix-ui/core/AsyncCallback.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

TEST (AsyncCallback, TriggersBeforeTheCallCoalesceIntoOne)
{
    int calls = 0;
    brelix::AsyncCallback callback ([&] { ++calls; });

    callback.triggerAsyncUpdate();
    callback.triggerAsyncUpdate();
    std::thread other ([&] { callback.triggerAsyncUpdate(); });
    other.join();
    EXPECT_EQ (calls, 0) << "the call happens on the message thread, later";

    test_support::dispatchPendingMessages();
    EXPECT_EQ (calls, 1);

    callback.triggerAsyncUpdate();
    test_support::dispatchPendingMessages();
    EXPECT_EQ (calls, 2);
}

TEST (AsyncCallback, DestroyedWithAPendingTriggerNeverCalls)
{
    // The count lives in a shared_ptr captured by copy, so it can still be read after the callback
    // and its function are destroyed.
    auto calls = std::make_shared<int> (0);
    auto callback = std::make_unique<brelix::AsyncCallback> ([calls] { ++*calls; });

    callback->triggerAsyncUpdate();
    callback.reset();
    test_support::dispatchPendingMessages();
    EXPECT_EQ (*calls, 0);
}
