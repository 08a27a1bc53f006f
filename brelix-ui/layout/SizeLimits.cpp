/*
 * Keeps size ranges per axis for a layout section: absolute limits as set, effective limits that
 * callers read, and relative fractions. setLimit() writes a pixel value into both the effective
 * and absolute ranges. applyRelative() turns fractions into effective pixel limits for an area,
 * and restoreAbsolute() puts back the absolute values on each side that has a fraction. stack()
 * and intersect() change only the effective ranges, while addBorder() also overwrites the absolute
 * ones. Every operation keeps each minimum at or below its maximum.
 */
#include "brelix-ui/layout/SizeLimits.h"

#include "brelix-ui/layout/Saturation.h"

namespace brelix::Layout
{
SizeLimits SizeLimits::collapsed() noexcept
{
    SizeLimits limits;
    for (int i = 0; i < 2; ++i)
        limits.effective[i] = limits.absolute[i] = {};
    return limits;
}

// Both ranges keep minimum ≤ maximum: setting a maximum of 50 over a minimum of 80 lowers the
// minimum to 50.
void SizeLimits::setLimit (Axis axis, bool isMaximum, int value, bool unsetRelative)
{
    const auto i = index (axis);

    if (isMaximum)
    {
        const auto maximum = juce::jmin (value, unlimited);
        for (auto* range : { &effective[i], &absolute[i] })
        {
            range->maximum = maximum;
            range->minimum = juce::jmin (range->minimum, maximum);
        }

        if (unsetRelative)
            relative[i].maximum = unset;
    }
    else
    {
        // Capped too: a minimum above the largest maximum would lift the maximum past it.
        const auto minimum = juce::jlimit (0, unlimited, value);
        for (auto* range : { &effective[i], &absolute[i] })
        {
            range->minimum = minimum;
            range->maximum = juce::jmax (range->maximum, minimum);
        }

        if (unsetRelative)
            relative[i].minimum = unset;
    }
}

void SizeLimits::setRelativeLimit (Axis axis, bool isMaximum, float fraction)
{
    auto& range = relative[index (axis)];
    (isMaximum ? range.maximum : range.minimum) = juce::jmin (fraction, 1.0f);
}

bool SizeLimits::hasRelative (Axis axis) const noexcept
{
    const auto range = relative[index (axis)];
    return range.minimum != unset || range.maximum != unset;
}

// Narrowing never widens the range: own {0,50} with range {100,300} gives {50,50}, because the
// raised minimum is capped by the maximum.
void SizeLimits::intersect (Axis axis, Range range)
{
    auto& own = effective[index (axis)];
    if (range.minimum <= own.minimum && own.maximum <= range.maximum)
        return;

    own.maximum = juce::jmin (own.maximum, range.maximum);
    own.minimum = juce::jmin (own.maximum, juce::jmax (own.minimum, range.minimum));
}

// Sums two lengths laid end to end: {10,100} plus {20,200} gives {30,300}. The maximum is capped
// at unlimited and is never below the minimum.
SizeLimits::Range SizeLimits::add (Range a, Range b) noexcept
{
    const auto minimum = Saturation::add (a.minimum, b.minimum);
    const auto maximum = juce::jmin (Saturation::add (a.maximum, b.maximum), unlimited);
    return { minimum, juce::jmax (maximum, minimum) };
}

// Side by side, the larger minimum wins: {10,50} and {30,40} give {30,50}.
SizeLimits::Range SizeLimits::combineAcross (Range a, Range b) noexcept
{
    const auto minimum = juce::jmax (a.minimum, b.minimum);
    return { minimum, juce::jmax (a.maximum, b.maximum, minimum) };
}

void SizeLimits::stack (int orientation, const SizeLimits& other)
{
    const auto along = index (axisAlong (orientation));
    const auto across = 1 - along;
    effective[along] = add (effective[along], other.effective[along]);
    effective[across] = combineAcross (effective[across], other.effective[across]);
}

// Widens the effective range by the border and copies the result into absolute, working in 64-bit:
// {10,100} with 5 on each side gives {20,110}. A negative border never drives the minimum below 0.
void SizeLimits::addBorder (const juce::BorderSize<int>& border)
{
    const juce::int64 sizes[] { Saturation::leftAndRight (border), Saturation::topAndBottom (border) };

    for (int i = 0; i < 2; ++i)
    {
        auto& range = effective[i];
        const auto maximum = std::min<juce::int64> (range.maximum + sizes[i], unlimited);
        const auto minimum =
            std::max<juce::int64> (std::min<juce::int64> (range.minimum, maximum) + sizes[i], 0);
        range = { Saturation::toInt (minimum), Saturation::toInt (juce::jmax (maximum, minimum)) };
        absolute[i] = range;
    }
}

void SizeLimits::applyRelative (juce::Rectangle<int> area)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    applyRelative (0, area.getWidth());
    applyRelative (1, area.getHeight());
}

void SizeLimits::applyRelative (int axisIndex, int length)
{
    const auto fractions = relative[axisIndex];
    auto& range = effective[axisIndex];

    if (fractions.minimum >= 0.0f)
        range.minimum = juce::jmin (juce::roundToInt ((float)length * fractions.minimum), range.maximum);

    if (fractions.maximum >= 0.0f)
        range.maximum = juce::jmax (juce::roundToInt ((float)length * fractions.maximum), range.minimum);
}

void SizeLimits::restoreAbsolute()
{
    for (int i = 0; i < 2; ++i)
        restoreAbsolute (i);
}

// Only sides that have a fraction are restored, and each restore clamps the other side to keep the
// range ordered.
void SizeLimits::restoreAbsolute (int axisIndex)
{
    const auto fractions = relative[axisIndex];
    auto& range = effective[axisIndex];

    if (fractions.maximum >= 0.0f)
    {
        range.maximum = absolute[axisIndex].maximum;
        range.minimum = juce::jmin (range.minimum, range.maximum);
    }

    if (fractions.minimum >= 0.0f)
    {
        range.minimum = absolute[axisIndex].minimum;
        range.maximum = juce::jmax (range.maximum, range.minimum);
    }
}
} // namespace brelix::Layout
