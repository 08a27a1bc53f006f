/*
 * Tests that AudioBlock keeps every channel in one contiguous, aligned allocation. They check that
 * resize keeps the existing storage when the total sample count is unchanged. They also check that
 * sub-blocks, channel subsets and const views reach the same samples, with sample offsets that add
 * up. fillWithIndices gives each sample the value 100 * channel + sample, so every expected number
 * below shows which channel and which position within the view it came from.
 */
#include "vectorlib/VectorLevelTesting.h"

#include <Algorithms/AudioBlock.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using brelix::AudioBlock;
using brelix::AudioBlockView;

// Positions count from the view's own start, so on a view with offset 2 the value 3 lands on
// storage sample 5. The view is const, but its samples are still written through it.
void fillWithIndices (const AudioBlockView<float>& block)
{
    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
        for (std::size_t s = 0; s < block.getNumSamples(); ++s)
            block.getChannel (c)[s] = static_cast<float> (100 * c + s);
}

TEST (AudioBlock, ChannelsLieOneAfterAnotherInOneStorage)
{
    AudioBlock<float> block;
    float* const* pointers = block.resize (3, 5);

    EXPECT_EQ (block.getNumChannels(), 3u);
    EXPECT_EQ (block.getNumSamples(), 5u);
    EXPECT_EQ (block.getSampleOffset(), 0u);
    EXPECT_TRUE (block.hasDimensions (3, 5));
    EXPECT_FALSE (block.hasDimensions (3, 4));
    EXPECT_FALSE (block.hasDimensions (2, 5));
    EXPECT_EQ (pointers, block.getChannelPointers().getData());
    // Channel c starts exactly 5 * c floats after channel 0, so the channels are packed back to
    // back with no padding between them.
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_EQ (pointers[c], pointers[0] + 5 * c);
    // Only channel 0 is checked for alignment; the others follow from the packing, at whatever
    // alignment 5 floats per channel gives.
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (pointers[0]) % vectorlib::getAllocationAlignment(), 0u);
}

TEST (AudioBlock, ResizingWithNoSamplesGivesNullChannels)
{
    // The block starts with 8 samples per channel, so the resize to zero samples is a real change
    // of storage size.
    AudioBlock<float> block (2, 8);
    float* const* pointers = block.resize (2, 0);
    EXPECT_EQ (block.getNumChannels(), 2u);
    EXPECT_EQ (block.getNumSamples(), 0u);
    // With zero samples the channel count stays 2, but every channel pointer is null rather than
    // pointing into an empty buffer.
    EXPECT_EQ (pointers[0], nullptr);
    EXPECT_EQ (pointers[1], nullptr);
    block.clear(); // nothing to clear, nothing touched
}

TEST (AudioBlock, ResizingToTheSameStorageSizeKeepsTheSamples)
{
    AudioBlock<float> block (3, 5);
    fillWithIndices (block);
    float* const first = block.getChannelPointer (0);

    // Same dimensions: the test expects the same buffer and the same contents, e.g. channel 2
    // sample 4 still holds 204.
    block.resize (3, 5);
    EXPECT_EQ (block.getChannelPointer (0), first);
    EXPECT_EQ (block.getChannel (2)[4], 204.0f);

    // 5 x 3 floats are the same storage, regrouped.
    block.resize (5, 3);
    EXPECT_EQ (block.getChannelPointer (0), first);
    // After regrouping, channel 1 starts 3 floats in, so its sample 0 is the old channel 0 sample
    // 3, which holds 3.
    EXPECT_EQ (block.getChannelPointer (1), first + 3);
    EXPECT_EQ (block.getChannel (1)[0], 3.0f); // what was channel 0, sample 3
}

TEST (AudioBlock, SubBlocksAndChannelSubsetsSeeTheSameSamples)
{
    AudioBlock<float> block (4, 10);
    fillWithIndices (block);

    // getSubBlock (2, 5) covers samples 2..6 of all 4 channels. Its channel 1 sample 0 is storage
    // sample 2, so 100 + 2 = 102.
    const auto sub = block.getSubBlock (2, 5);
    EXPECT_EQ (sub.getSampleOffset(), 2u);
    EXPECT_EQ (sub.getNumSamples(), 5u);
    EXPECT_EQ (sub.getNumChannels(), 4u);
    EXPECT_EQ (sub.getChannel (1)[0], 102.0f);
    EXPECT_EQ (sub.getChannelPointer (3), block.getChannelPointer (3) + 2);

    // The offsets add up: 2 + 1 = 3. So later's channel 0 sample 1 is storage sample 4, which
    // holds 4.
    const auto later = sub.getSubBlock (1, 2); // offsets add up
    EXPECT_EQ (later.getSampleOffset(), 3u);
    EXPECT_EQ (later.getChannel (0)[1], 4.0f);

    // getSubsetChannelBlock (2, 2) takes channels 2 and 3 and keeps the offset 2. Its channel 1
    // sample 4 is storage channel 3 sample 6, so 306.
    const auto carriers = sub.getSubsetChannelBlock (2, 2);
    EXPECT_EQ (carriers.getNumChannels(), 2u);
    EXPECT_EQ (carriers.getSampleOffset(), 2u);
    EXPECT_EQ (carriers.getChannel (0)[0], 202.0f);
    EXPECT_EQ (carriers.getChannel (1)[4], 306.0f);

    // Clearing a sub-block clears its samples only.
    carriers.clear();
    // carriers covers samples 2..6 of channels 2 and 3. Sample 1 (201) and sample 7 (307) lie just
    // outside that range and keep their values, and channel 1 is never touched.
    EXPECT_EQ (block.getChannel (2)[1], 201.0f);
    EXPECT_EQ (block.getChannel (2)[2], 0.0f);
    EXPECT_EQ (block.getChannel (3)[6], 0.0f);
    EXPECT_EQ (block.getChannel (3)[7], 307.0f);
    EXPECT_EQ (block.getChannel (1)[3], 103.0f);
}

TEST (AudioBlock, ABlockOfFloatIsReadAsABlockOfConstFloat)
{
    AudioBlock<float> block (2, 4);
    fillWithIndices (block);
    // The float block converts implicitly to a const-float view and keeps the sub-block's offset.
    // Channel 1 sample 2 is storage sample 3, so 103.
    const AudioBlockView<const float> reader = block.getSubBlock (1, 3);
    EXPECT_EQ (reader.getNumChannels(), 2u);
    EXPECT_EQ (reader.getNumSamples(), 3u);
    EXPECT_EQ (reader.getSampleOffset(), 1u);
    EXPECT_EQ (reader.getChannel (1)[2], 103.0f);
}

TEST (AudioBlockView, AViewOverOutsideChannels)
{
    float left[6] {}, right[6] {};
    float* channels[] { left, right };
    // The view borrows the caller's pointer array and arrays, which must outlive it. Arguments are
    // 2 channels, 4 samples from offset 2, covering indices 2..5 of the 6-float arrays.
    const AudioBlockView<float> view (channels, 2, 4, 2);
    view.getChannel (1)[0] = 7.0f;
    EXPECT_EQ (right[2], 7.0f);
    EXPECT_EQ (view.getChannelPointer (0), left + 2);
    fillWithIndices (view);
    view.clear();
    // right[5] is the last sample the view covers; it was filled and then cleared. left[1] lies
    // before the offset, so it was never written.
    EXPECT_EQ (right[5], 0.0f);
    EXPECT_EQ (left[1], 0.0f);
}
} // namespace
