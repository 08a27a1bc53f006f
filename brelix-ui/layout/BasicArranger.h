#pragma once

#include "brelix-ui/layout/ArrangerBase.h"

namespace brelix::Layout
{
/** Lines a section's children up in one row or column, optionally with spacer gaps, sizes them
    between their limits by sharing out the free space (see ArrangerGrowth) and places each child
    across the axis by its justification.

    A spacer is a temporary, unnamed section that lives for one call only.
*/
class BasicArranger : public ArrangerBase
{
public:
    /** What the children's relative limits are fractions of. */
    enum RelativeSizeReference
    {
        /** The whole area. */
        wholeArea = 0,
        /** The area left after the minima, along the axis, of the children without relative limits
            on that axis. */
        remainingArea = 1
    };

    /** Bits of the spacer placement. */
    enum SpacerPlacement
    {
        inBetween = 1,
        before = 2,
        after = 4
    };

    struct Settings
    {
        int orientation = Orientation::vertical;
        int relativeSizeReference = wholeArea;
        int spacerMinimum = 0;
        int spacerMaximum = SizeLimits::unlimited;
        int spacerPlacement = 0;
    };

    /** Vertical, relative to the whole area, no spacers placed. */
    BasicArranger (int spacerMinimum, int spacerMaximum);
    explicit BasicArranger (const Settings& settings);

    int getOrientation() const noexcept { return orientation; }
    void setOrientation (int newOrientation) noexcept { orientation = newOrientation; }

    /** Stores the spacer length range; the maximum is raised to the minimum. */
    void setChildSpacerSize (int minimum, int maximum) noexcept;

    int getChildSpacerPlacement() const noexcept { return childSpacerPlacement; }
    void setChildSpacerPlacement (int placementBits) noexcept { childSpacerPlacement = placementBits; }

    SizeLimits getSizeLimits (juce::Array<Section*> children) override;
    void arrange (juce::Array<Section*> children, juce::Rectangle<int> area) override;
    juce::Rectangle<int> getContentBounds (juce::Array<Section*> children) override;

    /** Makes every arranger share out free space one pixel at a time, the slow reference way, so
        that tests can compare it with the usual way. */
    static void setPixelByPixelGrowthForTesting (bool shouldGrowPixelByPixel);

private:
    /** The children with spacers inserted; the spacers are owned by the list. */
    struct WorkingList;

    int orientation = Orientation::vertical;
    int relativeSizeReference = wholeArea;
    SizeLimits::Range childSpacerSize;
    int childSpacerPlacement = 0;
};
} // namespace brelix::Layout
