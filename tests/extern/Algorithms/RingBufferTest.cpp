/*
 * Tests RingBuffer, a multichannel FIFO of float samples, by writing and reading counting
 * sequences. fillCounting and expectReadCounting each carry a running counter across calls, so a
 * series of writes and reads checks that every sample comes out once and in order, including
 * across the wrap. Sample t of channel c holds c * 1000 plus the count. The remaining cases check
 * the initial silence that initialize inserts, that rejected blocks leave the contents untouched,
 * and what failed initializes and reset leave behind.
 */
#include "extern/Algorithms/FrameworkTestSupport.h"

#include <Algorithms/RingBuffer.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
using testing_support::expectRuntimeError;
using testing_support::Signal;

/** Fills channel c of a stretch with c * 1000 + next, counting on from next. */
void fillCounting (Signal& signal, float& next)
{
    // The counter advances once per sample, not per channel, so the channels of one sample share a
    // count.
    for (std::size_t t = 0; t < signal.numSamples; ++t, next += 1.0f)
        for (std::size_t c = 0; c < signal.numChannels; ++c)
            signal.at (c, t) = static_cast<float> (c) * 1000.0f + next;
}

/** Reads n samples and checks they continue the counting sequence from expectedNext. */
void expectReadCounting (RingBuffer& ring, std::size_t n, float& expectedNext)
{
    Signal block (ring.getNumChannels(), n);
    ring.read (block.view());
    for (std::size_t t = 0; t < n; ++t, expectedNext += 1.0f)
        for (std::size_t c = 0; c < block.numChannels; ++c)
            ASSERT_EQ (block.at (c, t), static_cast<float> (c) * 1000.0f + expectedNext) << "channel " << c;
}

void writeCounting (RingBuffer& ring, std::size_t n, float& next)
{
    Signal block (ring.getNumChannels(), n);
    fillCounting (block, next);
    ring.write (block.view());
}

TEST (RingBuffer, KeepsSampleOrderAcrossTheWrap)
{
    RingBuffer ring;
    // Capacity 4 gives a storage length of 5 (capacity + 1). Writing 3, reading 2 and writing 3
    // more must wrap past the end, leaving 4 stored and no free room.
    ring.initialize (4, 2, 0);
    EXPECT_EQ (ring.getBufferLength(), 5u);

    float written = 1.0f;
    float read = 1.0f;
    writeCounting (ring, 3, written);
    expectReadCounting (ring, 2, read);
    writeCounting (ring, 3, written);
    EXPECT_EQ (ring.getNumSamplesAvailable(), 4u);
    EXPECT_EQ (ring.getFreeRoom(), 0u);
    expectReadCounting (ring, 4, read);
    EXPECT_EQ (ring.getNumSamplesAvailable(), 0u);
}

TEST (RingBuffer, StartsWithInitialLatencyOfSilence)
{
    RingBuffer ring;
    ring.initialize (6, 2, 0);
    float written = 1.0f;
    writeCounting (ring, 6, written); // leave non-zero samples in the storage

    // Reinitializing with latency 3 puts 3 silent samples ahead of whatever is written next, even
    // though stale values from the first write remain in the storage; the room left is 6 - 3 = 3.
    ring.initialize (6, 2, 3);
    EXPECT_EQ (ring.getNumSamplesAvailable(), 3u);
    EXPECT_EQ (ring.getFreeRoom(), 3u);

    written = 1.0f;
    writeCounting (ring, 3, written);

    Signal block (2, 6);
    ring.read (block.view());
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t t = 0; t < 6; ++t)
            EXPECT_EQ (block.at (c, t),
                       t < 3 ? 0.0f : static_cast<float> (c) * 1000.0f + static_cast<float> (t - 2));
}

TEST (RingBuffer, RejectedBlocksLeaveTheRingUnchanged)
{
    RingBuffer ring;
    ring.initialize (4, 2, 0);
    float written = 1.0f;
    float read = 1.0f;
    writeCounting (ring, 3, written);

    // With 3 of 4 stored, only 1 sample fits, so a block of 2 is too big and 4 cannot be read from
    // 3.
    Signal tooBig (2, 2);
    Signal tooLong (2, 4);
    Signal oneChannel (1, 1);
    Signal threeChannels (3, 1);
    expectRuntimeError ([&] { ring.write (tooBig.view()); }, "Block is too big to copy it to the buffer.");
    expectRuntimeError ([&] { ring.read (tooLong.view()); }, "Not enough samples to fill the block.");
    expectRuntimeError ([&] { ring.write (oneChannel.view()); }, "Block has incorrect number of channels.");
    expectRuntimeError ([&] { ring.read (threeChannels.view()); }, "Block has incorrect number of channels.");

    // None of the four failures changed the count or the order.
    EXPECT_EQ (ring.getNumSamplesAvailable(), 3u);
    expectReadCounting (ring, 3, read);
}

TEST (RingBuffer, InitializeRejectsImpossibleSizes)
{
    RingBuffer ring;
    // A latency of 5 is not below the storage length of 5.
    expectRuntimeError ([&] { ring.initialize (4, 1, 5); }, "initialLatency must be less than bufferLength");
    EXPECT_EQ (ring.getNumSamplesAvailable(), 0u);

    // A capacity whose length (capacity + 1) does not fit leaves a ring of length 0.
    expectRuntimeError ([&] { ring.initialize (std::numeric_limits<std::size_t>::max(), 1, 0); },
                        "instance is not initialized");
    // The storage length is 0 after the failed initialize.
    EXPECT_EQ (ring.getBufferLength(), 0u);
}

TEST (RingBuffer, FailedInitializeLeavesNoStalePositions)
{
    RingBuffer ring;
    ring.initialize (100, 1, 0);
    float written = 1.0f;
    writeCounting (ring, 90, written);
    Signal drained (1, 80);
    ring.read (drained.view());

    // The old positions (80, 90) lie past the new, shorter storage.
    expectRuntimeError ([&] { ring.initialize (3, 1, 4); }, "initialLatency must be less than bufferLength");
    // After the failed initialize nothing is available, and the next write and read work from a
    // clean start.
    EXPECT_EQ (ring.getNumSamplesAvailable(), 0u);

    written = 1.0f;
    float read = 1.0f;
    writeCounting (ring, 3, written);
    expectReadCounting (ring, 3, read);
}

TEST (RingBuffer, AfterResetOnlyEmptyBlocksPass)
{
    RingBuffer ring;
    ring.initialize (8, 2, 2);
    // Reset drops the storage length to 0 but keeps the channel count.
    ring.reset();

    EXPECT_EQ (ring.getBufferLength(), 0u);
    EXPECT_EQ (ring.getNumChannels(), 2u);
    EXPECT_EQ (ring.getNumSamplesAvailable(), 0u);
    EXPECT_EQ (ring.getFreeRoom(), 0u);

    Signal empty (2, 0);
    // Empty blocks still pass both ways, while a single sample fails both ways.
    ring.write (empty.view());
    ring.read (empty.view());

    Signal one (2, 1);
    expectRuntimeError ([&] { ring.write (one.view()); }, "Block is too big to copy it to the buffer.");
    expectRuntimeError ([&] { ring.read (one.view()); }, "Not enough samples to fill the block.");
}
} // namespace
