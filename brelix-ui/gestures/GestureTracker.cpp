/*
 * Turns the pointers of one gesture into a kind by listening to its own TouchList. The first press
 * records the starting state and starts a hold timer, each move reclassifies, and the last release
 * notifies listeners and then resets. Each classification charges the milliseconds since lastTime
 * to one kind in kindTime. The kind with the most time becomes the current kind, so a short
 * misreading does not flip the result.
 */
#include "brelix-ui/gestures/GestureTracker.h"

#include "brelix-ui/gestures/ScreenMetrics.h"

#include <algorithm>
#include <cmath>

namespace brelix
{
namespace
{
int distanceBetween (juce::Point<int> a, juce::Point<int> b)
{
    const auto d = a - b;
    return static_cast<int> (std::hypot (d.x, d.y));
}
} // namespace

GestureTracker::GestureTracker (bool keepWholeHistory) : touches (keepWholeHistory)
{
    touches.addListener (this);
}

GestureTracker::~GestureTracker()
{
    touches.removeListener (this);
}

int GestureTracker::getDominantKind() const noexcept
{
    return static_cast<int> (std::max_element (kindTime.begin(), kindTime.end()) - kindTime.begin());
}

void GestureTracker::addTime (int kindToCharge)
{
    const auto& all = touches.getTouches();

    if (all.empty())
        return;

    auto now = all.front().latest().time;

    for (const auto& t : all)
        now = std::max (now, t.latest().time);

    account (kindToCharge, now);
}

void GestureTracker::reset()
{
    kind = none;
    holdFired = false;
    firstClicks = 0;
    maxTouches = 0;
    firstSourceType = 0;
    firstComponent = nullptr;
    startPosition = currentPosition = {};
    firstModifiers = 0;
    direction = 0;
    pinchAxis = 0;
    scale = 1.0;
    kindTime.fill (0);
}

void GestureTracker::touchesBegan()
{
    listeners.call ([this] (Listener& l) { l.gestureStarted (*this); });
}

void GestureTracker::touchStarted (TouchRecord& touch)
{
    const auto numTouches = static_cast<int> (touches.getTouches().size());
    maxTouches = std::max (maxTouches, numTouches);

    // Only the first pointer of a gesture sets the starting state; later pointers only raise
    // maxTouches.
    if (numTouches != 1)
        return;

    kind = touching;
    firstClicks = touch.clicks;
    firstSourceType = touch.sourceType;
    firstComponent = touch.component;
    startPosition = currentPosition = touch.first().position;
    firstModifiers = touch.modifiers;
    // One millisecond for touching beats the zero held by none, so touching stays dominant until
    // another kind gathers more time.
    kindTime[touching] = 1;
    lastTime = touch.first().time;
    listeners.call ([this] (Listener& l) { l.gestureUpdated (*this); });

    if (juce::isPositiveAndBelow (touch.sourceType, static_cast<int> (holdDelay.size())))
        startTimer (holdDelay[(size_t)touch.sourceType]);
}

void GestureTracker::touchMoved (TouchRecord&)
{
    classify();

    if (kind != touching)
        listeners.call ([this] (Listener& l) { l.gestureUpdated (*this); });
}

void GestureTracker::allTouchesEnded()
{
    // Stopping the timer first keeps a pending hold from firing after the end, and listeners see
    // the final state before reset clears it.
    stopTimer();
    listeners.call ([this] (Listener& l) { l.gestureEnded (*this); });
    reset();
}

void GestureTracker::timerCallback()
{
    stopTimer();

    if (kind == touching)
    {
        holdFired = true;
        listeners.call ([this] (Listener& l) { l.gestureHeld (*this); });
    }
}

void GestureTracker::classify()
{
    const auto& all = touches.getTouches();

    if (all.empty())
        return;

    // While touching leads and every pointer is within the tap tolerance, nothing is charged.
    // lastTime stays put, so that time later goes to whichever kind ends the tap.
    if (getDominantKind() == touching &&
        std::all_of (all.begin(), all.end(),
                     [this] (const TouchRecord& t) { return t.getDistanceMillimetres() < tapTolerance; }))
        return;

    const auto merged = touches.getMerged();
    const auto mergedDirection = merged.getDominantDirection();
    int stepKind;

    // A common direction means drag or swipe, and a swipe needs every pointer to be fast and far.
    if (mergedDirection != TouchRecord::none)
    {
        direction = mergedDirection;
        stepKind =
            std::all_of (all.begin(), all.end(), [this] (const TouchRecord& t) { return isFastAndFar (t); })
                ? swipe
                : drag;
    }
    else
    {
        stepKind = classifyPinch (merged);
    }

    addTime (stepKind);
    kind = getDominantKind();
    currentPosition = merged.latest().position;
}

bool GestureTracker::isFastAndFar (const TouchRecord& t) const
{
    const auto horizontal = TouchRecord::getAxisClass (t.direction) == 1;
    // Vertical and undirected steps need only half the speed: 75 mm/s instead of 150 at the
    // defaults.
    const auto v = swipeSpeed * (horizontal ? 1.0 : 0.5);
    auto s = t.getSpeedMillimetres();

    // A resting pointer has speed 0, so the mean speed over its whole path is used instead.
    if (s == 0.0)
        s = t.getAverageSpeedMillimetres();

    // Each score ramps from 0 at half its threshold to 1 at the threshold.
    const auto ramp = [] (double value, double threshold)
    { return std::clamp ((value - threshold / 2) / (threshold - threshold / 2), 0.0, 1.0); };

    const auto f = ramp (t.getDistanceMillimetres(), dragDistance);
    // Example: 6 mm travelled gives f = 1, and 120 mm/s horizontally gives h = 0.6, scoring 0.3 +
    // 0.4 = 0.7, a swipe; h = 0.5 would score only 0.625.
    const auto h = ramp (s, v);

    // Both scores high, or one of them very high: 0.66 lets a full score pass with the other above
    // about 0.55, and never a lone score.
    return h * f * 0.5 + (h + f) * 0.25 > 0.66;
}

int GestureTracker::classifyPinch (const TouchRecord& merged)
{
    const auto& all = touches.getTouches();
    const auto& firstTouch = all.front();
    const auto centre = merged.first().position;
    const auto firstAxis = TouchRecord::getAxisClass (firstTouch.getDominantDirection());
    auto agree = true;
    int count = 0, spreadNow = 1, spreadAtStart = 1; // from 1: no division by zero

    for (const auto& t : all)
    {
        const auto startDistance = distanceBetween (t.first().position, centre);
        const auto currentDistance = distanceBetween (t.latest().position, centre);

        if (std::abs (pixelsToMillimetres (currentDistance - startDistance, t.latest().position)) <=
            pinchDistance)
            continue;

        ++count;
        agree = agree && TouchRecord::getAxisClass (t.getDominantDirection()) == firstAxis;
        // Spread is summed against the first pointer, which adds 0 to both sums. Two pointers
        // going from 100 to 200 px apart give 201 / 101, a scale of about 1.99.
        spreadNow += distanceBetween (t.latest().position, firstTouch.latest().position);
        spreadAtStart += distanceBetween (t.first().position, firstTouch.first().position);
    }

    scale = count > 0 ? static_cast<double> (spreadNow) / spreadAtStart : 1.0;
    // The axis is the first pointer's only if every counted pointer shares it.
    pinchAxis = agree ? firstAxis : 0;
    return count > 0 ? pinch : none;
}

void GestureTracker::account (int stepKind, juce::int64 now)
{
    kindTime[(size_t)stepKind] += now - lastTime;

    // Once another kind leads, touching's time is dropped, so touching cannot win a later tie
    // against drag, swipe or pinch by its lower index.
    if (getDominantKind() != touching)
        kindTime[touching] = 0;

    lastTime = now;

    // Drags absorb earlier swipe time; swipe time weighs double.
    if (stepKind == drag)
    {
        kindTime[drag] += kindTime[swipe];
        kindTime[swipe] = 0;
    }
    else if (stepKind == swipe)
    {
        // The whole swipe total doubles on each swipe step: swipe 30, drag 40 and a 10 ms swipe
        // step end as swipe 80, drag 0.
        kindTime[swipe] *= 2;
        kindTime[drag] = 0;
    }
}
} // namespace brelix
