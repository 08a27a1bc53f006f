#pragma once

#include "brelix-ui/gestures/ConsecutiveClickAggregator.h"
#include "brelix-ui/gestures/MouseToTouchAdapter.h"

namespace brelix
{
/** Sends the presses, drags and releases of the components it listens to both to a click aggregator
    and to a touch list, while enabled. Each press first sets the aggregator's timeout for the kind of
    pointer (mouse, touch, pen) that made it. Message thread only. */
class GestureDispatcher : public juce::MouseListener
{
public:
    explicit GestureDispatcher (TouchList& touchReceiver) : touches (touchReceiver) {}

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    ConsecutiveClickAggregator& getClickAggregator() noexcept { return clicks; }

    bool enabled = true;

    /** Click timeouts in milliseconds for mouse, touch and pen. */
    std::array<int, 3> clickTimeoutMs { 300, 300, 300 };

private:
    ConsecutiveClickAggregator clicks;
    MouseToTouchAdapter touches;
};
} // namespace brelix
