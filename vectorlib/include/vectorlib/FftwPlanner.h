#pragma once

#include <mutex>

namespace vectorlib
{
/** FFTW's planner and plan destruction share global state and are not thread-safe (executing a
    plan is). Every part of this program that plans or destroys FFTW plans, the vector library's
    FFTs and JUCE's FFT on FFTW alike, holds this mutex while it does. */
std::mutex& getFftwPlannerMutex() noexcept;
} // namespace vectorlib
