/*
 * Chooses which implementation of each vector kernel the function table's slots point to. A static
 * loader calls initVectorFunctions(-1) at startup. That call probes the processor through
 * queryCpuFeatures, lets chooseLevel cap the request by what it found, installs the generic
 * functions, then overlays those of the chosen level. The file-local initialised flag and level
 * record the outcome; the query functions and getAllocationAlignment read them. Aligned memory
 * comes from posix_memalign and is released with std::free, both published as the library's
 * allocation hooks.
 */
#include "VectorLevels.h"

#include <cpuid.h>
#include <cstdint>
#include <cstdlib>

namespace
{
void* alignedAllocate (std::size_t size, std::size_t alignment)
{
    void* p = nullptr;
    // A zero size is turned into one alignment's worth, so each successful call yields a distinct
    // non-null block. Any posix_memalign failure returns nullptr.
    return posix_memalign (&p, alignment, size == 0 ? alignment : size) == 0 ? p : nullptr;
}

void alignedFree (void* pointer)
{
    // Memory from posix_memalign is released with plain free, so these two hooks must stay paired.
    std::free (pointer);
}

bool initialised = false;
int level = vectorLevelNone;
} // namespace

const vectorlib::AllocateHook vectorlib::allocateHook = alignedAllocate;
const vectorlib::FreeHook vectorlib::freeHook = alignedFree;

// Slots start out empty; the static initialiser below fills them before any other of ours runs.
VectorFunctionTable::Allocate VectorFunctionTable::allocate = nullptr;
VectorFunctionTable::Free VectorFunctionTable::free = nullptr;
VectorFunctionTable::SetZero VectorFunctionTable::setZero = nullptr;
VectorFunctionTable::FindExtreme VectorFunctionTable::findMaximum = nullptr;
VectorFunctionTable::FindExtreme VectorFunctionTable::findMinimum = nullptr;
VectorFunctionTable::Reduce VectorFunctionTable::mean = nullptr;
VectorFunctionTable::Reduce VectorFunctionTable::standardDeviation = nullptr;
VectorFunctionTable::Reduce VectorFunctionTable::rms = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::maxEvery = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::add = nullptr;
VectorFunctionTable::WithConstant VectorFunctionTable::addConstant = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::subtract = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::multiply = nullptr;
VectorFunctionTable::WithConstant VectorFunctionTable::multiplyConstant = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::divide = nullptr;
VectorFunctionTable::MultiplyAdd VectorFunctionTable::multiplyAdd = nullptr;
VectorFunctionTable::Unary VectorFunctionTable::abs = nullptr;
VectorFunctionTable::Unary VectorFunctionTable::exp = nullptr;
VectorFunctionTable::Unary VectorFunctionTable::sqrt = nullptr;
VectorFunctionTable::LogWithFloor VectorFunctionTable::logWithFloor = nullptr;
VectorFunctionTable::DotProduct VectorFunctionTable::dotProduct = nullptr;
VectorFunctionTable::Threshold VectorFunctionTable::thresholdBelow = nullptr;
VectorFunctionTable::Threshold VectorFunctionTable::thresholdAbove = nullptr;
VectorFunctionTable::PackFromRealImag VectorFunctionTable::packFromRealImag = nullptr;
VectorFunctionTable::UnpackToRealImag VectorFunctionTable::unpackToRealImag = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::complexAdd = nullptr;
VectorFunctionTable::Binary VectorFunctionTable::packedMultiply = nullptr;
VectorFunctionTable::NoOperation VectorFunctionTable::noOperation = nullptr;
VectorFunctionTable::PackedToReal VectorFunctionTable::packedPhase = nullptr;
VectorFunctionTable::MultiplyAdd VectorFunctionTable::packedMultiplyAccumulate = nullptr;
VectorFunctionTable::PackedToReal VectorFunctionTable::packedMagnitude = nullptr;
VectorFunctionTable::PackedConjugate VectorFunctionTable::packedConjugate = nullptr;
VectorFunctionTable::WrapPhase VectorFunctionTable::wrapPhase = nullptr;
VectorFunctionTable::SinCos VectorFunctionTable::sinCos = nullptr;
VectorFunctionTable::Index VectorFunctionTable::realIndex = nullptr;
VectorFunctionTable::Index VectorFunctionTable::imagIndex = nullptr;
VectorFunctionTable::CreateFft VectorFunctionTable::createFft = nullptr;
VectorFunctionTable::DestroyFft VectorFunctionTable::destroyFft = nullptr;

namespace vectorlib::detail
{
CpuFeatures queryCpuFeatures()
{
    CpuFeatures features;
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;

    // If cpuid leaf 1 is unavailable, every feature stays false and chooseLevel falls through to
    // the generic level.
    if (__get_cpuid (1, &eax, &ebx, &ecx, &edx) == 0)
        return features;

    // These are the architecturally defined leaf-1 bits: EDX 26 is SSE2, ECX 0 is SSE3, ECX 20 is
    // SSE4.2, ECX 27 is OSXSAVE and ECX 28 is AVX.
    features.sse2 = (edx & (1u << 26)) != 0;
    features.sse3 = (ecx & (1u << 0)) != 0;
    features.sse42 = (ecx & (1u << 20)) != 0;

    const bool avx = (ecx & (1u << 28)) != 0;
    const bool osxsave = (ecx & (1u << 27)) != 0;

    if (avx && osxsave)
    {
        // xgetbv is only defined when OSXSAVE is set; XCR0 bits 1 and 2 are the XMM and YMM state.
        std::uint32_t xcr0Low = 0, xcr0High = 0;
        __asm__ volatile ("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
        features.avxUsable = (xcr0Low & 0x6u) == 0x6u;
    }

    return features;
}

int chooseLevel (int requestedLevel, const CpuFeatures& features)
{
    // A negative request means no ceiling. Otherwise the request caps the result: asking for 5 on
    // an AVX machine with SSE4.2 skips AVX and returns 5, and asking for 1 or 2 returns generic.
    const int wanted = requestedLevel < 0 ? vectorLevelAVX : requestedLevel;

    if (features.avxUsable && wanted >= vectorLevelAVX)
        return vectorLevelAVX;
    if (features.sse42 && wanted >= vectorLevelSSE4)
        return vectorLevelSSE4;
    if (features.sse3 && wanted >= vectorLevelSSE3)
        return vectorLevelSSE3;
    if (features.sse2 && wanted >= vectorLevelSSE2)
        return vectorLevelSSE2;
    return vectorLevelGeneric;
}
} // namespace vectorlib::detail

void initVectorFunctions (int requestedLevel)
{
    using namespace vectorlib::detail;

    // Only a first call, or an explicit request below the installed level, reinstalls. For
    // example, at level 6 a request of 5 reinstalls, while a request of 7 or -1 returns. Other
    // negative values always reinstall, at the best level.
    if (initialised && (requestedLevel == -1 || requestedLevel >= level))
        return;

    // Complex values are interleaved, with the real part of bin k at 2k and the imaginary part at
    // 2k+1.
    VectorFunctionTable::realIndex = [] (int k) { return 2 * k; };
    VectorFunctionTable::imagIndex = [] (int k) { return 2 * k + 1; };
    initialised = true;
    // Generic functions go in first, so any slot a level does not provide keeps a working generic
    // entry.
    installGenericFunctions();
    // Level is reset before the overlay, so it names the generic set if the processor offers
    // nothing better.
    level = vectorLevelGeneric;

    const int chosen = chooseLevel (requestedLevel, queryCpuFeatures());
    if (chosen != vectorLevelGeneric)
    {
        installLevelFunctions (chosen);
        level = chosen;
    }
}

int getVectorFunctionLevel()
{
    return level;
}

bool areVectorFunctionsInitialised()
{
    return initialised;
}

int getBestSupportedVectorLevel()
{
    using namespace vectorlib::detail;
    return chooseLevel (-1, queryCpuFeatures());
}

std::size_t vectorlib::getAllocationAlignment()
{
    // Alignment follows the installed level's vector width: 32 bytes for AVX, 16 for the SSE
    // levels, and 8 for generic.
    switch (level)
    {
        case vectorLevelAVX:
            return 32;
        case vectorLevelSSE2:
        case vectorLevelSSE3:
        case vectorLevelSSE4:
            return 16;
        default:
            return 8;
    }
}

namespace
{
// The table selects its level before any other static initialiser of the module runs.
struct VectorFunctionsLoader
{
    VectorFunctionsLoader() { initVectorFunctions (-1); }
};

// Priority 101 is the earliest that user code can request from GCC.
__attribute__ ((init_priority (101))) VectorFunctionsLoader loader;
} // namespace
