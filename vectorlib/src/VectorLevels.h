#pragma once

#include <vectorlib/VectorFunctionTable.h>

namespace vectorlib::detail
{
/** What the processor offers, as far as the level decision needs it. */
struct CpuFeatures
{
    bool sse2 = false;
    bool sse3 = false;
    bool sse42 = false;
    bool avxUsable = false; ///< AVX and OSXSAVE reported, XMM and YMM state enabled by the OS
};

CpuFeatures queryCpuFeatures();

/** The level to install for a request (negative: the best) on a processor with these features. */
int chooseLevel (int requestedLevel, const CpuFeatures& features);

void installGenericFunctions();

/** Installs the functions of a platform level (3 SSE2, 4 SSE3, 5 SSE4, 6 AVX) over the generic ones. */
void installLevelFunctions (int level);

/** The vector kernels of each instruction set (slots 2 to 22, 25, 26, 28 to 30, 32 and 33), each
    built in a source of its own for that instruction set only; SSE3 uses the SSE2 kernels. */
void installKernelsSSE2();
void installKernelsSSE4();
void installKernelsAVX();

/** Generic FFT factory and destroyer (slots 36 and 37 at level 0). */
int createFftGeneric (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType);
int destroyFftGeneric (CbrxfFFT_If** instance);

/** FFT factories and destroyers of the platform levels (slots 36 and 37 at levels 3 to 6). */
int createFftSSE2 (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType);
int destroyFftSSE2 (CbrxfFFT_If** instance);
int createFftSSE3 (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType);
int destroyFftSSE3 (CbrxfFFT_If** instance);
int createFftSSE4 (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType);
int destroyFftSSE4 (CbrxfFFT_If** instance);
int createFftAVX (CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType);
int destroyFftAVX (CbrxfFFT_If** instance);
} // namespace vectorlib::detail
