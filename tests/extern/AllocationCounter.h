#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread while it lives: every global operator new, every
    allocation through the vector-function table and, outside AddressSanitizer builds, the malloc family. One counter at a time. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    std::size_t getCount() const noexcept;
};
