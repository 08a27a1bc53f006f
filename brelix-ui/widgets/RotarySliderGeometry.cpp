/*
 * Lays out a rotary knob: a disc as large as the smaller side minus the shadow radius on each
 * side, a ring around the disc, a text box on the disc's chord, and bounds grown for the shadow.
 * Value angles map a slider value linearly between the rotary start and end angles.
 * segmentValueArc splits the arc between an origin and a value into pieces inside and outside a
 * highlight range.
 */
#include "brelix-ui/widgets/RotarySliderGeometry.h"

#include <cmath>

namespace brelix
{
// For example, a 100 x 80 component with shadow radius 5 gets a 70-pixel disc; a radius over half
// the smaller side makes the diameter negative.
RotaryKnobGeometry::RotaryKnobGeometry (const RotaryKnobOptions& options, int w, int h)
    : width (w), height (h), discDiameter ((float)(juce::jmin (w, h) - 2 * options.shadow.radius))
{
    // The ring's centre line sits ringGap outside the disc, so its box grows by the gap plus half
    // the thickness. For example, gap 3 and thickness 4 add 5 per side, giving 80 around a 70
    // disc.
    const auto grow = options.ringGap + options.ringThickness / 2.0f;
    // A negative disc diameter could make the side negative, so it is clamped at 0.
    const auto side = juce::jmax (discDiameter + 2.0f * grow, 0.0f);
    ring = { ((float)width - discDiameter) / 2.0f - grow, ((float)height - discDiameter) / 2.0f - grow, side,
             side };
}

juce::Rectangle<float> RotaryKnobGeometry::getDisc() const
{
    // An empty rectangle stands for no disc.
    if (! hasDisc())
        return {};

    return { ((float)width - discDiameter) / 2.0f, ((float)height - discDiameter) / 2.0f, discDiameter,
             discDiameter };
}

bool RotaryKnobGeometry::contains (int x, int y) const noexcept
{
    // Tests pixels against the ring's box rounded to ints, half-open so the right and bottom edges
    // fall outside.
    return juce::roundToInt (ring.getX()) <= x && x < juce::roundToInt (ring.getRight()) &&
           juce::roundToInt (ring.getY()) <= y && y < juce::roundToInt (ring.getBottom());
}

juce::Rectangle<int> RotaryKnobGeometry::getTextBoxBounds (float textHeight) const
{
    // Without a disc there is no chord, rather than the chord of a disc of the negative diameter's size.
    const auto diameter = juce::jmax (discDiameter, 0.0f);
    // This is the width of the disc across a band of textHeight centred on it. For example,
    // diameter 50 and text height 14 give sqrt(2500 - 196) = 48. A text taller than the disc gives
    // 0.
    const auto chord = std::sqrt (juce::jmax (diameter * diameter - textHeight * textHeight, 0.0f));
    const auto left = ((float)width - chord) / 2.0f;
    const auto top = ((float)height - textHeight) / 2.0f;
    const auto x = juce::roundToInt (left);
    const auto y = juce::roundToInt (top);
    // Both edges are rounded and the size is taken from them, so the box covers the same pixels as
    // the float one.
    return { x, y, juce::roundToInt (left + chord) - x, juce::roundToInt (top + textHeight) - y };
}

juce::Rectangle<int> expandedBoundsForKnob (const RotaryKnobOptions& options, juce::Rectangle<int> bounds)
{
    const auto& shadow = options.shadow;
    // Half the x offset on both sides, but only a quarter of the y offset above and below.
    const auto dx = shadow.radius + shadow.offset.x / 2;
    const auto dy = shadow.radius + shadow.offset.y / 4;
    // For example, radius 4 and offset (2, 8) grow a 60 x 60 box by 5 on the left and right and by
    // 6 above and below, to 70 x 72; sizes are clamped at 0.
    return { bounds.getX() - dx, bounds.getY() - dy, juce::jmax (bounds.getWidth() + 2 * dx, 0),
             juce::jmax (bounds.getHeight() + 2 * dy, 0) };
}

RotaryValueAngles::RotaryValueAngles (juce::Slider& s)
    : slider (s), startAngle (s.getRotaryParameters().startAngleRadians),
      endAngle (s.getRotaryParameters().endAngleRadians)
{
}

float RotaryValueAngles::getAngle (double value) const
{
    // This is linear in the slider's proportion, so a skewed slider gives skewed angles. For
    // example, start -2.4, end 2.4 and proportion 0.25 give -1.2.
    return startAngle + (endAngle - startAngle) * (float)slider.valueToProportionOfLength (value);
}

std::vector<ValueArcSegment> segmentValueArc (double origin, double value, double highlightLow,
                                              double highlightHigh)
{
    const auto a = origin;
    const auto b = value;
    // Entry 0 always spans the whole arc from origin to value; the entries after it split that
    // same arc. The third field is true only for pieces inside the highlight.
    std::vector<ValueArcSegment> segments { { a, b, false, true, true } };

    // The overlap of the arc with the closed highlight range; both ends equal when there is none.
    const auto arcLow = juce::jmin (a, b);
    const auto arcHigh = juce::jmax (a, b);
    const auto overlapLow = juce::jmax (highlightLow, arcLow);
    // When the ranges do not meet, overlapHigh is raised to overlapLow. For example, arc 2..5 and
    // highlight 6..8 give low 6 and high max(5, 6) = 6.
    const auto overlapHigh = juce::jmax (juce::jmin (highlightHigh, arcHigh), overlapLow);

    // No overlap, or only a single point, repeats the arc as one piece outside the highlight.
    if (overlapLow == overlapHigh)
    {
        segments.push_back ({ a, b, false, true, true });
    }
    else if (overlapLow == arcLow && overlapHigh == arcHigh)
    {
        // When the highlight covers the whole arc, the arc is one highlighted piece.
        segments.push_back ({ a, b, true, true, true });
    }
    else
    {
        // Near and far follow the direction from origin to value. For example, origin 8, value 2
        // and highlight 4..6 give near 6 and far 4, so the pieces are 8 to 6, 6 to 4 (highlighted)
        // and 4 to 2.
        const auto nearEnd = a <= b ? overlapLow : overlapHigh;
        const auto farEnd = a <= b ? overlapHigh : overlapLow;

        if (nearEnd == a)
        {
            // When the overlap starts at the origin, the highlighted piece comes first and the
            // rest runs on to the value.
            segments.push_back ({ a, farEnd, true, true, false });
            segments.push_back ({ farEnd, b, false, false, true });
        }
        else if (farEnd == b)
        {
            // When the overlap reaches the value, a plain piece comes first and the highlighted
            // piece finishes the arc.
            segments.push_back ({ a, nearEnd, false, true, false });
            segments.push_back ({ nearEnd, b, true, false, true });
        }
        else
        {
            // When the overlap lies inside the arc, the pieces run plain, highlighted, plain.
            segments.push_back ({ a, nearEnd, false, true, false });
            segments.push_back ({ nearEnd, farEnd, true, false, false });
            segments.push_back ({ farEnd, b, false, false, true });
        }
    }

    return segments;
}
} // namespace brelix
