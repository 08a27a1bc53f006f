#pragma once

#include <functional>

namespace test_support
{
/** The limit of a wait for an event that must come: only a guard against a hang, so long that no
    machine, however busy or slowed by a sanitizer, reaches it while the event is still on its way. */
constexpr int hangGuardMs = 3 * 60 * 1000;

/** Delivers the messages that are waiting on the message thread (the calling test thread) until
    none is left. */
void dispatchPendingMessages();

/** Delivers messages until condition() holds or timeoutMs passed; returns condition(). A wait for
    something that must happen keeps the default; a shorter limit only suits a wait that expects
    nothing to happen. */
bool dispatchMessagesUntil (const std::function<bool()>& condition, int timeoutMs = hangGuardMs);
} // namespace test_support
