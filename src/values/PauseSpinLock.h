#pragma once

#include <atomic>
#include <cstdint>

/** A spin lock for very short sections that never blocks in the kernel: a waiter pauses the
    processor 1, 2, 4 ... up to 64 times between tests of the flag. */
class PauseSpinLock
{
public:
    void lock() noexcept;
    void unlock() noexcept;

private:
    std::atomic<std::uint32_t> flag{ 0 };
};
