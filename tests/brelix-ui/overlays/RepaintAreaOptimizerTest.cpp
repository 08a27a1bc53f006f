/*
 * Checks that a RepaintAreaOptimizer takes ownership of the implementation it is built with, using
 * a subclass whose destructor sets a flag that is read once the optimizer's scope ends.
 */
#include "brelix-ui/overlays/RepaintAreaOptimizer.h"

#include <gtest/gtest.h>

namespace
{
TEST (RepaintAreaOptimizer, DeletesItsImplementationWithItself)
{
    struct Tracked : brelix::RepaintAreaOptimizer::Implementation
    {
        explicit Tracked (bool& flag) : deleted (flag) {}
        ~Tracked() override { deleted = true; }
        // Refers to the test's local flag, which lives longer than the optimizer because the
        // optimizer sits in an inner scope.
        bool& deleted;
    };

    auto deleted = false;
    {
        brelix::RepaintAreaOptimizer optimizer (std::make_unique<Tracked> (deleted));
        EXPECT_NE (optimizer.getImplementation(), nullptr);
        EXPECT_FALSE (deleted);
    }
    EXPECT_TRUE (deleted);
}
} // namespace
