#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread while it lives: every global operator new and
    every allocation through the vector-function table. One counter at a time. */
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    std::size_t getCount() const noexcept;
};
