/*
 * Checks the Hann and rectangular window fillers on spans made from `std::vector` storage. Three
 * Hann points give 0.5, 1, 0.5, which places the window's zeros one step outside each end. A long
 * Hann window stays strictly inside (0, 1] and is symmetric.
 */
#include <Algorithms/Windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST (Windows, HannOfThreeValues)
{
    std::vector<float> w (3);
    makeHannWindow ({ w.data(), w.size() });
    EXPECT_NEAR (w[0], 0.5f, 1.0e-6f);
    EXPECT_NEAR (w[1], 1.0f, 1.0e-6f);
    EXPECT_NEAR (w[2], 0.5f, 1.0e-6f);
}

TEST (Windows, HannHasItsZerosOutsideTheFrame)
{
    std::vector<float> w (1024);
    makeHannWindow ({ w.data(), w.size() });
    for (std::size_t i = 0; i < w.size(); ++i)
    {
        // A strict greater-than means no sample may land on a zero of the window.
        ASSERT_GT (w[i], 0.0f) << i;
        ASSERT_LE (w[i], 1.0f) << i;
        ASSERT_NEAR (w[i], w[w.size() - 1 - i], 1.0e-6f) << i;
    }
    EXPECT_LT (w[0], 1.0e-4f); // the first value sits one step after the zero
}

TEST (Windows, RectangularIsAllOnes)
{
    std::vector<float> w (5, 0.0f);
    makeRectangularWindow ({ w.data(), w.size() });
    EXPECT_EQ (w, std::vector<float> (5, 1.0f));
}
} // namespace
