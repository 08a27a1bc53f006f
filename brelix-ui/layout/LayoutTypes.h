#pragma once

namespace brelix::Layout
{
/** One of the two dimensions of a size. */
enum class Axis
{
    width = 0,
    height = 1
};

/** How a section takes part in layout. */
enum class Visibility : int
{
    visible = 0,
    /** The component is hidden; the section keeps its space. */
    hidden = 1,
    /** The component is hidden and the section takes no space. */
    collapsed = 2
};

/** Orientations of a row or column arrangement, kept as int as the markup writes them. */
namespace Orientation
{
/** Side by side, left to right. */
constexpr int horizontal = 0;
/** Top to bottom. */
constexpr int vertical = 1;
} // namespace Orientation

/** The other orientation: vertical for horizontal and horizontal for vertical. */
constexpr int flipOrientation (int orientation) noexcept
{
    return orientation == Orientation::horizontal ? Orientation::vertical : Orientation::horizontal;
}

/** The axis an orientation lines things up along: width for a row, height for a column. */
constexpr Axis axisAlong (int orientation) noexcept
{
    return orientation == Orientation::horizontal ? Axis::width : Axis::height;
}
} // namespace brelix::Layout
