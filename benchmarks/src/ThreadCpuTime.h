#pragma once

#include <ctime>

namespace benchmark_support
{
/** Nanoseconds of processor time used by this thread: time the scheduler gives to the other
    processes of a busy machine does not count. */
inline double threadCpuNanoseconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) * 1e9 + static_cast<double> (t.tv_nsec);
}
} // namespace benchmark_support
