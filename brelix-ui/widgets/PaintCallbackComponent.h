#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace brelix
{
/** A component drawn by a function given its local bounds. */
class PaintCallbackComponent : public juce::Component
{
public:
    using PaintFunction = std::function<void (juce::Graphics&, juce::Rectangle<int>)>;

    explicit PaintCallbackComponent (PaintFunction function = {}) : paintFunction (std::move (function)) {}

    void paint (juce::Graphics& g) override;

    /** Must be set before the component is painted. */
    PaintFunction paintFunction;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PaintCallbackComponent)
};
} // namespace brelix
