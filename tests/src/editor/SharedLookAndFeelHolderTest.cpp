/*
 * Checks that the holder hands out one shared look-and-feel while any caller keeps a reference,
 * lets it be destroyed once every reference drops, and creates a new one on the next acquire. A
 * second test has four threads acquire at once and expects all of them to receive the same
 * instance.
 */
#include "editor/SharedLookAndFeelHolder.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
TEST (SharedLookAndFeelHolderTest, OneInstanceWhileHeldAndAFreshOneAfterwards)
{
    SharedLookAndFeelHolder holder;
    std::weak_ptr<VeskarLookAndFeel> first;
    {
        const auto a = holder.acquire();
        const auto b = holder.acquire();
        EXPECT_EQ (a, b);
        first = a;
    }
    // The weak pointer expiring shows that the holder kept no strong reference of its own.
    EXPECT_TRUE (first.expired());

    const auto fresh = holder.acquire();
    EXPECT_NE (fresh, nullptr);
    EXPECT_EQ (getSharedLookAndFeel(), getSharedLookAndFeel());
}

TEST (SharedLookAndFeelHolderTest, ConcurrentAcquiresShareOneInstance)
{
    SharedLookAndFeelHolder holder;
    std::vector<std::shared_ptr<VeskarLookAndFeel>> results (4);
    std::vector<std::thread> threads;

    for (auto& result : results)
        threads.emplace_back ([&holder, &result] { result = holder.acquire(); });

    for (auto& thread : threads)
        thread.join();

    ASSERT_NE (results[0], nullptr);

    for (const auto& result : results)
        EXPECT_EQ (result, results[0]);
}
} // namespace
