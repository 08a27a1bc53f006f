/*
 * Copies the mouse event and reads its screen positions at once; the one-argument form takes the
 * source type from the event's input source.
 */
#include "brelix-ui/gestures/TouchEvent.h"

namespace brelix
{
TouchEvent::TouchEvent (const juce::MouseEvent& e) : TouchEvent (e, static_cast<int> (e.source.getType())) {}

TouchEvent::TouchEvent (const juce::MouseEvent& e, int sourceTypeToUse)
    : event (e), component (e.eventComponent), screenDownPosition (e.getMouseDownScreenPosition()),
      screenPosition (e.getScreenPosition()), sourceType (sourceTypeToUse)
{
}
} // namespace brelix
