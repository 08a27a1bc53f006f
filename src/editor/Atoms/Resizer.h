#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Atoms
{
/** The window's corner resizer, drawn as three diagonal grip lines. */
class Resizer : public juce::ResizableCornerComponent
{
public:
    /** The grip colour, when set on the resizer itself. */
    static constexpr int gripColourId = 0x1000280;

    using juce::ResizableCornerComponent::ResizableCornerComponent;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Resizer)
};
} // namespace Atoms
