#pragma once

#include "tools/HangGuard.h"

#include <functional>

namespace test_support
{
constexpr int hangGuardMs = hang_guard::milliseconds;

/** Delivers the messages that are waiting on the message thread (the calling test thread) until
    none is left. */
void dispatchPendingMessages();

/** Delivers messages until condition() holds or timeoutMs passed; returns condition(). A wait for
    something that must happen keeps the default; a shorter limit only suits a wait that expects
    nothing to happen. */
bool dispatchMessagesUntil (const std::function<bool()>& condition, int timeoutMs = hangGuardMs);
} // namespace test_support
