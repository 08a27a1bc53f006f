/*
 * Lays a section's children out in one line along the arranger's orientation. Each call to
 * getSizeLimits, getContentBounds or arrange builds a fresh WorkingList, which interleaves the
 * children with temporary spacer sections according to the placement bits and owns those spacers
 * until the call returns. arrange first turns relative limits into absolute ones against a
 * reference area and shares the target length out through ArrangerGrowth. It then places the items
 * along the axis in order, justifies each across it, and finally restores the children's absolute
 * limits. growPixelByPixel is file-wide state shared by every BasicArranger.
 */
#include "brelix-ui/layout/BasicArranger.h"

#include "brelix-ui/layout/ArrangerGrowth.h"
#include "brelix-ui/layout/Saturation.h"
#include "brelix-ui/layout/Section.h"

namespace brelix::Layout
{
namespace
{
// Set only through setPixelByPixelGrowthForTesting, and it switches the growth method for all
// arrangers at once.
bool growPixelByPixel = false;

bool isCollapsed (const Section& section)
{
    return section.getEffectiveVisibility() == Visibility::collapsed;
}

int lengthAlong (juce::Rectangle<int> r, Axis axis)
{
    return axis == Axis::width ? r.getWidth() : r.getHeight();
}

/** The area's length when it fits the limits, else the nearest limit: the minimum wins. */
int targetLength (int areaLength, SizeLimits::Range limits)
{
    // With limits 120 to 200, an area of 100 gives 120, one of 150 gives 150, and one of 300 gives
    // 200.
    return areaLength < limits.minimum ? limits.minimum : juce::jmin (areaLength, limits.maximum);
}
} // namespace

struct BasicArranger::WorkingList
{
    WorkingList (const BasicArranger& arranger, const juce::Array<Section*>& children)
    {
        const auto placement = arranger.childSpacerPlacement;

        if ((placement & before) != 0)
            items.add (makeSpacer (arranger));

        for (int i = 0; i < children.size(); ++i)
        {
            // An in-between spacer goes only before a child that is not collapsed, and never
            // before the first. With all three bits and children A, B, C the list is S A S B S C
            // S; with B collapsed it is S A B S C S.
            if (i > 0 && (placement & inBetween) != 0 && ! isCollapsed (*children[i]))
                items.add (makeSpacer (arranger));
            items.add (children[i]);
        }

        if ((placement & after) != 0)
            items.add (makeSpacer (arranger));
    }

    bool isSpacer (const Section* item) const { return spacers.contains (item); }

    juce::Array<Section*> items;

private:
    Section* makeSpacer (const BasicArranger& arranger)
    {
        const auto [minimum, maximum] = arranger.childSpacerSize;
        auto* spacer = spacers.add (new Section ({}));
        spacer->setMinSize (minimum, minimum);
        spacer->setMaxSize (maximum, maximum);

        // A gap along the axis only: nothing across it.
        if (arranger.orientation == Orientation::vertical)
            spacer->setMaxWidth (0);
        else
            spacer->setMaxHeight (0);

        spacer->setArranger (nullptr);
        spacer->setBounds ({ 0, 0, minimum, minimum });
        return spacer;
    }

    juce::OwnedArray<Section> spacers;
};

BasicArranger::BasicArranger (int spacerMinimum, int spacerMaximum)
{
    setChildSpacerSize (spacerMinimum, spacerMaximum);
}

BasicArranger::BasicArranger (const Settings& settings)
    : orientation (settings.orientation), relativeSizeReference (settings.relativeSizeReference),
      childSpacerPlacement (settings.spacerPlacement)
{
    setChildSpacerSize (settings.spacerMinimum, settings.spacerMaximum);
}

void BasicArranger::setChildSpacerSize (int minimum, int maximum) noexcept
{
    childSpacerSize = { minimum, juce::jmax (minimum, maximum) };
}

void BasicArranger::setPixelByPixelGrowthForTesting (bool shouldGrowPixelByPixel)
{
    growPixelByPixel = shouldGrowPixelByPixel;
}

SizeLimits BasicArranger::getSizeLimits (juce::Array<Section*> children)
{
    const WorkingList list (*this, children);

    // Starts from SizeLimits::collapsed() and stacks every item, spacers included, along the
    // orientation, so spacer minima add to the combined minimum.
    auto combined = SizeLimits::collapsed();
    for (auto* item : list.items)
        combined.stack (orientation, item->getSizeLimits());
    return combined;
}

juce::Rectangle<int> BasicArranger::getContentBounds (juce::Array<Section*> children)
{
    const WorkingList list (*this, children);

    juce::Rectangle<int> content;
    for (auto* item : list.items)
    {
        if (isCollapsed (*item))
            continue;

        auto itemBounds = item->getContentBounds();
        // Each item is moved to start at the far edge of what has been gathered so far, so the
        // content bounds grow item by item along the axis.
        itemBounds.setPosition (orientation == Orientation::horizontal
                                    ? juce::Point<int> (content.getWidth(), 0)
                                    : juce::Point<int> (0, content.getHeight()));

        // Collapsed and zero-area items add nothing; the first real item becomes the content as it
        // is, and later items are united with it.
        if (itemBounds.getWidth() > 0 && itemBounds.getHeight() > 0)
            content = content.isEmpty() ? itemBounds : Saturation::unionOf (content, itemBounds);
    }
    return content;
}

void BasicArranger::arrange (juce::Array<Section*> children, juce::Rectangle<int> area)
{
    if (children.isEmpty())
        return;

    const WorkingList list (*this, children);
    const auto horizontal = orientation == Orientation::horizontal;
    const auto along = axisAlong (orientation);
    const auto across = axisAlong (flipOrientation (orientation));

    auto reference = area;
    if (relativeSizeReference == remainingArea)
    {
        // Example: a horizontal area 300 wide whose children without relative widths have minima
        // 50 and 70 leaves a reference 180 wide, so a relative width of 0.5 means 90. The 64-bit
        // count and the floor of 0 keep large minima from going negative or overflowing.
        juce::int64 remaining = lengthAlong (area, along);
        for (auto* item : list.items)
            if (! item->hasRelativeLimit (along))
                remaining =
                    std::max<juce::int64> (0, remaining - item->getSizeLimits().getLimit (along, false));

        reference = horizontal ? reference.withWidth ((int)remaining) : reference.withHeight ((int)remaining);
    }

    // Relative limits must become absolute before any limits are read below; restoreAbsoluteLimits
    // at the end undoes this for the real children only.
    for (auto* item : list.items)
        item->applyRelativeLimits (reference);

    // Computed after the relative limits were applied, so the combined limits already reflect
    // them.
    const auto combined = getSizeLimits (children);
    const auto target =
        juce::Rectangle<int> (targetLength (area.getWidth(), combined.getRange (Axis::width)),
                              targetLength (area.getHeight(), combined.getRange (Axis::height)));

    std::vector<ArrangerGrowth::Item> lengths;
    std::vector<int> maximaAcross;
    lengths.reserve ((size_t)list.items.size());
    maximaAcross.reserve ((size_t)list.items.size());

    for (auto* item : list.items)
    {
        const auto limits = item->getSizeLimits();
        const auto range = limits.getRange (along);
        // Each length starts at the item's minimum along the axis and can grow no further than its
        // maximum.
        lengths.push_back ({ range.minimum, range.minimum, range.maximum });
        maximaAcross.push_back (limits.getLimit (across, true));
    }

    if (growPixelByPixel)
        ArrangerGrowth::distributeByPixel (lengths, lengthAlong (target, along));
    else
        ArrangerGrowth::distribute (lengths, lengthAlong (target, along));

    juce::int64 offset = 0;
    for (int i = 0; i < list.items.size(); ++i)
    {
        auto* item = list.items[i];
        const auto length = lengths[(size_t)i].size;
        // The breadth is the item's maximum across the axis, cut to the target across it, so a
        // child without a smaller cap fills the full breadth.
        const auto breadth = juce::jmin (maximaAcross[(size_t)i], lengthAlong (target, across));
        const auto width = horizontal ? length : breadth;
        const auto height = horizontal ? breadth : length;

        juce::int64 x = area.getX() + (horizontal ? offset : 0);
        juce::int64 y = area.getY() + (horizontal ? 0 : offset);

        // Justification moves the item within the area only across the axis.
        const juce::int64 extentWidth = horizontal ? width : area.getWidth();
        const juce::int64 extentHeight = horizontal ? area.getHeight() : height;
        const auto flags = item->getJustification().getFlags();

        // Centring wins over right and bottom. Example: horizontal, area height 100, item height
        // 40: verticallyCentred adds 30, bottom adds 60.
        if ((flags & juce::Justification::horizontallyCentred) != 0)
            x += (extentWidth - width) / 2;
        else if ((flags & juce::Justification::right) != 0)
            x += extentWidth - width;

        if ((flags & juce::Justification::verticallyCentred) != 0)
            y += (extentHeight - height) / 2;
        else if ((flags & juce::Justification::bottom) != 0)
            y += extentHeight - height;

        // Spacers advance the offset just as children do, so their length becomes the gap, but
        // they never have bounds set.
        offset += length;

        if (! list.isSpacer (item))
            item->setBounds ({ Saturation::toInt (x), Saturation::toInt (y), width, height });
    }

    for (auto* child : children)
        child->restoreAbsoluteLimits();
}
} // namespace brelix::Layout
