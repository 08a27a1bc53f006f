#pragma once

/** A plain float array that either owns its storage (from VectorFunctionTable::allocate) or wraps
    someone else's. Not copyable: an owning buffer has exactly one owner. */
class FloatBuffer
{
public:
    FloatBuffer() noexcept = default;

    /** Wraps existing data without taking ownership. */
    FloatBuffer (float* dataToWrap, int sizeToUse) noexcept : size (sizeToUse), data (dataToWrap) {}

    ~FloatBuffer() { release(); }

    FloatBuffer (const FloatBuffer&) = delete;
    FloatBuffer& operator= (const FloatBuffer&) = delete;

    /** Releases the old storage and allocates numValues zeroed floats; 0 or less leaves the buffer empty. */
    void allocate (int numValues);

    /** Frees owned storage; the buffer is empty afterwards. */
    void release() noexcept;

    int getSize() const noexcept { return size; }
    float* getData() const noexcept { return data; }
    bool ownsStorage() const noexcept { return ownsData; }

    float& operator[] (int i) const noexcept { return data[i]; }

private:
    int size = 0;
    float* data = nullptr;
    bool ownsData = false;
};
