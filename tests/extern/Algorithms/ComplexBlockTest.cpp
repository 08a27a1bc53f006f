/*
 * Tests the complex spectrum containers. ComplexVector stores bins as interleaved real/imaginary
 * float pairs in one aligned buffer, and ComplexAudioBlock owns a separate ComplexVector per
 * channel plus an array of their raw pointers. Views add a bin offset that moves the first visible
 * pair, and they convert to views of const float. The resize cases pin down what survives: equal
 * sizes keep buffers and contents; a new bin count replaces only the channel buffers; a new
 * channel count builds new channels; zero leaves null storage.
 */
#include <Algorithms/ComplexBlock.h>

#include <vectorlib/VectorFunctionTable.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using brelix::ComplexAudioBlock;
using brelix::ComplexAudioBlockView;
using brelix::ComplexVector;
using brelix::ComplexVectorView;

TEST (ComplexVector, BinsAreInterleavedPairsFromOffsetZero)
{
    ComplexVector<float> v (4);
    EXPECT_EQ (v.getSize(), 4u);
    EXPECT_EQ (v.getOffset(), 0u);
    // At offset 0, getData and getRawData coincide. On a sub-view, getData moves by 2 floats per
    // bin of offset.
    EXPECT_EQ (v.getData(), v.getRawData());
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (v.getData()) % vectorlib::getAllocationAlignment(), 0u);

    for (std::size_t k = 0; k < 4; ++k)
    {
        v.real (k) = static_cast<float> (k);
        v.imag (k) = -static_cast<float> (k);
    }
    // asFloats exposes the 2 * size floats directly. Bin k sits at floats 2k and 2k + 1, so bin 3
    // is at 6 (real 3) and 7 (imag -3).
    const auto floats = v.asFloats();
    EXPECT_EQ (floats.getSize(), 8u);
    EXPECT_EQ (floats[6], 3.0f);
    EXPECT_EQ (floats[7], -3.0f);

    // getSubView (1, 2) starts at bin 1, which is float 2. Its bin 1 is bin 2 of v, holding 2 and
    // -2.
    const auto sub = v.getSubView (1, 2);
    EXPECT_EQ (sub.getOffset(), 1u);
    EXPECT_EQ (sub.getSize(), 2u);
    EXPECT_EQ (sub.getData(), v.getRawData() + 2);
    EXPECT_EQ (sub.real (1), 2.0f);
    EXPECT_EQ (sub.imag (1), -2.0f);

    // The const conversion keeps the offset, so reader bin 0 is still bin 1 of v.
    const ComplexVectorView<const float> reader = sub;
    EXPECT_EQ (reader.getOffset(), 1u);
    EXPECT_EQ (reader.real (0), 1.0f);
}

TEST (ComplexVector, ResizingToTheSameBinCountKeepsTheBins)
{
    ComplexVector<float> v (3);
    v.real (2) = 5.0f;
    float* const storage = v.getRawData();
    // Resizing to the same bin count keeps both the buffer address and the stored bins. Resizing
    // to 0 leaves a null buffer.
    v.resize (3);
    EXPECT_EQ (v.getRawData(), storage);
    EXPECT_EQ (v.real (2), 5.0f);

    v.resize (0);
    EXPECT_EQ (v.getSize(), 0u);
    EXPECT_EQ (v.getRawData(), nullptr);
}

TEST (ComplexAudioBlock, EachChannelIsAComplexVectorOfItsOwn)
{
    ComplexAudioBlock<float> block (2, 5);
    EXPECT_EQ (block.getNumChannels(), 2u);
    EXPECT_EQ (block.getNumBins(), 5u);
    EXPECT_EQ (block.getBinOffset(), 0u);

    const auto pointers = block.getChannelPointers();
    ASSERT_EQ (pointers.getSize(), 2u);
    EXPECT_NE (pointers[0], nullptr);
    // Each channel has its own buffer, so the pointers differ, and nothing here requires them to
    // be 10 floats apart.
    EXPECT_NE (pointers[0], pointers[1]);

    block.getChannel (1).imag (4) = 3.0f;
    // Imaginary part of bin 4 is float 2 * 4 + 1 = 9 of the channel buffer.
    EXPECT_EQ (pointers[1][9], 3.0f);
    EXPECT_EQ (block.getChannel (1).getSize(), 5u);
}

TEST (ComplexAudioBlock, TheSameChannelCountKeepsTheChannelsAndResizesTheirStorage)
{
    ComplexAudioBlock<float> block (2, 5);
    block.getChannel (0).real (3) = 8.0f;
    // The address of the pointer array itself and the address of channel 0's buffer are recorded
    // separately, so each can be checked for reuse.
    float* const* const pointerArray = block.getChannelPointers().getData();
    float* const channel0 = block.getChannelPointers()[0];

    // The same size keeps everything, contents included.
    block.resize (2, 5);
    EXPECT_EQ (block.getChannelPointers().getData(), pointerArray);
    EXPECT_EQ (block.getChannelPointers()[0], channel0);
    EXPECT_EQ (block.getChannel (0).real (3), 8.0f);

    // A new bin count reallocates the channel storage only.
    block.resize (2, 9);
    EXPECT_EQ (block.getNumBins(), 9u);
    EXPECT_EQ (block.getChannelPointers().getData(), pointerArray);
    EXPECT_EQ (block.getChannel (1).getSize(), 9u);
    // After the reallocation, the pointer array's entries are refreshed to point at the new
    // channel buffers.
    EXPECT_EQ (block.getChannelPointers()[1], block.getChannel (1).getRawData());

    // Another channel count builds new channels.
    block.resize (3, 9);
    EXPECT_EQ (block.getNumChannels(), 3u);
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ (block.getChannel (c).getSize(), 9u);

    // Zero channels release the pointer array as well, leaving null data.
    block.resize (0, 0);
    EXPECT_EQ (block.getNumChannels(), 0u);
    EXPECT_EQ (block.getNumBins(), 0u);
    EXPECT_EQ (block.getChannelPointers().getData(), nullptr);
}

TEST (ComplexAudioBlockView, BinOffsetsAndChannelSubsets)
{
    ComplexAudioBlock<float> block (4, 6);
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t k = 0; k < 6; ++k)
            block.getChannel (c).real (k) = static_cast<float> (10 * c + k);

    // The view is built directly on the block's pointer array: 4 channels, 3 bins, bin offset 2,
    // so it sees bins 2..4. Channel 1 bin 0 is real 10 + 2 = 12.
    const ComplexAudioBlockView<float> upper (block.getChannelPointers().getData(), 4, 3, 2);
    EXPECT_EQ (upper.getBinOffset(), 2u);
    EXPECT_EQ (upper.getChannel (1).real (0), 12.0f);
    EXPECT_EQ (upper.getChannel (3).getSize(), 3u);

    // Channels 2 and 3 with the offset kept. Channel 0 bin 2 is channel 2 bin 4, so real 20 + 4 =
    // 24.
    const auto carriers = upper.getSubsetChannelBlock (2, 2);
    EXPECT_EQ (carriers.getNumChannels(), 2u);
    EXPECT_EQ (carriers.getBinOffset(), 2u);
    EXPECT_EQ (carriers.getChannel (0).real (2), 24.0f);

    // reader channel 1 is block channel 3, and its bin 1 is bin 3, so real 30 + 3 = 33.
    const ComplexAudioBlockView<const float> reader = carriers;
    EXPECT_EQ (reader.getNumBins(), 3u);
    EXPECT_EQ (reader.getChannel (1).real (1), 33.0f);
}
} // namespace
