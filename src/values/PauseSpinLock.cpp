/*
 * Implements the lock as a test-and-set on one atomic flag, with acquire ordering when it is taken
 * and release ordering when it is given back. Waiters spin on relaxed loads with growing bursts of
 * pauses, and retry the exchange only once the flag reads zero.
 */
#include "values/PauseSpinLock.h"

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace
{
inline void pauseProcessor() noexcept
{
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
    // On other architectures this does nothing, and the wait is a plain busy loop.
    _mm_pause();
#endif
}
} // namespace

void PauseSpinLock::lock() noexcept
{
    // Beyond 64 pauses the wait only adds latency once the holder lets go.
    constexpr int maxPausesPerTest = 64;

    while (flag.exchange (1, std::memory_order_acquire) == 1)
    {
        for (int pauses = 1; flag.load (std::memory_order_relaxed) != 0;)
        {
            for (int i = 0; i < pauses; ++i)
                pauseProcessor();

            if (pauses < maxPausesPerTest)
                pauses *= 2;
        }
    }
}

void PauseSpinLock::unlock() noexcept
{
    flag.exchange (0, std::memory_order_release);
}
