#pragma once

#include <vectorlib/VectorFunctionTable.h>

#include <cassert>
#include <climits>
#include <cstddef>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace brelix
{
/** A non-owning view of a run of T. Passed by value; never allocates. */
template <typename T>
class VectorView
{
public:
    using ValueType = T;

    VectorView() noexcept = default;
    VectorView (T* dataToUse, std::size_t sizeToUse) noexcept : data (dataToUse), size (sizeToUse) {}

    /** A view of T converts to a view of const T. */
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U (*)[], T (*)[]>>>
    VectorView (const VectorView<U>& other) noexcept : data (other.getData()), size (other.getSize())
    {
    }

    VectorView (const VectorView&) noexcept = default;
    VectorView& operator= (const VectorView&) noexcept = default;
    virtual ~VectorView() = default;

    T* getData() const noexcept { return data; }
    std::size_t getSize() const noexcept { return size; }
    bool isEmpty() const noexcept { return size == 0; }

    T& operator[] (std::size_t i) const noexcept
    {
        assert (i < size);
        return data[i];
    }

    T* begin() const noexcept { return data; }
    T* end() const noexcept { return data + size; }

    /** Elements [start, start + length) of this view. */
    VectorView getSubView (std::size_t start, std::size_t length) const noexcept
    {
        assert (start + length <= size);
        return { data + start, length };
    }

protected:
    T* data = nullptr;
    std::size_t size = 0;
};

namespace detail
{
/** Element counts handed to the vector-function table are 32-bit. */
inline int toTableCount (std::size_t n) noexcept
{
    assert (n <= static_cast<std::size_t> (INT_MAX));
    return static_cast<int> (n);
}
} // namespace detail

/** A view that may own its storage. Float storage comes from the vector-function table's aligned
    allocator and is not initialised; other element types use the ordinary array allocator. */
template <typename T>
class Vector : public VectorView<T>
{
public:
    Vector() noexcept = default;
    explicit Vector (std::size_t n) { resize (n); }
    ~Vector() override { release(); }

    Vector (const Vector&) = delete;
    Vector& operator= (const Vector&) = delete;

    Vector (Vector&& other) noexcept
        : VectorView<T> (other.data, other.size), ownsData (std::exchange (other.ownsData, false))
    {
        other.data = nullptr;
        other.size = 0;
    }

    Vector& operator= (Vector&& other) noexcept
    {
        if (this != &other)
        {
            release();
            this->data = std::exchange (other.data, nullptr);
            this->size = std::exchange (other.size, 0);
            ownsData = std::exchange (other.ownsData, false);
        }
        return *this;
    }

    /** Keeps storage and contents when n equals the current size of owned storage; otherwise frees
        it and, for n > 0, allocates n new (uninitialised or default-constructed) elements. */
    void resize (std::size_t n)
    {
        if (n == this->size && ownsData)
            return;

        release();

        if (n == 0)
            return;

        this->data = allocateElements (n);
        this->size = n;
        ownsData = true;
    }

    bool ownsStorage() const noexcept { return ownsData; }

    VectorView<T>& getView() noexcept { return *this; }

private:
    static T* allocateElements (std::size_t n)
    {
        if constexpr (std::is_same_v<T, float>)
        {
            if (n > static_cast<std::size_t> (INT_MAX))
                throw std::bad_alloc();
            return VectorFunctionTable::allocate (static_cast<int> (n));
        }
        else
        {
            // A count whose byte size would overflow asks for the largest size, so new[] throws.
            const auto count = n > std::numeric_limits<std::size_t>::max() / sizeof (T)
                                   ? std::numeric_limits<std::size_t>::max() / sizeof (T)
                                   : n;
            return new T[count]();
        }
    }

    void release() noexcept
    {
        if (ownsData)
        {
            if constexpr (std::is_same_v<T, float>)
            {
                float* p = this->data;
                VectorFunctionTable::free (&p);
            }
            else
            {
                delete[] this->data;
            }
        }
        this->data = nullptr;
        this->size = 0;
        ownsData = false;
    }

    bool ownsData = false;
};
} // namespace brelix
