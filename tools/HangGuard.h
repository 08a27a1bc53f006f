#pragma once

namespace hang_guard
{
/** The limit of a wait for an event that must come: only a guard against a hang, so long that no
    machine, however busy or slowed by a sanitizer, reaches it while the event is still on its way.
    The tools and the tests that drive the plug-in wait under the same one. */
constexpr int milliseconds = 3 * 60 * 1000;
} // namespace hang_guard
