#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** An event of the main mouse source on the component at the given event and mouse-down times, for
    calling its mouse handlers directly (without a window nothing delivers real ones). Positions are in
    the component's coordinates. Presses with distinct down times and positions stand for separate
    fingers. */
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> mouseDownPosition, juce::Time time,
                                      juce::Time downTime, bool wasDragged = false,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                      int numberOfClicks = 1)
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             time,
             mouseDownPosition,
             downTime,
             numberOfClicks,
             wasDragged };
}

/** As mouseEventAt, now; the left button is down unless other modifiers are given. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> mouseDownPosition, bool wasDragged = false,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                      int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return mouseEventAt (component, position, mouseDownPosition, now, now, wasDragged, modifiers,
                         numberOfClicks);
}
} // namespace test_support
