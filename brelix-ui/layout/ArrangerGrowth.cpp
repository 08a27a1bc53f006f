#include "brelix-ui/layout/ArrangerGrowth.h"

#include <juce_core/juce_core.h>

namespace brelix::Layout
{
namespace
{
/** The turn-by-turn state shared by both ways of growing. */
class Growth
{
public:
    Growth (std::vector<ArrangerGrowth::Item>& itemsToGrow, int targetSize)
        : items (itemsToGrow), active (itemsToGrow.size(), true), activeCount ((int)itemsToGrow.size()),
          target (targetSize)
    {
        for (const auto& item : items)
            sum += item.size;
    }

    bool isGrowing() const noexcept { return sum < target && activeCount > 0; }

    /** Moves the cursor on and lets the item there wait, grow by one pixel or drop out. */
    void turn()
    {
        cursor = (cursor + 1) % count();
        if (! active[(size_t)cursor])
            return;

        auto& item = items[(size_t)cursor];
        if (waits (cursor))
            return;

        if (item.size < item.maximum)
        {
            ++item.size;
            ++sum;
        }
        else
        {
            active[(size_t)cursor] = false;
            --activeCount;
        }
    }

    /** Runs as many whole rounds at once as have a certain outcome: every active item grows by one
        pixel, except for one that waits all the while. Returns false when not even one round is
        certain. */
    bool growWholeRounds()
    {
        const auto waiter = findWaiter();
        const auto growing = activeCount - (waiter >= 0 ? 1 : 0);
        if (growing <= 0)
            return false;

        // No item may reach the target, its maximum or the waiter's size before the last round.
        auto rounds = (target - sum) / growing;
        for (int i = 0; i < count(); ++i)
            if (active[(size_t)i] && i != waiter)
                rounds = juce::jmin (rounds, (juce::int64)items[(size_t)i].maximum - items[(size_t)i].size);

        if (waiter >= 0)
            rounds = juce::jmin (rounds,
                                 (juce::int64)items[(size_t)waiter].size - 1 - largestSizeBesides (waiter));

        if (rounds < 1)
            return false;

        for (int i = 0; i < count(); ++i)
            if (active[(size_t)i] && i != waiter)
                items[(size_t)i].size += (int)rounds;

        sum += rounds * growing;
        return true;
    }

    void round()
    {
        for (int i = 0; i < count() && isGrowing(); ++i)
            turn();
    }

private:
    int count() const noexcept { return (int)items.size(); }

    bool mayWait (int index) const noexcept
    {
        const auto& item = items[(size_t)index];
        return item.minimum >= 1 && item.size == item.minimum && activeCount >= 2;
    }

    bool waits (int index) const noexcept
    {
        return mayWait (index) && largestSizeBesides (index) < items[(size_t)index].size;
    }

    /** The one active item that would wait if visited now, or -1. Only the strictly largest item can
        wait, and once any item has been passed by it can never wait again. */
    int findWaiter() const noexcept
    {
        int largest = 0;
        for (int i = 1; i < count(); ++i)
            if (items[(size_t)i].size > items[(size_t)largest].size)
                largest = i;

        return active[(size_t)largest] && waits (largest) ? largest : -1;
    }

    juce::int64 largestSizeBesides (int index) const noexcept
    {
        auto largest = std::numeric_limits<juce::int64>::min();
        for (int i = 0; i < count(); ++i)
            if (i != index)
                largest = juce::jmax (largest, (juce::int64)items[(size_t)i].size);
        return largest;
    }

    std::vector<ArrangerGrowth::Item>& items;
    std::vector<bool> active;
    int activeCount;
    juce::int64 target;
    juce::int64 sum = 0;

    // The first turn visits (cursor + 1) % count: the second item, or the only one.
    int cursor = 0;
};
} // namespace

void ArrangerGrowth::distribute (std::vector<Item>& items, int target)
{
    if (items.empty())
        return;

    Growth growth (items, target);
    while (growth.isGrowing())
        if (! growth.growWholeRounds())
            growth.round();
}

void ArrangerGrowth::distributeByPixel (std::vector<Item>& items, int target)
{
    if (items.empty())
        return;

    Growth growth (items, target);
    while (growth.isGrowing())
        growth.turn();
}
} // namespace brelix::Layout
