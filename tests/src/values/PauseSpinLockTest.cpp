/*
 * Checks that PauseSpinLock gives mutual exclusion: four threads each increment a plain counter
 * 100000 times under a std::lock_guard, and any lost update would leave the total short of 400000.
 */
#include "values/PauseSpinLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

TEST (PauseSpinLock, ExcludesConcurrentHolders)
{
    PauseSpinLock lock;
    long long counter = 0; // deliberately not atomic: only the lock protects it
    constexpr int numThreads = 4;
    constexpr int increments = 100000;

    std::vector<std::thread> threads;

    for (int t = 0; t < numThreads; ++t)
        threads.emplace_back (
            [&]
            {
                for (int i = 0; i < increments; ++i)
                {
                    // std::lock_guard needs only lock and unlock, which PauseSpinLock supplies.
                    const std::lock_guard<PauseSpinLock> guard (lock);
                    ++counter;
                }
            });

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (counter, static_cast<long long> (numThreads) * increments);
}
