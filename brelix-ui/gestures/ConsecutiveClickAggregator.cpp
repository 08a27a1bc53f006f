/*
 * Groups presses into click sequences. A press that is not close to any pending sequence of the
 * same pointer kind starts a PendingMouseDown with a timer, and nearby presses join it with a
 * growing click count. The press is reported with its final count when the timer fires, when a
 * drag begins or when maxClicks is reached, and the release follows once the press is out. Each
 * sequence is owned by the pending array and removes itself through it, which deletes it.
 */
#include "brelix-ui/gestures/ConsecutiveClickAggregator.h"

#include "brelix-ui/gestures/ScreenMetrics.h"

#include <cmath>

namespace brelix
{
using PendingMouseDown = ConsecutiveClickAggregator::PendingMouseDown;

// The stored press starts at one click; its screen position is kept for distance checks and for
// every event the sequence reports.
PendingMouseDown::PendingMouseDown (ConsecutiveClickAggregator& aggregator, const juce::MouseEvent& press)
    : owner (aggregator), downEvent (copyWithClicks (press, 1)), component (press.eventComponent),
      downScreenPosition (press.getScreenPosition())
{
    startTimer (owner.timeoutMs);
}

void PendingMouseDown::addPress (const juce::MouseEvent& press)
{
    // The timer keeps running from the first press: the whole sequence must fit in one timeout.
    ++count;
    // Each press replaces the stored one with the running count, so after three presses the
    // reported press carries 3 clicks.
    downEvent = copyWithClicks (press, count);
    component = press.eventComponent;
    // A release stored before this press is discarded, since the sequence goes on.
    upEvent.reset();
}

void PendingMouseDown::deliverPress()
{
    // Delivers at most once per sequence, whether the timer or a drag gets here first.
    if (pressDelivered || downEvent == nullptr)
        return;

    pressDelivered = true;
    TouchEvent e (*downEvent);
    e.screenDownPosition = downScreenPosition;
    owner.listeners.call ([&e] (Listener& l) { l.pressed (e); });
}

void PendingMouseDown::timerCallback()
{
    stopTimer();

    // Events of a deleted component cannot be placed on screen any more: drop the sequence unheard.
    if (component == nullptr)
    {
        // removeObject deletes this object, so no member may be touched after it.
        owner.pending.removeObject (this);
        return;
    }

    deliverPress();

    // If the release already came, the sequence ends now; otherwise mouseUp finishes it, since the
    // timer has stopped.
    if (upEvent != nullptr)
        finish();
}

void PendingMouseDown::finish()
{
    // With no release or a deleted component nothing is reported, but the sequence is still
    // removed.
    if (upEvent != nullptr && component != nullptr)
    {
        TouchEvent e (*upEvent);
        e.screenDownPosition = downScreenPosition;
        e.screenPosition = upScreenPosition;
        owner.listeners.call ([&e] (Listener& l) { l.released (e); });
    }

    owner.pending.removeObject (this); // deletes this
}

std::unique_ptr<juce::MouseEvent> ConsecutiveClickAggregator::copyWithClicks (const juce::MouseEvent& e,
                                                                              int clicks)
{
    return std::make_unique<juce::MouseEvent> (
        e.source, e.position, e.mods, e.pressure, e.orientation, e.rotation, e.tiltX, e.tiltY,
        e.eventComponent, e.originalComponent, e.eventTime, e.getMouseDownPosition().toFloat(),
        e.mouseDownTime, clicks, e.mouseWasDraggedSinceMouseDown());
}

PendingMouseDown* ConsecutiveClickAggregator::findSequence (const juce::MouseEvent& e) const
{
    const auto position = e.getScreenPosition();
    const auto metrics = DisplayMetrics::at (position);
    // The millimetre limit becomes pixels for the display under the event; a sequence counts only
    // when strictly closer than that.
    const auto maxPixels = juce::roundToInt (millimetresToPixels (maxDistance, metrics.scale, metrics.dpi));
    PendingMouseDown* nearest = nullptr;
    auto nearestDistance = maxPixels;

    for (auto* p : pending)
    {
        // Sequences of deleted components or of another pointer kind never take the event.
        if (p->component == nullptr || p->downEvent->source.getType() != e.source.getType())
            continue;

        const auto offset = p->downScreenPosition - position;
        const auto distance = static_cast<int> (std::hypot (offset.x, offset.y));

        // The strict comparison keeps the first of equally distant sequences.
        if (distance < nearestDistance)
        {
            nearest = p;
            nearestDistance = distance;
        }
    }

    return nearest;
}

void ConsecutiveClickAggregator::mouseDown (const juce::MouseEvent& e)
{
    if (auto* sequence = findSequence (e))
    {
        sequence->addPress (e);
        return;
    }

    // The array owns the new sequence and deletes it on removal or when the aggregator goes.
    pending.add (new PendingMouseDown (*this, e));
    const TouchEvent started (e);
    listeners.call ([&started] (Listener& l) { l.pressStarted (started); });
}

void ConsecutiveClickAggregator::mouseDrag (const juce::MouseEvent& e)
{
    // Moves too small to count as a drag are ignored.
    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    if (auto* sequence = findSequence (e))
    {
        // A drag ends the wait: the timer stops, the press goes out with the count so far, and the
        // drag carries that count.
        sequence->stopTimer();
        sequence->deliverPress();
        const TouchEvent drag (*copyWithClicks (e, sequence->count));
        listeners.call ([&drag] (Listener& l) { l.dragged (drag); });
    }
}

void ConsecutiveClickAggregator::mouseUp (const juce::MouseEvent& e)
{
    auto* sequence = findSequence (e);

    if (sequence == nullptr)
    {
        const TouchEvent release (e);
        listeners.call ([&release] (Listener& l) { l.released (release); });
        return;
    }

    sequence->upEvent = copyWithClicks (e, sequence->count);
    sequence->upScreenPosition = e.getScreenPosition();

    // At maxClicks no press can join, so the sequence is flushed at once; while the timer runs,
    // the release waits for it; with the timer stopped (after a timeout or a drag) the release
    // goes out now.
    if (sequence->count >= maxClicks)
        sequence->timerCallback();
    else if (! sequence->isTimerRunning())
        sequence->finish();
}
} // namespace brelix
