/*
 * Accumulates the path of one pointer: total pixel distance, distance per direction, and the speed
 * and direction of the latest step. The history holds every moved-to point, or only the start and
 * the latest. merge folds records into a running mean, so several pointers can be treated as one.
 * The millimetre getters convert using the display under the latest position.
 */
#include "brelix-ui/gestures/TouchRecord.h"

#include "brelix-ui/gestures/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace brelix
{
namespace
{
// A pointer that has not moved for longer than this is resting: its speed drops to 0.
constexpr double restSeconds = 0.2;

// Ties go to the lower index, so an all-zero array gives none.
int argMax (const std::array<double, TouchRecord::numDirections>& values) noexcept
{
    return static_cast<int> (std::max_element (values.begin(), values.end()) - values.begin());
}

juce::Point<int> scaled (juce::Point<int> p, double factor)
{
    return { static_cast<int> (p.x * factor), static_cast<int> (p.y * factor) };
}
} // namespace

TouchRecord::TouchRecord (const TouchEvent& e, bool keepWholeHistory)
    : sourceType (e.sourceType), clicks (e.event.getNumberOfClicks()), modifiers (e.event.mods.getRawFlags()),
      component (e.component), keepHistory (keepWholeHistory)
{
    const Point start { e.event.eventTime.toMilliseconds(), e.screenDownPosition };
    history.push_back (start);

    // A second copy of the start is overwritten by each move, so the first entry stays the start.
    if (! keepHistory)
        history.push_back (start);
}

void TouchRecord::addPoint (Point p)
{
    const auto& last = latest();
    const auto dx = p.position.x - last.position.x;
    const auto dy = p.position.y - last.position.y;
    const auto step = std::hypot (static_cast<double> (dx), static_cast<double> (dy));
    const auto seconds = static_cast<double> (p.time - last.time) * 0.001;
    distance += step;

    if (step > 0.0)
    {
        // Equal components count as horizontal, so a step of (3, -3) counts as right.
        if (std::abs (dx) < std::abs (dy))
            direction = dy <= 0 ? up : down;
        else
            direction = dx <= 0 ? left : right;

        perDirection[(size_t)direction] += step;

        // A step within the same millisecond keeps the previous speed.
        if (seconds > 0.0)
            speed = step / seconds;

        if (keepHistory)
            history.push_back (p);
        else
            history.back() = p;
    }
    else if (seconds > restSeconds)
    {
        speed = 0.0;
    }
}

void TouchRecord::merge (const TouchRecord& touch, int index)
{
    if (index == 0)
    {
        *this = touch;
        return;
    }

    // Running mean: (mean + touch / index) × index / (index + 1). Example: 10 merged with 20 at
    // index 1 gives 15, then 30 at index 2 gives (15 + 15) × 2/3 = 20.
    const auto w = 1.0 / index;
    const auto f = index / (index + 1.0);

    clicks = std::max (clicks, touch.clicks);
    modifiers |= touch.modifiers;
    distance += w * touch.distance;
    speed += w * touch.speed;
    ended = ended && touch.ended;

    // Only the two ends of the history are averaged. A single entry is both ends (a touch that has not
    // moved yet); an empty record starts from nothing at the touch's start time.
    if (history.empty())
        history = { { touch.first().time, {} }, { touch.first().time, {} } };
    else
        history = { first(), latest() };

    auto& start = history.front();
    auto& end = history.back();
    // Positions are truncated to whole pixels at each scaling.
    start.position += scaled (touch.first().position, w);
    start.time = std::min (start.time, touch.first().time);
    end.position += scaled (touch.latest().position, w);
    end.time = std::max (end.time, touch.latest().time);

    const auto previousDominant = getDominantDirection();

    for (size_t k = 0; k < perDirection.size(); ++k)
        perDirection[k] = (perDirection[k] + w * touch.perDirection[k]) * f;

    direction = argMax (perDirection);

    // After a reset the dominant direction is none, and any later merge either resets again or
    // keeps none, so one disagreement fixes the merged dominant direction at none. The direction
    // field keeps the argMax taken just before.
    if (previousDominant != touch.getDominantDirection())
        perDirection = { 1.0, 0.0, 0.0, 0.0, 0.0 }; // the touches disagree: no common direction

    distance *= f;
    speed *= f;
    start.position = scaled (start.position, f);
    end.position = scaled (end.position, f);
}

double TouchRecord::getDistanceMillimetres() const
{
    return pixelsToMillimetres (distance, latest().position);
}

double TouchRecord::getSpeedMillimetres() const
{
    return pixelsToMillimetres (speed, latest().position);
}

double TouchRecord::getAverageSpeedMillimetres() const
{
    const auto seconds = static_cast<double> (latest().time - first().time) * 0.001;
    // Mean speed over the whole record; a record with no elapsed time gives 0.
    return seconds > 0.0 ? getDistanceMillimetres() / seconds : 0.0;
}

int TouchRecord::getDominantDirection() const noexcept
{
    return argMax (perDirection);
}

int TouchRecord::getAxisClass (int directionIndex) noexcept
{
    if (directionIndex == left || directionIndex == right)
        return 1;

    if (directionIndex == up || directionIndex == down)
        return 2;

    return 0;
}
} // namespace brelix
