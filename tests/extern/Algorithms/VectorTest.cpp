/*
 * Tests the owning `Vector` and the non-owning `VectorView` over the same element types. A view
 * only points at memory the caller gives it, so writes through it land in that memory and
 * sub-views share it. A `Vector` owns storage only while its size is non-zero. At every vector
 * level the storage is aligned to `vectorlib::getAllocationAlignment()`. Resizing to the same size
 * keeps the storage, and resizing to zero frees it. A move hands the storage over and leaves the
 * source empty. A count too large for the allocator throws `std::bad_alloc` and leaves the vector
 * empty.
 */
#include "vectorlib/VectorLevelTesting.h"

#include <Algorithms/ComplexBlock.h>
#include <Algorithms/Vector.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

namespace
{
using brelix::Vector;
using brelix::VectorView;
using veskar::testing::EveryVectorLevel;
using veskar::testing::levelParamName;

// Turns the address into an integer and checks that it divides evenly, so an address ending in
// 0x30 with alignment 32 leaves 16 and fails.
bool isAligned (const void* p, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t> (p) % alignment == 0;
}

TEST (VectorView, ViewsShareTheDataTheyAreGiven)
{
    float values[] { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f };
    const VectorView<float> view (values, 5);
    EXPECT_EQ (view.getData(), values);
    EXPECT_EQ (view.getSize(), 5u);
    EXPECT_FALSE (view.isEmpty());
    EXPECT_TRUE (VectorView<float>().isEmpty());
    EXPECT_EQ (VectorView<float>().getData(), nullptr);

    // The view object is const but its elements are not; only `VectorView<const float>` makes the
    // data read-only.
    view[1] = 20.0f;
    EXPECT_EQ (values[1], 20.0f);

    // The offset is 2 and the length is 3, so the sub-view covers values[2..4], which are 3, 4 and
    // 5 and sum to 12; the earlier write to index 1 lies outside it.
    const auto sub = view.getSubView (2, 3);
    EXPECT_EQ (sub.getData(), values + 2);
    EXPECT_EQ (sub.getSize(), 3u);

    float sum = 0.0f;
    for (const float x : sub)
        sum += x;
    EXPECT_EQ (sum, 12.0f);

    // A view of float converts to a view of const float over the same data.
    const VectorView<const float> constant = view;
    EXPECT_EQ (constant.getData(), values);
    EXPECT_EQ (constant.getSize(), 5u);
}

TEST (Vector, ADefaultVectorOwnsNothing)
{
    Vector<float> v;
    EXPECT_EQ (v.getData(), nullptr);
    EXPECT_EQ (v.getSize(), 0u);
    EXPECT_FALSE (v.ownsStorage());
    // Resizing an empty vector to zero still allocates nothing.
    v.resize (0);
    EXPECT_FALSE (v.ownsStorage());
}

class VectorAtEveryLevel : public EveryVectorLevel
{
};

// Each `TEST_P` below runs once for each of the five levels, and `levelParamName` names each
// instance.
INSTANTIATE_TEST_SUITE_P (Levels, VectorAtEveryLevel,
                          ::testing::Values (vectorLevelGeneric, vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4,
                                             vectorLevelAVX),
                          levelParamName);

TEST_P (VectorAtEveryLevel, FloatStorageIsAlignedForTheLevel)
{
    // The odd counts 1, 3 and 513 check that alignment does not depend on the byte size being a
    // multiple of the alignment.
    for (const std::size_t n : { 1u, 3u, 513u, 1024u })
    {
        Vector<float> v (n);
        EXPECT_TRUE (v.ownsStorage());
        EXPECT_EQ (v.getSize(), n);
        EXPECT_TRUE (isAligned (v.getData(), vectorlib::getAllocationAlignment())) << n;
    }
}

TEST_P (VectorAtEveryLevel, ResizingToTheSameSizeKeepsStorageAndContents)
{
    Vector<float> v (7);
    for (std::size_t i = 0; i < 7; ++i)
        v[i] = static_cast<float> (i) + 0.5f;
    float* const storage = v.getData();

    // An equal size must neither reallocate nor clear, so both the pointer and the values survive.
    v.resize (7);
    EXPECT_EQ (v.getData(), storage);
    EXPECT_TRUE (v.ownsStorage());
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ (v[i], static_cast<float> (i) + 0.5f);

    // After growing from 7 to 9, only the size and ownership are checked, not the contents.
    v.resize (9);
    EXPECT_EQ (v.getSize(), 9u);
    EXPECT_TRUE (v.ownsStorage());
}

TEST_P (VectorAtEveryLevel, ResizingToZeroFreesTheStorage)
{
    Vector<float> v (16);
    v.resize (0);
    EXPECT_EQ (v.getData(), nullptr);
    EXPECT_EQ (v.getSize(), 0u);
    EXPECT_FALSE (v.ownsStorage());
}

TEST (Vector, MovingHandsTheStorageOver)
{
    Vector<float> a (5);
    a[4] = 9.0f;
    float* const storage = a.getData();

    // Move construction leaves `a` with null data and no ownership.
    Vector<float> b (std::move (a));
    EXPECT_EQ (b.getData(), storage);
    EXPECT_EQ (b.getSize(), 5u);
    EXPECT_TRUE (b.ownsStorage());
    EXPECT_EQ (a.getData(), nullptr);
    EXPECT_FALSE (a.ownsStorage());

    Vector<float> c (3);
    // Move assignment drops `c`'s own three elements and leaves `b` at size 0.
    c = std::move (b);
    EXPECT_EQ (c.getData(), storage);
    EXPECT_EQ (c[4], 9.0f);
    EXPECT_FALSE (b.ownsStorage());
    EXPECT_EQ (b.getSize(), 0u);
}

TEST (Vector, CountsBeyondA32BitTableCountAreRefused)
{
    Vector<float> v (4);
    // INT_MAX + 1 is the first count that does not fit the `int` count of the table's allocate.
    // The refused resize also drops the old four elements.
    EXPECT_THROW (v.resize (static_cast<std::size_t> (INT_MAX) + 1), std::bad_alloc);
    EXPECT_FALSE (v.ownsStorage());
    EXPECT_EQ (v.getSize(), 0u);
    // SIZE_MAX is refused with the same exception.
    EXPECT_THROW (v.resize (std::numeric_limits<std::size_t>::max()), std::bad_alloc);
}

TEST (Vector, PointerVectorsStartNullAndRefuseOverflowingCounts)
{
    // Pointer elements are value-initialised, so each one starts as null.
    Vector<float*> pointers (4);
    EXPECT_TRUE (pointers.ownsStorage());
    for (float* p : pointers)
        EXPECT_EQ (p, nullptr);

#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer, only the null-element checks above run.
    GTEST_SKIP() << "AddressSanitizer reports an impossible allocation instead of throwing";
#else
    // A count whose byte size would overflow asks the allocator for the largest size.
    EXPECT_THROW (pointers.resize (std::numeric_limits<std::size_t>::max()), std::bad_alloc);
    EXPECT_FALSE (pointers.ownsStorage());
#endif
}

TEST (Vector, VectorsOfComplexVectorsHoldEmptyElements)
{
    // Each element is a default, empty complex vector, and each one can be resized on its own.
    Vector<brelix::ComplexVector<float>> channels (3);
    for (const auto& c : channels)
    {
        EXPECT_EQ (c.getSize(), 0u);
        EXPECT_EQ (c.getRawData(), nullptr);
    }
    channels[1].resize (4);
    EXPECT_EQ (channels[1].getSize(), 4u);
}
} // namespace
