#include "support/HeapAllocationCounter.h"

#include <cerrno>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VESKAR_SANITIZER_BUILD 1
#endif
#endif

// A sanitizer's runtime brings its own malloc and needs every allocation of the process to pass
// through it, from its start-up before main on: the counter steps aside there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(VESKAR_SANITIZER_BUILD)
#define VESKAR_COUNT_HEAP_ALLOCATIONS 0
#else
#define VESKAR_COUNT_HEAP_ALLOCATIONS 1
#endif

namespace
{
// Zero-initialised thread-locals of the executable need no allocation on first use, so the allocation
// functions below may touch them.
thread_local bool isCounting = false;
thread_local std::size_t numAllocations = 0;

void noteAllocation() noexcept
{
    if (isCounting)
        ++numAllocations;
}
} // namespace

#if VESKAR_COUNT_HEAP_ALLOCATIONS
// glibc's own implementations, which the replacements forward to.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void* __libc_memalign (std::size_t, std::size_t);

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

    *result = __libc_memalign (alignment, size);
    return *result != nullptr || size == 0 ? 0 : ENOMEM;
}
#endif

HeapAllocationCounter::HeapAllocationCounter() noexcept
{
    numAllocations = 0;
    isCounting = true;
}

HeapAllocationCounter::~HeapAllocationCounter()
{
    isCounting = false;
}

std::size_t HeapAllocationCounter::getCount() const noexcept
{
    return numAllocations;
}

bool HeapAllocationCounter::isAvailable() noexcept
{
    return VESKAR_COUNT_HEAP_ALLOCATIONS != 0;
}
