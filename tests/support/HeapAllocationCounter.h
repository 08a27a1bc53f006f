#pragma once

#include <cstddef>

/** Counts heap allocations made on the calling thread while it lives, including those inside a plug-in
    loaded from a shared library: the test program replaces the C allocation functions, which every
    library in the process calls (operator new, std::vector and JUCE's HeapBlock all end up there).

    isAvailable() is false in sanitizer builds, whose own allocator must stay in place.
*/
class HeapAllocationCounter
{
public:
    HeapAllocationCounter() noexcept;
    ~HeapAllocationCounter();

    HeapAllocationCounter (const HeapAllocationCounter&) = delete;
    HeapAllocationCounter& operator= (const HeapAllocationCounter&) = delete;

    std::size_t getCount() const noexcept;

    static bool isAvailable() noexcept;
};
