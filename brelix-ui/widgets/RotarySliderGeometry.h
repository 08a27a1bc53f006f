#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace brelix
{
/** How a rotary knob looks; fixed for the knob's lifetime. */
struct RotaryKnobOptions
{
    /** Slider value at which the value arc starts; when empty it starts at the slider's minimum. */
    std::optional<double> arcOrigin;

    /** Drawn under the disc. Its radius is also the margin between the component's edge and the disc. */
    juce::DropShadow shadow;

    /** Pixels between the disc's edge and the inner edge of the ring. */
    float ringGap = 0.0f;

    /** Stroke width of the ring arcs in pixels. */
    float ringThickness = 0.0f;
};

/** Where a knob of a given size draws its disc and ring, what it answers to the mouse and where its
    value text goes. Depends only on the options and the size, so any component can ask.
*/
struct RotaryKnobGeometry
{
    RotaryKnobGeometry (const RotaryKnobOptions& options, int width, int height);

    /** The disc: centred, the shadow radius away from the nearer edges. Empty when there is none. */
    juce::Rectangle<float> getDisc() const;

    /** A knob smaller than twice its shadow radius has no room for a disc. */
    bool hasDisc() const noexcept { return discDiameter > 0.0f; }

    /** True inside the ring's bounding square (in whole pixels); never for a ring of size 0. */
    bool contains (int x, int y) const noexcept;

    /** The value text box: centred, textHeight high and as wide as the disc's chord at that height. */
    juce::Rectangle<int> getTextBoxBounds (float textHeight) const;

    int width, height;

    /** min (width, height) minus twice the shadow radius; negative for a knob too small for its shadow. */
    float discDiameter;

    /** The square whose ellipse the ring arcs are stroked on: the disc grown by the gap and half the
        stroke, so that the arcs' inner edge lies ringGap outside the disc. Its size is at least 0. */
    juce::Rectangle<float> ring;
};

/** The bounds grown so that the knob's shadow fits inside: by the radius plus half the x offset on the
    left and right, and by the radius plus a quarter of the y offset at the top and bottom. */
juce::Rectangle<int> expandedBoundsForKnob (const RotaryKnobOptions& options, juce::Rectangle<int> bounds);

/** Maps slider values to angles between the slider's rotary start and end angles. */
struct RotaryValueAngles
{
    explicit RotaryValueAngles (juce::Slider& slider);

    float getAngle (double value) const;

    juce::Slider& slider;
    float startAngle, endAngle;
};

/** One stroke of the value arc, from one slider value to another. */
struct ValueArcSegment
{
    double from, to;
    bool highlighted; // drawn in the highlight colour instead of the arc colour
    bool first;       // rounded cap at the start
    bool last;        // rounded cap and the value tick at the end

    bool operator== (const ValueArcSegment&) const = default;
};

/** The strokes that draw the arc from origin to value, in painting order: the whole arc first, then
    the part that overlaps the highlight range [highlightLow, highlightHigh] in the highlight colour
    with the rest redrawn around it (or the whole arc again when they don't overlap).
*/
std::vector<ValueArcSegment> segmentValueArc (double origin, double value, double highlightLow,
                                              double highlightHigh);
} // namespace brelix
