/*
 * Forwards each press, drag and release first to the click aggregator, then to the touch adapter,
 * and ignores them all while disabled.
 */
#include "brelix-ui/gestures/GestureDispatcher.h"

namespace brelix
{
void GestureDispatcher::mouseDown (const juce::MouseEvent& e)
{
    if (! enabled)
        return;

    const auto type = static_cast<int> (e.source.getType());

    // Pointer kinds outside the table keep the previous timeout, which only affects sequences this
    // press starts.
    if (juce::isPositiveAndBelow (type, static_cast<int> (clickTimeoutMs.size())))
        clicks.timeoutMs = clickTimeoutMs[(size_t)type];

    clicks.mouseDown (e);
    touches.mouseDown (e);
}

void GestureDispatcher::mouseDrag (const juce::MouseEvent& e)
{
    if (! enabled)
        return;

    clicks.mouseDrag (e);
    touches.mouseDrag (e);
}

void GestureDispatcher::mouseUp (const juce::MouseEvent& e)
{
    if (! enabled)
        return;

    clicks.mouseUp (e);
    touches.mouseUp (e);
}
} // namespace brelix
