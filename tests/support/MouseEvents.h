#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** A left-button event of the main mouse source on the component, for calling its mouse handlers
    directly (without a window nothing delivers real ones). Positions are in the component's
    coordinates. */
inline juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position,
                                      juce::Point<float> mouseDownPosition, bool wasDragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys::leftButtonModifier,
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
             1,
             wasDragged };
}
} // namespace test_support
