#include <Algorithms/VectorOps.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST (VectorOps, AbsoluteMaximumAndEmptyViews)
{
    std::vector<float> v { -3.0f, 2.0f };
    EXPECT_EQ (brelix::getAbsoluteMaximum ({ v.data(), v.size() }), 3.0f);
    EXPECT_EQ (brelix::getAbsoluteMaximum ({}), 0.0f);
    EXPECT_EQ (brelix::getRms (brelix::VectorView<const float> {}), 0.0f);
}
} // namespace
