#pragma once

#include <juce_graphics/juce_graphics.h>

#include <limits>

namespace brelix::Layout
{
/** Layout arithmetic on ints that markup can push to their limits (a margin of 2147483647, say):
    sums are formed in 64 bits and clamped to the int range instead of overflowing. */
namespace Saturation
{
inline int toInt (juce::int64 value) noexcept
{
    return (int)juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                           value);
}

inline int add (juce::int64 a, juce::int64 b) noexcept
{
    return toInt (a + b);
}

inline int sub (juce::int64 a, juce::int64 b) noexcept
{
    return toInt (a - b);
}

inline juce::int64 leftAndRight (const juce::BorderSize<int>& border) noexcept
{
    return (juce::int64)border.getLeft() + border.getRight();
}

inline juce::int64 topAndBottom (const juce::BorderSize<int>& border) noexcept
{
    return (juce::int64)border.getTop() + border.getBottom();
}

/** The rectangle with the border taken off its edges (BorderSize::subtractedFrom without overflow). */
inline juce::Rectangle<int> shrunk (juce::Rectangle<int> r, const juce::BorderSize<int>& border) noexcept
{
    return { add (r.getX(), border.getLeft()), add (r.getY(), border.getTop()),
             sub (r.getWidth(), leftAndRight (border)), sub (r.getHeight(), topAndBottom (border)) };
}

/** The rectangle with the border added around it (BorderSize::addedTo without overflow). */
inline juce::Rectangle<int> grown (juce::Rectangle<int> r, const juce::BorderSize<int>& border) noexcept
{
    return { sub (r.getX(), border.getLeft()), sub (r.getY(), border.getTop()),
             add (r.getWidth(), leftAndRight (border)), add (r.getHeight(), topAndBottom (border)) };
}

/** The smallest rectangle holding both (Rectangle::getUnion without overflow). */
inline juce::Rectangle<int> unionOf (juce::Rectangle<int> a, juce::Rectangle<int> b) noexcept
{
    const auto left = juce::jmin (a.getX(), b.getX());
    const auto top = juce::jmin (a.getY(), b.getY());
    const auto right =
        juce::jmax ((juce::int64)a.getX() + a.getWidth(), (juce::int64)b.getX() + b.getWidth());
    const auto bottom =
        juce::jmax ((juce::int64)a.getY() + a.getHeight(), (juce::int64)b.getY() + b.getHeight());
    return { left, top, toInt (right - left), toInt (bottom - top) };
}
} // namespace Saturation
} // namespace brelix::Layout
