#pragma once

#include "support/MouseEvents.h"

namespace test_support
{
/** A left-button event at explicit times in milliseconds (see mouseEventAt). */
inline juce::MouseEvent pointerEvent (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> downPosition, juce::int64 timeMs,
                                      juce::int64 downTimeMs, int clicks = 1, bool dragged = false)
{
    return mouseEventAt (component, position, downPosition, juce::Time (timeMs), juce::Time (downTimeMs),
                         dragged, juce::ModifierKeys::leftButtonModifier, clicks);
}

/** A press: position and down position agree, as do the times. */
inline juce::MouseEvent pressEvent (juce::Component& component, juce::Point<float> position,
                                    juce::int64 timeMs)
{
    return pointerEvent (component, position, position, timeMs, timeMs);
}
} // namespace test_support
