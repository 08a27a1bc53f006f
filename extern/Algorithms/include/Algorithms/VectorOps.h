#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/ComplexBlock.h>

/** Element-wise arithmetic on views. The float work runs through the vector-function table, so it
    follows the processor level chosen at load. Nothing here allocates or throws. */
namespace brelix
{
void clear (VectorView<float> v) noexcept;
void fill (VectorView<float> v, float value) noexcept;
/** Copies src.size elements to the start of dst (dst at least as long; overlap allowed). */
void copy (VectorView<float> dst, VectorView<const float> src) noexcept;

void add (VectorView<float> a, VectorView<const float> b) noexcept;
void add (VectorView<float> a, float c) noexcept;
void add (ComplexVectorView<float> a, ComplexVectorView<const float> b) noexcept;

void multiply (VectorView<float> a, VectorView<const float> b) noexcept;
void multiply (VectorView<float> a, float c) noexcept;
void multiply (ComplexVectorView<float> a, VectorView<const float> r) noexcept;
void multiply (ComplexVectorView<float> a, float c) noexcept;

/** acc += a x b, the product rounded before the sum (no fused multiply-add). */
void multiplyAdd (VectorView<float> acc, VectorView<const float> a, VectorView<const float> b) noexcept;

void divide (VectorView<float> a, VectorView<const float> b) noexcept;
/** Real and imaginary part of a[k] times 1 / r[k], the reciprocal formed in double and rounded once. */
void divide (ComplexVectorView<float> a, VectorView<const float> r) noexcept;

void magnitude (ComplexVectorView<const float> src, VectorView<float> dst) noexcept;

float getMaximum (VectorView<const float> v) noexcept;
/** max (largest, -smallest) from one scan; 0 for an empty view. */
float getAbsoluteMaximum (VectorView<const float> v) noexcept;
/** Root mean square; 0 for an empty view. */
float getRms (VectorView<const float> v) noexcept;
float getSum (VectorView<const float> v) noexcept;

/** Moves v[n ..] to the front and zeroes the last n elements. */
void shiftLeft (VectorView<float> v, std::size_t n) noexcept;
/** Moves v left by tail.size elements and copies tail into the freed end. */
void shiftLeft (VectorView<float> v, VectorView<const float> tail) noexcept;
} // namespace brelix

float* allocateFloats (int count);
void freeFloats (float*& pointer) noexcept;
