#pragma once

#include <string>
#include <utility>
#include <vector>

namespace brelix
{
/** Maps a value to a normalised position 0..1 and back through a piecewise-linear table of
    breakpoints (value, normalised), both ascending, for example a parameter's frequency scale. */
class ScaleDescription
{
public:
    using Breakpoint = std::pair<float, float>;

    ScaleDescription() = default;
    explicit ScaleDescription (std::vector<Breakpoint> breakpointsInOrder, std::string text = {});
    virtual ~ScaleDescription() = default;

    ScaleDescription (const ScaleDescription&) = default;
    ScaleDescription& operator= (const ScaleDescription&) = default;

    /** 0 at or below the first breakpoint's value and 1 at or above the last one's, whatever
        positions those breakpoints carry; linear between neighbours otherwise. */
    float toNormalised (float value) const;

    /** The position is clamped to 0..1; 0 when no pair of neighbours encloses it. */
    float fromNormalised (float normalised) const;

    int getNumBreakpoints() const noexcept { return static_cast<int> (breakpoints.size()); }

    /** The breakpoint at the index, or (0, -1) when there is none. */
    Breakpoint getBreakpoint (int index) const noexcept;

    float getMinimum() const noexcept { return getBreakpoint (0).first; }
    float getMaximum() const noexcept { return getBreakpoint (getNumBreakpoints() - 1).first; }

    bool isNormalisedBelowOne (int index) const noexcept { return getBreakpoint (index).second < 1.0f; }
    bool isNormalisedAboveZero (int index) const noexcept { return getBreakpoint (index).second > 0.0f; }

    const std::string& getText() const noexcept { return text; }

private:
    std::vector<Breakpoint> breakpoints;
    std::string text;
};
} // namespace brelix
