#pragma once

#include <functional>

namespace test_support
{
/** Delivers the messages that are waiting on the message thread (the calling test thread) until
    none is left. */
void dispatchPendingMessages();

/** Delivers messages until condition() holds or timeoutMs passed; returns condition(). */
bool dispatchMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 2000);
} // namespace test_support
