#pragma once

class FloatBuffer;

/** The vector library's own array of complex values, interleaved (re, im), in storage from
    VectorFunctionTable::allocate. Binary operations run over the smaller of the two counts. */
class ComplexVector
{
public:
    /** Largest count resize accepts; beyond it the float count no longer fits the table's counts. */
    static constexpr int maxCount = 268435453;

    ComplexVector() noexcept = default;
    virtual ~ComplexVector();

    ComplexVector (const ComplexVector&) = delete;
    ComplexVector& operator= (const ComplexVector&) = delete;

    /** Releases the old storage and allocates count zeroed values; 0 leaves the vector empty.
        Throws std::bad_alloc for a negative count or one above maxCount. */
    void resize (int newCount);

    /** Sets every value to 0. */
    void clear() noexcept;

    void add (const ComplexVector& other) noexcept;      ///< this = other + this
    void subtract (const ComplexVector& other) noexcept; ///< this = this - other
    void multiply (const ComplexVector& other) noexcept; ///< complex product, in place
    /** Copies 2 x count floats; the other vector must hold at least count values. */
    void copyFrom (const ComplexVector& other) noexcept;

    /** Real parts of the first min (count, buffer size) values from the buffer; imaginary parts stay. */
    void setRealParts (const FloatBuffer& buffer) noexcept;

    /** From / to the packed spectrum layout of n = 2 (count - 1) floats. */
    void unpackFrom (const float* packed) noexcept;
    void packTo (float* packed) const noexcept;

    int getCount() const noexcept { return count; }
    float* getData() const noexcept { return re; }

private:
    void release() noexcept;

    int count = 0;
    float* re = nullptr;
    float* im = nullptr;
    float* storage = nullptr;
};
