#pragma once

#include <cstddef>

class CbrxfFFT_If;

/** Status codes of the vector and FFT library. */
enum VectorLibStatus : int
{
    vectorLibOk = 0,
    vectorLibUnsupported = 5000003 ///< unsupported size or mismatched instance
};

/** Processor levels of the table. */
enum VectorLevel : int
{
    vectorLevelNone = -1,
    vectorLevelGeneric = 0,
    vectorLevelSSE2 = 3,
    vectorLevelSSE3 = 4,
    vectorLevelSSE4 = 5,
    vectorLevelAVX = 6
};

/** One global table of vector and FFT operations, filled once at load for the best processor level.

    Callers never test the level: they call through the slots, e.g. VectorFunctionTable::add (a, b, n).
    All counts are 32-bit signed integers. The slots are listed in table order (0 .. 37).
*/
struct VectorFunctionTable
{
    using Allocate = float* (*)(int count);
    using Free = void (*)(float** buffer);
    using SetZero = void (*)(float* data, int count);
    using FindExtreme = void (*)(const float* src, float* value, int* index, int count);
    using Reduce = void (*)(const float* src, float* result, int count);
    using Binary = void (*)(float* a, const float* b, int count);
    using WithConstant = void (*)(float* a, float value, int count);
    using MultiplyAdd = void (*)(float* acc, const float* a, const float* b, int count);
    using Unary = void (*)(float* data, int count);
    using LogWithFloor = void (*)(float* data, float threshold, float replacement, int count);
    using DotProduct = void (*)(const float* a, const float* b, float* result, int count);
    using Threshold = void (*)(float* data, float level, float value, int count);
    using PackFromRealImag = void (*)(float* packed, const float* re, const float* im, int n);
    using UnpackToRealImag = void (*)(float* re, float* im, const float* packed, int n);
    using NoOperation = void (*)();
    using PackedToReal = void (*)(float* out, float* packed, int count);
    using PackedConjugate = void (*)(float* packed, int n);
    using WrapPhase = void (*)(float* out, const float* in, int count);
    using SinCos = void (*)(float* sinOut, float* cosOut, const float* in, int count);
    using Index = int (*)(int k);
    using CreateFft = int (*)(CbrxfFFT_If** instance, int blockSize, int zeroPadFactor, int windowType);
    using DestroyFft = int (*)(CbrxfFFT_If** instance);

    static Allocate allocate;                          // 0
    static Free free;                                  // 1
    static SetZero setZero;                            // 2
    static FindExtreme findMaximum;                    // 3
    static FindExtreme findMinimum;                    // 4
    static Reduce mean;                                // 5
    static Reduce standardDeviation;                   // 6
    static Reduce rms;                                 // 7
    static Binary maxEvery;                            // 8
    static Binary add;                                 // 9
    static WithConstant addConstant;                   // 10
    static Binary subtract;                            // 11
    static Binary multiply;                            // 12
    static WithConstant multiplyConstant;              // 13
    static Binary divide;                              // 14
    static MultiplyAdd multiplyAdd;                    // 15
    static Unary abs;                                  // 16
    static Unary exp;                                  // 17
    static Unary sqrt;                                 // 18
    static LogWithFloor logWithFloor;                  // 19
    static DotProduct dotProduct;                      // 20
    static Threshold thresholdBelow;                   // 21
    static Threshold thresholdAbove;                   // 22
    static PackFromRealImag packFromRealImag;          // 23
    static UnpackToRealImag unpackToRealImag;          // 24
    static Binary complexAdd;                          // 25
    static Binary packedMultiply;                      // 26
    static NoOperation noOperation;                    // 27
    static PackedToReal packedPhase;                   // 28
    static MultiplyAdd packedMultiplyAccumulate;       // 29
    static PackedToReal packedMagnitude;               // 30
    static PackedConjugate packedConjugate;            // 31
    static WrapPhase wrapPhase;                        // 32
    static SinCos sinCos;                              // 33
    static Index realIndex;                            // 34
    static Index imagIndex;                            // 35
    static CreateFft createFft;                        // 36
    static DestroyFft destroyFft;                      // 37

    static constexpr int numSlots = 38;
};

/** Selects and installs the table's functions; -1 asks for the best level available.

    Returns at once when the table is initialised and the request is -1 or not below the level in
    force; any other request runs the whole selection again.
*/
void initVectorFunctions (int level);

/** The level in force: 0 generic, 3 SSE2, 4 SSE3, 5 SSE4, 6 AVX; -1 before the first selection. */
int getVectorFunctionLevel();

/** True once initVectorFunctions has run. */
bool areVectorFunctionsInitialised();

/** The best level this processor supports (what initVectorFunctions (-1) installs). */
int getBestSupportedVectorLevel();

namespace vectorlib
{
/** Allocator hooks; set statically to the run-time library's aligned allocation and never changed. */
using AllocateHook = void* (*)(std::size_t size, std::size_t alignment);
using FreeHook = void (*)(void* pointer);
extern const AllocateHook allocateHook;
extern const FreeHook freeHook;

/** Byte alignment of slot 0 at the level in force (8, 16 or 32). */
std::size_t getAllocationAlignment();

/** Complex-array operations used outside the table at every level; counts in complex values,
    data interleaved (re, im). */
void complexAdd (const float* a, const float* b, float* dst, int count);      ///< dst = a + b
void complexSubtract (const float* a, const float* b, float* dst, int count); ///< dst = b - a
void complexMagnitude (const float* src, float* dst, int count);              ///< dst = |src|
} // namespace vectorlib
