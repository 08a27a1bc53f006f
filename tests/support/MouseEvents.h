#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** An event of the main mouse source on the component, for calling its mouse handlers directly
    (without a window nothing delivers real ones). Positions are in the component's coordinates;
    the left button is down unless other modifiers are given. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> mouseDownPosition, bool wasDragged = false,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                      int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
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
             now,
             mouseDownPosition,
             now,
             numberOfClicks,
             wasDragged };
}
} // namespace test_support
