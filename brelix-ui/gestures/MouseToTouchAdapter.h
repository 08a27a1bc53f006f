#pragma once

#include "brelix-ui/gestures/TouchList.h"

namespace brelix
{
/** Feeds presses, drags and releases of the components it listens to into a touch list. */
class MouseToTouchAdapter : public juce::MouseListener
{
public:
    explicit MouseToTouchAdapter (TouchList& receiver) : touches (receiver) {}

    void mouseDown (const juce::MouseEvent& e) override { touches.press (TouchEvent (e)); }
    void mouseDrag (const juce::MouseEvent& e) override { touches.drag (TouchEvent (e)); }
    void mouseUp (const juce::MouseEvent& e) override { touches.release (TouchEvent (e)); }

private:
    TouchList& touches;
};
} // namespace brelix
