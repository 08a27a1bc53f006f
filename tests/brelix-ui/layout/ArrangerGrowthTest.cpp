/*
 * Checks that ArrangerGrowth::distribute gives the same sizes as distributeByPixel, a reference
 * that hands out one pixel per turn. The comparison runs over many random item lists with
 * clustered minima and some tight maxima. It also checks that growth stops once every item is at
 * its maximum, and that an empty list is left alone.
 */
#include "brelix-ui/layout/ArrangerGrowth.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::ArrangerGrowth;

// Reduces items to their sizes, so that a failing assertion prints plain numbers.
std::vector<int> sizesOf (const std::vector<ArrangerGrowth::Item>& items)
{
    std::vector<int> sizes;
    for (const auto& item : items)
        sizes.push_back (item.size);
    return sizes;
}

// Longer lists and larger free space than rows of sections reach in the arranger's own test.
TEST (ArrangerGrowth, InRoundsLikeOnePixelPerTurn)
{
    // A fixed seed makes every trial, and any failing one, repeatable.
    juce::Random random (47);

    for (int trial = 0; trial < 1500; ++trial)
    {
        std::vector<ArrangerGrowth::Item> items ((size_t)random.nextInt ({ 1, 40 }));
        juce::int64 minima = 0;
        for (auto& item : items)
        {
            // A few distinct minima, so that items wait for each other, and some tight maxima.
            item.minimum = random.nextInt (3) == 0 ? 0 : random.nextInt (4) * 100 + random.nextInt (3);
            // About a third of the items get a maximum at most 149 px above their minimum, so they
            // fill up and leave the growth early.
            item.maximum = random.nextInt (3) == 0 ? item.minimum + random.nextInt (150) : 999999;
            item.size = item.minimum;
            minima += item.minimum;
        }

        // The target is the sum of the minima plus up to 2999 px, or, once in about 50 trials, up
        // to 999998 px.
        const auto target =
            (int)minima + (random.nextInt (50) == 0 ? random.nextInt (999999) : random.nextInt (3000));
        // The reference works on a copy that starts from the same sizes, so both functions receive
        // identical input.
        auto expected = items;
        ArrangerGrowth::distributeByPixel (expected, target);
        ArrangerGrowth::distribute (items, target);

        ASSERT_EQ (sizesOf (items), sizesOf (expected)) << "trial " << trial << ", target " << target;
    }
}

TEST (ArrangerGrowth, StopsWhenNothingCanGrow)
{
    // The third value of each item is its maximum. Both items reach theirs, 10 and 3, and the
    // other 87 of the 100 px stay unused.
    std::vector<ArrangerGrowth::Item> items { { 5, 5, 10 }, { 0, 0, 3 } };
    ArrangerGrowth::distribute (items, 100);
    EXPECT_EQ (sizesOf (items), (std::vector<int> { 10, 3 }));

    std::vector<ArrangerGrowth::Item> none;
    ArrangerGrowth::distribute (none, 100);
    EXPECT_TRUE (none.empty());
}
} // namespace
