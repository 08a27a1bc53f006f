/*
 * Owns a zeroed float array from the function table's allocator. release frees only owned data,
 * and a size of zero or less leaves the buffer empty.
 */
#include <vectorlib/FloatBuffer.h>
#include <vectorlib/VectorFunctionTable.h>

void FloatBuffer::allocate (int numValues)
{
    release();

    if (numValues <= 0)
        return;

    data = VectorFunctionTable::allocate (numValues);
    size = numValues;
    ownsData = true;
    VectorFunctionTable::setZero (data, size);
}

void FloatBuffer::release() noexcept
{
    if (ownsData)
        VectorFunctionTable::free (&data);

    data = nullptr;
    size = 0;
    ownsData = false;
}
