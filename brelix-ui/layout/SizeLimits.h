#pragma once

#include "brelix-ui/layout/LayoutTypes.h"

#include <juce_graphics/juce_graphics.h>

namespace brelix::Layout
{
/** The size limits of a layout section: absolute minimum and maximum width and height in pixels, the
    same limits as fractions of the area a parent's arranger lays the section out in, and the
    effective limits that layout reads.

    The effective limits equal the absolute ones except between applyRelative() and
    restoreAbsolute(), which a parent's arranger calls around arranging its children.
*/
class SizeLimits
{
public:
    /** The largest maximum; it stands for "no limit". */
    static constexpr int unlimited = 999999;

    /** The value of a relative limit that is not set. */
    static constexpr float unset = -1.0f;

    /** A (minimum, maximum) pair of pixels. */
    struct Range
    {
        int minimum = 0;
        int maximum = 0;

        bool operator== (const Range& other) const noexcept
        {
            return minimum == other.minimum && maximum == other.maximum;
        }
    };

    /** A (minimum, maximum) pair of fractions. */
    struct RelativeRange
    {
        float minimum = unset;
        float maximum = unset;
    };

    /** Minima 0, maxima unlimited, no relative limits. */
    SizeLimits() = default;

    /** All limits 0, no relative limits: what a collapsed section reports. */
    static SizeLimits collapsed() noexcept;

    Range getRange (Axis axis) const noexcept { return effective[index (axis)]; }
    Range getAbsoluteRange (Axis axis) const noexcept { return absolute[index (axis)]; }
    RelativeRange getRelativeRange (Axis axis) const noexcept { return relative[index (axis)]; }

    int getLimit (Axis axis, bool isMaximum) const noexcept { return pick (getRange (axis), isMaximum); }
    int getAbsoluteLimit (Axis axis, bool isMaximum) const noexcept
    {
        return pick (getAbsoluteRange (axis), isMaximum);
    }
    float getRelativeLimit (Axis axis, bool isMaximum) const noexcept
    {
        const auto range = getRelativeRange (axis);
        return isMaximum ? range.maximum : range.minimum;
    }

    /** Stores an absolute limit in the effective and the absolute set, clamped to 0...unlimited
        (a negative maximum stays), moving the other end of each pair when it would cross. With
        unsetRelative, the relative limit of the same axis and kind is cleared. */
    void setLimit (Axis axis, bool isMaximum, int value, bool unsetRelative);

    /** Stores a relative limit, lowered to 1. */
    void setRelativeLimit (Axis axis, bool isMaximum, float fraction);

    bool hasRelative (Axis axis) const noexcept;

    /** Narrows the effective range of the axis to the given range, unless that range contains it. */
    void intersect (Axis axis, Range range);

    /** Two ranges one after the other: the minima and maxima added, the maximum at most unlimited. */
    static Range add (Range a, Range b) noexcept;

    /** Two ranges side by side: the larger minimum and the larger maximum. */
    static Range combineAcross (Range a, Range b) noexcept;

    /** Puts other's effective limits after these along the orientation's axis (add) and beside them
        across it (combineAcross). */
    void stack (int orientation, const SizeLimits& other);

    /** Grows the effective limits by a border, clamped to 0...unlimited; the absolute set becomes
        equal to the effective one. */
    void addBorder (const juce::BorderSize<int>& border);

    /** Resolves the relative limits against the area into the effective limits; nothing for an
        empty area. */
    void applyRelative (juce::Rectangle<int> area);

    /** Returns the effective limits that applyRelative() changed to the absolute ones. */
    void restoreAbsolute();

private:
    static constexpr int index (Axis axis) noexcept { return axis == Axis::width ? 0 : 1; }
    static constexpr int pick (Range range, bool isMaximum) noexcept
    {
        return isMaximum ? range.maximum : range.minimum;
    }

    void applyRelative (int axisIndex, int length);
    void restoreAbsolute (int axisIndex);

    // Per set, the width pair comes first, then the height pair.
    Range effective[2] { { 0, unlimited }, { 0, unlimited } };
    Range absolute[2] { { 0, unlimited }, { 0, unlimited } };
    RelativeRange relative[2];
};
} // namespace brelix::Layout
