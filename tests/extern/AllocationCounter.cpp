#include "AllocationCounter.h"

#include <vectorlib/VectorFunctionTable.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <new>

// AddressSanitizer owns malloc and friends; there only operator new and the table are counted.
#if defined(__SANITIZE_ADDRESS__)
#define VESKAR_COUNT_MALLOC 0
#else
#define VESKAR_COUNT_MALLOC 1
#endif

#if VESKAR_COUNT_MALLOC
// glibc's own implementations, which the replacements below forward to.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);
#endif

namespace
{
// Zero-initialised thread-locals need no allocation on first use, so the allocation functions may touch them.
thread_local bool isCounting = false;
thread_local std::size_t numAllocations = 0;
VectorFunctionTable::Allocate uncountedTableAllocate = nullptr;

void noteAllocation() noexcept
{
    if (isCounting)
        ++numAllocations;
}

float* countingTableAllocate (int count)
{
    noteAllocation();
    return uncountedTableAllocate (count);
}

void* uncountedMalloc (std::size_t size) noexcept
{
#if VESKAR_COUNT_MALLOC
    return __libc_malloc (size);
#else
    return std::malloc (size);
#endif
}
} // namespace

#if VESKAR_COUNT_MALLOC
// JUCE's heap blocks and buffers allocate with malloc, not operator new.
extern "C" void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = __libc_memalign (alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *result = p;
    return 0;
}
#endif

// The array, nothrow and sized forms of the standard library forward to these two.
void* operator new (std::size_t size)
{
    noteAllocation();

    if (auto* p = uncountedMalloc (size == 0 ? 1 : size))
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
