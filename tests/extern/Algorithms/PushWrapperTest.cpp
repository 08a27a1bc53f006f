/*
 * Tests PushWrapper, which accepts blocks of varying length within a declared BlockSize and feeds
 * the wrapped processor the exact sizes that processor declares, with a latency that depends on
 * how the two fit. HopCopier stands in for the wrapped processor: its hop sizes are set by each
 * test before prepare and it adds no delay, so output must be the input delayed by exactly the
 * wrapper's latency, with zero tolerance. Other cases cover computeMaxRemainder, contract
 * violations in prepare and process, and pass-through before prepare. They also cover reset, and a
 * chain over an OverlapAddWrapper whose output must not depend on how the input is cut and whose
 * processing must not allocate.
 */
#include "extern/Algorithms/FrameworkTestSupport.h"
#include "extern/AllocationCounter.h"

#include <Algorithms/OverlapAddWrapper.h>
#include <Algorithms/PushWrapper.h>
#include <Algorithms/Windows.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{
using namespace testing_support;

const std::string header = "extern/Algorithms/include/Algorithms/PushWrapper.h";

/** A hop processor with no delay of its own: copies what it is given. Its hop sizes are set by the
    test, so they may also disagree. */
struct HopCopier
{
    BlockSize getInputBlockSize() const { return BlockSize::exact (inputHop); }
    BlockSize getOutputBlockSize() const { return BlockSize::exact (outputHop); }

    void process (brelix::AudioBlockView<const float> input, brelix::AudioBlockView<float> output)
    {
        // Copies only as many channels as both blocks have, and only the output's length from each
        // input channel.
        for (std::size_t c = 0; c < std::min (input.getNumChannels(), output.getNumChannels()); ++c)
            brelix::copy (output.getChannel (c), input.getChannel (c).getSubView (0, output.getNumSamples()));
    }

    // Counts resets so tests can check that the wrapper forwards its reset exactly once.
    void reset() { ++numResets; }

    std::size_t inputHop = 0;
    std::size_t outputHop = 0;
    int numResets = 0;
};

// The hops are set before prepare because prepare reads the wrapped processor's block sizes and
// checks that they can be merged.
void prepareCopier (PushWrapper<HopCopier>& wrapper, std::size_t hop, BlockSize blockSize,
                    std::size_t numChannels = 2)
{
    wrapper.getWrapped().inputHop = hop;
    wrapper.getWrapped().outputHop = hop;
    wrapper.prepare ({ numChannels, blockSize });
}

// Exact sizes are fed at exactly the maximum, as total / maximum full blocks (38400 / 100 = 384);
// other sizes get random lengths from 0 up to the maximum.
std::vector<std::size_t> blockLengthsFor (const BlockSize& blockSize, std::size_t total, unsigned seed)
{
    if (blockSize.isExact())
        return std::vector<std::size_t> (total / *blockSize.maximum, *blockSize.maximum);
    return makeRandomBlockLengths (total, 0, *blockSize.maximum, seed);
}

TEST (ComputeMaxRemainder, IsTheLargestRemainderOfAnyMultiple)
{
    const std::size_t pairs[][2] = { { 512, 256 }, { 100, 256 }, { 256, 100 }, { 7, 1 }, { 1, 7 },
                                     { 441, 1024 }, { 96, 64 }, { 12, 18 }, { 5, 5 } };
    for (const auto& pair : pairs)
    {
        const auto a = pair[0];
        const auto b = pair[1];
        // Brute force over the multiples of a modulo b; for nonzero a and b the result is b - gcd
        // (a, b). For example, 100 and 256 share 4, which gives 252.
        std::size_t largest = 0;
        for (std::size_t k = 0; k <= b; ++k) // lcm (a, b) / a never exceeds b
            largest = std::max (largest, (k * a) % b);
        EXPECT_EQ (computeMaxRemainder (a, b), largest) << a << ", " << b;
    }

    // A zero on either side yields 0.
    EXPECT_EQ (computeMaxRemainder (0, 256), 0u);
    EXPECT_EQ (computeMaxRemainder (512, 0), 0u);
    EXPECT_EQ (computeMaxRemainder (0, 0), 0u);
}

TEST (PushWrapper, OutputIsInputDelayedByTheLatency)
{
    struct Case
    {
        BlockSize blockSize;
        std::size_t hop;
        std::size_t latency;
    };
    // Up-to sizes give a latency of one hop. The exact cases' latencies equal computeMaxRemainder
    // (block, hop): 0 when the block is a multiple of the hop, 252 for 100 against 256, and 96 for
    // 256 against 100.
    const Case cases[] = {
        { BlockSize::upTo (512), 256, 256 },  { BlockSize::exact (512), 256, 0 },
        { BlockSize::exact (100), 256, 252 }, { BlockSize::exact (256), 100, 96 },
        { BlockSize::upTo (1), 64, 64 },      { BlockSize::exact (3), 1, 0 },
        { BlockSize::upTo (37), 37, 37 },
    };

    for (const auto& [blockSize, hop, latency] : cases)
    {
        SCOPED_TRACE (testing::Message() << "maximum " << *blockSize.maximum << ", exact "
                                         << blockSize.isExact() << ", hop " << hop);
        PushWrapper<HopCopier> wrapper;
        prepareCopier (wrapper, hop, blockSize, 3);
        EXPECT_EQ (wrapper.getLatencySamples(), latency);
        // The wrapper advertises the caller's maximum as its own input maximum.
        EXPECT_EQ (wrapper.getInputBlockSize().maximum, blockSize.maximum);

        // A multiple of every exact length above, so exact blocks cover it.
        Signal input (3, 38400);
        Signal output (3, 38400);
        fillWithNoise (input, 1);
        processInBlocks (wrapper, input, output, blockLengthsFor (blockSize, input.numSamples, 2));
        expectDelayedCopy (input, output, latency, 0.0f);
    }
}

/** A wrapper around a copier with hop 64, prepared for stereo blocks of up to 100 samples. */
class PreparedPushWrapper : public testing::Test
{
protected:
    void SetUp() override { prepareCopier (wrapper, 64, BlockSize::upTo (100)); }

    PushWrapper<HopCopier> wrapper;
};

TEST_F (PreparedPushWrapper, ZeroLengthBlocksChangeNothing)
{
    Signal input (2, 300);
    Signal output (2, 300);
    fillWithNoise (input, 3);

    // Three empty blocks in the middle must neither advance nor disturb the stream, so the output
    // is still a 64-sample delayed copy.
    wrapper.process (input.view (0, 100), output.view (0, 100));
    for (int i = 0; i < 3; ++i)
        wrapper.process (input.view (100, 0), output.view (100, 0));
    wrapper.process (input.view (100, 100), output.view (100, 100));
    wrapper.process (input.view (200, 100), output.view (200, 100));

    expectDelayedCopy (input, output, 64, 0.0f);
}

TEST (PushWrapper, PrepareRejectsBadParameters)
{
    PushWrapper<HopCopier> wrapper;
    wrapper.getWrapped().inputHop = 256;
    wrapper.getWrapped().outputHop = 256;

    // BlockSize { 64, 512 } and a default BlockSize both fail this size condition; numChannels is
    // checked before it.
    const std::string sizeCondition = "params.blockSize.isMax() || params.blockSize.isExact()";
    expectConditionViolation ([&] { wrapper.prepare ({ 0, BlockSize::upTo (512) }); }, "Cannot prepare",
                              "params.numChannels > 0", header);
    expectConditionViolation ([&] { wrapper.prepare ({ 2, BlockSize { 64, 512 } }); }, "Cannot prepare",
                              sizeCondition, header);
    expectConditionViolation ([&] { wrapper.prepare ({ 2, BlockSize {} }); }, "Cannot prepare", sizeCondition,
                              header);
    // After the failed prepares the wrapper reports no latency and no input maximum.
    EXPECT_EQ (wrapper.getLatencySamples(), 0u);
    EXPECT_FALSE (wrapper.getInputBlockSize().maximum.has_value());

    // With the hops now unequal (256 in, 128 out) the merge check fails, yet the input maximum of
    // 512 is already recorded, so that check runs after the input size is stored.
    wrapper.getWrapped().outputHop = 128;
    expectConditionViolation ([&] { wrapper.prepare ({ 2, BlockSize::upTo (512) }); }, "Cannot prepare",
                              "wrappedInputBlockSize.canBeMergedWith (wrappedOutputBlockSize)", header);
    EXPECT_EQ (wrapper.getInputBlockSize().maximum, std::optional<std::size_t> (512));
}

TEST_F (PreparedPushWrapper, ProcessRejectsBlocksOutsideTheContract)
{
    Signal stereo (2, 101);
    Signal mono (1, 10);

    struct Case
    {
        brelix::AudioBlockView<float> input;
        brelix::AudioBlockView<float> output;
        const char* condition;
    };
    // Each case breaks one rule: 101 samples exceed the prepared maximum of 100, and the mono
    // views do not match the two prepared channels.
    const Case cases[] = {
        { stereo.view (0, 101), stereo.view (0, 10),
          "getInputBlockSize().matches (inputBlock.getNumSamples())" },
        { stereo.view (0, 10), stereo.view (0, 101),
          "getOutputBlockSize().matches (outputBlock.getNumSamples())" },
        { mono.view(), stereo.view (0, 10),
          "inputBlock.getNumChannels() == inputBlockSizeAdapter.getNumChannels()" },
        { stereo.view (0, 10), mono.view(),
          "outputBlock.getNumChannels() == inputBlockSizeAdapter.getNumChannels()" },
    };

    for (const auto& testCase : cases)
        expectConditionViolation ([&] { wrapper.process (testCase.input, testCase.output); },
                                  "Cannot process", testCase.condition, header);
}

TEST (PushWrapper, UnpreparedHandsBlocksStraightToTheWrapped)
{
    PushWrapper<HopCopier> wrapper;
    Signal input (2, 50);
    Signal output (2, 50);
    fillWithNoise (input, 4);

    // Before prepare the block goes straight to the copier, so output equals input with no delay
    // even though the copier's hops are still 0.
    wrapper.process (input.view(), output.view());
    expectDelayedCopy (input, output, 0, 0.0f);
}

TEST_F (PreparedPushWrapper, ResetEmptiesTheRingsUntilTheNextPrepare)
{
    Signal input (2, 1000);
    Signal output (2, 1000);
    fillWithNoise (input, 5);
    processInBlocks (wrapper, input, output, makeRandomBlockLengths (1000, 0, 100, 6));

    // Reset forwards once and keeps the latency, but leaves the wrapper unable to take even one
    // sample.
    wrapper.reset();
    EXPECT_EQ (wrapper.getWrapped().numResets, 1);
    EXPECT_EQ (wrapper.getLatencySamples(), 64u);

    wrapper.process (input.view (0, 0), output.view (0, 0));
    // This is the same message a reset RingBuffer gives for a one-sample write.
    testing_support::expectRuntimeError ([&] { wrapper.process (input.view (0, 1), output.view (0, 1)); },
                                         "Block is too big to copy it to the buffer.");

    // A new prepare starts over as a fresh wrapper would.
    wrapper.prepare ({ 2, BlockSize::upTo (100) });
    Signal again (2, 1000);
    processInBlocks (wrapper, input, again, makeRandomBlockLengths (1000, 0, 100, 7));
    expectDelayedCopy (input, again, 64, 0.0f);
}

using Chain = PushWrapper<OverlapAddWrapper<IdentityFrameProcessor>>;

void prepareChain (Chain& chain, std::size_t numChannels, BlockSize blockSize)
{
    // The inner overlap-add wrapper is prepared first, since the push layer's prepare reads its
    // block sizes.
    chain.getWrapped().prepare ({ 512, 128, numChannels, makeHannWindow, nullptr });
    chain.prepare ({ numChannels, blockSize });
}

TEST (PushWrapper, ChainOutputDoesNotDependOnHowTheInputIsCut)
{
    constexpr std::size_t maximum = 300;
    Signal input (3, 20000);
    fillWithNoise (input, 8);

    Chain fixed;
    prepareChain (fixed, 3, BlockSize::upTo (maximum));
    Signal reference (3, input.numSamples);
    // The minimum and maximum are both 300, so the reference is cut into full 300-sample blocks.
    processInBlocks (fixed, input, reference, makeRandomBlockLengths (input.numSamples, maximum, maximum, 0));

    // Identity frames make the chain a pure delay by both layers' latencies.
    EXPECT_EQ (fixed.getLatencySamples() + fixed.getWrapped().getLatencySamples(), 128u + 384u);
    // The total shift is 128 + 384 = 512 samples, within 1e-5.
    expectDelayedCopy (input, reference, 512, 1.0e-5f);

    for (const unsigned seed : { 9u, 10u, 11u })
    {
        Chain cut;
        prepareChain (cut, 3, BlockSize::upTo (maximum));
        Signal output (3, input.numSamples);
        // Random lengths from 0 to 300, zero included, must reproduce the reference bit for bit.
        processInBlocks (cut, input, output, makeRandomBlockLengths (input.numSamples, 0, maximum, seed));
        EXPECT_EQ (output.samples, reference.samples) << "seed " << seed;
    }
}

TEST (PushWrapper, ProcessDoesNotAllocate)
{
    Chain chain;
    prepareChain (chain, 2, BlockSize::upTo (256));
    Signal input (2, 4096);
    Signal output (2, 4096);
    fillWithNoise (input, 12);
    // The block lengths are built before counting starts, so only allocations made inside
    // processing are counted.
    const auto lengths = makeRandomBlockLengths (input.numSamples, 0, 256, 13);

    ScopedAllocationCounter counter;
    processInBlocks (chain, input, output, lengths);
    EXPECT_EQ (counter.getCount(), 0u);
}
} // namespace
