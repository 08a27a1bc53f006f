/*
 * Keeps one record per pressed pointer and matches each drag and release to its record. It tells
 * listeners of every step and empties itself once the last pointer is up.
 */
#include "brelix-ui/gestures/TouchList.h"

#include <cmath>

namespace brelix
{
namespace
{
// The event's mouse-down point is rounded to screen pixels separately from the record's: allow that.
constexpr int maxStartOffsetPixels = 2;
} // namespace

void TouchList::press (const TouchEvent& e)
{
    // touchesBegan comes only for a press into an empty list, before that press's touchStarted.
    if (touches.empty())
        listeners.call ([] (Listener& l) { l.touchesBegan(); });

    // A new record may move the vector, so record references handed to listeners last only until
    // the next press.
    touches.emplace_back (e, keepHistory);
    auto& record = touches.back();
    listeners.call ([&record] (Listener& l) { l.touchStarted (record); });
}

void TouchList::drag (const TouchEvent& e)
{
    if (auto* record = findRecord (e))
    {
        record->addPoint ({ e.event.eventTime.toMilliseconds(), e.screenPosition });
        listeners.call ([record] (Listener& l) { l.touchMoved (*record); });
    }
}

void TouchList::release (const TouchEvent& e)
{
    auto* record = findRecord (e);

    if (record == nullptr)
        return;

    record->addPoint ({ e.event.eventTime.toMilliseconds(), e.screenPosition });
    record->ended = true;
    listeners.call ([record] (Listener& l) { l.touchEnded (*record); });

    if (getNumActive() == 0)
    {
        listeners.call ([] (Listener& l) { l.allTouchesEnded(); });
        touches.clear();
    }
}

int TouchList::getNumActive() const noexcept
{
    return static_cast<int> (
        std::count_if (touches.begin(), touches.end(), [] (const TouchRecord& t) { return ! t.ended; }));
}

TouchRecord TouchList::getMerged() const
{
    TouchRecord merged;

    for (size_t i = 0; i < touches.size(); ++i)
        merged.merge (touches[i], static_cast<int> (i));

    // Merging at index 0 copies the first record's flag, so the list's own setting replaces it.
    merged.keepHistory = keepHistory;
    return merged;
}

TouchRecord* TouchList::findRecord (const TouchEvent& e)
{
    const auto downTime = e.event.mouseDownTime.toMilliseconds();

    for (auto& t : touches)
    {
        const auto offset = t.first().position - e.screenDownPosition;

        // A match is an open record with the same down time and source type whose start lies
        // within 2 px, with distances truncated: an offset of (2, 2) gives 2 and matches, while
        // (3, 0) does not.
        if (! t.ended && t.first().time == downTime && t.sourceType == e.sourceType &&
            static_cast<int> (std::hypot (offset.x, offset.y)) <= maxStartOffsetPixels)
            return &t;
    }

    return nullptr;
}
} // namespace brelix
