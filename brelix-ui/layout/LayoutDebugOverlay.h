#pragma once

#include "brelix-ui/layout/Section.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix::Layout
{
/** Outlines every visible section of a tree over a component while its switch is on, and labels
    the section under the mouse with its path, bounds and size limits.

    Place the overlay as a child of the watched component (it follows that component's size and
    lets every click through) and show getSwitch() wherever it suits. The section must outlive the
    overlay. Message thread only.
*/
class LayoutDebugOverlay : public juce::Component, private juce::Timer
{
public:
    LayoutDebugOverlay (Section& rootToWatch, juce::Component& componentToWatch);
    ~LayoutDebugOverlay() override;

    /** Drawing happens only while this is on. */
    juce::ToggleButton& getSwitch() noexcept { return debugSwitch; }

    void paint (juce::Graphics& g) override;

    /** "x, y, width, height", with "~" for a width or height that means unlimited. */
    static juce::String rectangleToString (juce::Rectangle<int> rectangle);

    /** The section and all its descendants, depth-first, parents before children. */
    static void collectSections (Section& section, juce::Array<Section*>& list);

    /** The label of a hovered section: its path, then its bounds and limits, each followed by a
        line break. */
    static juce::String describeSection (Section& section);

private:
    void timerCallback() override;
    juce::Colour getColourFor (Section& section, juce::Random& random);
    void drawLabel (juce::Graphics& g, Section& section, juce::Point<int> mouse);

    Section* root;
    juce::Component::SafePointer<juce::Component> watched;
    juce::ToggleButton debugSwitch { "Layout debug" };
    juce::HashMap<Section*, juce::Colour> colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayoutDebugOverlay)
};
} // namespace brelix::Layout
