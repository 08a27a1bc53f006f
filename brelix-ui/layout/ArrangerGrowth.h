#pragma once

#include <vector>

namespace brelix::Layout
{
/** How a row or column hands its free space to its items.

    Every item starts at its minimum. A cursor visits the items in turn, starting at the second; a
    visited item grows by one pixel until it reaches its maximum and then drops out. An item still at
    its minimum (of at least 1) that is strictly larger than every other item waits for the others
    to catch up, as long as at least one other item can still grow. Growth stops when the sizes add
    up to the target or no item can grow any more.
*/
struct ArrangerGrowth
{
    /** An item along the axis; its size starts at its minimum. */
    struct Item
    {
        int size = 0;
        int minimum = 0;
        int maximum = 0;
    };

    /** Distributes up to target − (sum of sizes) pixels, in whole rounds where the outcome of a round
        is certain. The result equals distributeByPixel(); the cost does not grow with the number of
        free pixels. */
    static void distribute (std::vector<Item>& items, int target);

    /** The same, one pixel per turn. Slow for large free space; kept as the reference. */
    static void distributeByPixel (std::vector<Item>& items, int target);
};
} // namespace brelix::Layout
