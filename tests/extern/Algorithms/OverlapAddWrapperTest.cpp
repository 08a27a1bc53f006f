/*
 * Tests OverlapAddWrapper with an identity frame processor, so any difference between input and
 * output comes from framing, windowing and overlap-add alone. processInHops feeds exactly one hop
 * per call, the way the push layer drives the wrapper. The results are compared with the input
 * delayed by blockSize - hopSize. Other cases check that prepare rejects each bad parameter in
 * turn and leaves the wrapper unprepared, and that an unprepared or reset wrapper refuses
 * non-empty hops. They also check that reset followed by prepare gives output bit-identical to a
 * fresh wrapper.
 */
#include "extern/Algorithms/FrameworkTestSupport.h"

#include <Algorithms/OverlapAddWrapper.h>
#include <Algorithms/Windows.h>

#include <gtest/gtest.h>

namespace
{
using namespace testing_support;

using IdentityOverlapAdd = OverlapAddWrapper<IdentityFrameProcessor>;

/** One hop per call, as the push layer drives it. */
void processInHops (IdentityOverlapAdd& wrapper, Signal& input, Signal& output, std::size_t hopSize)
{
    // The number of hops is input.numSamples / hopSize rounded down; 38400 divides evenly by every
    // hop used here (256, 128, 100, 64, 1), so the whole signal is processed.
    processInBlocks (wrapper, input, output, std::vector<std::size_t> (input.numSamples / hopSize, hopSize));
}

TEST (OverlapAddWrapper, IdentityFramesGiveTheInputDelayedByBlockMinusHop)
{
    struct Case
    {
        std::size_t blockSize;
        std::size_t hopSize;
        WindowFunction analysis;
        WindowFunction synthesis;
    };
    // The edge cases include a hop equal to the block (64, 64), which gives zero latency, and hop
    // 1, which runs one frame per sample.
    const Case cases[] = {
        { 1024, 256, makeHannWindow, makeHannWindow },
        { 1024, 256, makeHannWindow, nullptr },
        { 512, 128, makeRectangularWindow, makeHannWindow },
        { 300, 100, makeHannWindow, makeRectangularWindow },
        { 64, 64, makeHannWindow, nullptr },
        { 96, 1, makeHannWindow, nullptr },
    };

    for (const auto& [blockSize, hopSize, analysis, synthesis] : cases)
    {
        SCOPED_TRACE (testing::Message() << "block " << blockSize << ", hop " << hopSize);
        IdentityOverlapAdd wrapper;
        wrapper.prepare ({ blockSize, hopSize, 2, analysis, synthesis });
        EXPECT_EQ (wrapper.getLatencySamples(), blockSize - hopSize);
        // Both sides must accept blocks of exactly one hop, which is what the push layer hands
        // over.
        EXPECT_TRUE (wrapper.getInputBlockSize().canBeMergedWith (BlockSize::exact (hopSize)));
        EXPECT_TRUE (wrapper.getOutputBlockSize().canBeMergedWith (BlockSize::exact (hopSize)));

        Signal input (2, 38400);
        Signal output (2, 38400);
        fillWithNoise (input, 21);
        processInHops (wrapper, input, output, hopSize);
        // For block 1024 and hop 256 the output is the input shifted by 768 samples, within 1e-5.
        expectDelayedCopy (input, output, blockSize - hopSize, 1.0e-5f);
    }
}

TEST (OverlapAddWrapper, ConstantInputHasNoFadeIn)
{
    IdentityOverlapAdd wrapper;
    wrapper.prepare ({ 1024, 256, 1, makeHannWindow, makeHannWindow });

    Signal input (1, 4096);
    Signal output (1, 4096);
    std::fill (input.samples.begin(), input.samples.end(), 1.0f);
    processInHops (wrapper, input, output, 256);

    // The first 768 samples (1024 - 256, the latency) must be exactly zero and every later one
    // must be 1 within 1e-6, so the first delayed sample is already at full level.
    for (std::size_t t = 0; t < 768; ++t)
        ASSERT_EQ (output.at (0, t), 0.0f) << t;
    for (std::size_t t = 768; t < 4096; ++t)
        ASSERT_NEAR (output.at (0, t), 1.0f, 1.0e-6f) << t;
}

TEST (OverlapAddWrapper, PrepareRejectsBadParameters)
{
    const std::string header = "extern/Algorithms/include/Algorithms/OverlapAddWrapper.h";
    struct Case
    {
        OverlapAddPrepareParameters parameters;
        const char* condition;
    };
    // Each case passes every earlier check and fails exactly the named one; for example, { 8, 9,
    // ... } has positive sizes but a hop longer than the block.
    const Case cases[] = {
        { { 0, 0, 1, makeHannWindow, nullptr }, "prepareParameters.blockSize > 0" },
        { { 8, 0, 1, makeHannWindow, nullptr }, "prepareParameters.hopSize > 0" },
        { { 8, 9, 1, makeHannWindow, nullptr }, "prepareParameters.hopSize <= prepareParameters.blockSize" },
        { { 8, 4, 0, makeHannWindow, nullptr }, "prepareParameters.numChannels > 0" },
        { { 8, 4, 1, nullptr, makeHannWindow }, "prepareParameters.analysisWindow != nullptr" },
    };

    for (const auto& [parameters, condition] : cases)
    {
        IdentityOverlapAdd wrapper;
        expectConditionViolation ([&] { wrapper.prepare (parameters); }, "Cannot prepare", condition, header);
        // A failed prepare leaves the input block size minimum at 0.
        EXPECT_EQ (wrapper.getInputBlockSize().minimum, 0u) << condition;
    }
}

TEST (OverlapAddWrapper, UnpreparedRejectsEveryNonEmptyHop)
{
    IdentityOverlapAdd wrapper;
    Signal hop (1, 1);
    // The check that fires is reported from Hopping.h, not from the wrapper header.
    expectConditionViolation ([&] { wrapper.process (hop.view(), hop.view()); }, "Cannot process",
                              "inputHop.hasDimensions (numChannels, hopSize)",
                              "extern/Algorithms/include/Algorithms/Hopping.h");
}

TEST (OverlapAddWrapper, ResetNeedsANewPrepareThatStartsOver)
{
    // The latency here is 512 - 128 = 384.
    const OverlapAddPrepareParameters parameters { 512, 128, 2, makeHannWindow, nullptr };
    Signal input (2, 4096);
    fillWithNoise (input, 22);

    IdentityOverlapAdd fresh;
    fresh.prepare (parameters);
    Signal expected (2, input.numSamples);
    processInHops (fresh, input, expected, 128);

    IdentityOverlapAdd wrapper;
    wrapper.prepare (parameters);
    Signal scratch (2, input.numSamples);
    // Running over the whole input first leaves state that reset and the new prepare must clear.
    processInHops (wrapper, input, scratch, 128);

    // Reset forwards one reset to the frame processor and keeps the latency, yet a one-hop block
    // now fails the output block dimension check.
    wrapper.reset();
    EXPECT_EQ (wrapper.getFrameProcessor().numResets, 1);
    EXPECT_EQ (wrapper.getLatencySamples(), 384u);
    expectConditionViolation ([&] { wrapper.process (input.view (0, 128), scratch.view (0, 128)); },
                              "Cannot process", "outputBlock.hasDimensions (numChannels, blockSize)",
                              "extern/Algorithms/include/Algorithms/Hopping.h");

    wrapper.prepare (parameters);
    Signal output (2, input.numSamples);
    processInHops (wrapper, input, output, 128);
    // Bitwise equality with the fresh wrapper shows that no state from the first run survives.
    EXPECT_EQ (output.samples, expected.samples);
}
} // namespace
