/*
 * Counts heap allocations on the calling thread while a `ScopedAllocationCounter` lives. It
 * replaces the global `operator new` and `delete` with `malloc`/`free` versions that count only
 * when `isCounting` is set. The constructor also swaps `VectorFunctionTable::allocate` for a
 * counting wrapper, and the destructor restores it. The flag and count are `thread_local`, but the
 * table entry is process-wide.
 */
#include "extern/AllocationCounter.h"

#include <vectorlib/VectorFunctionTable.h>

#include <cassert>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool isCounting = false;
thread_local std::size_t numAllocations = 0;
// Holds the table entry that was in place before the counter, so the wrapper can forward to it and
// the destructor can put it back.
VectorFunctionTable::Allocate uncountedTableAllocate = nullptr;

float* countingTableAllocate (int count)
{
    if (isCounting)
        ++numAllocations;
    return uncountedTableAllocate (count);
}
} // namespace

// The array, nothrow and sized forms of the standard library forward to these two.
void* operator new (std::size_t size)
{
    if (isCounting)
        ++numAllocations;

    // A zero-byte request asks `malloc` for one byte, because `malloc(0)` may return null and
    // would then wrongly throw.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* pointer) noexcept
{
    std::free (pointer);
}

void operator delete (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}

ScopedAllocationCounter::ScopedAllocationCounter()
{
    // Nesting is not allowed: a second counter would save the counting wrapper as the original
    // entry.
    assert (! isCounting);
    uncountedTableAllocate = VectorFunctionTable::allocate;
    VectorFunctionTable::allocate = countingTableAllocate;
    numAllocations = 0;
    isCounting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    isCounting = false;
    VectorFunctionTable::allocate = uncountedTableAllocate;
}

std::size_t ScopedAllocationCounter::getCount() const noexcept
{
    return numAllocations;
}
