/*
 * Tests OverlapAddStep on its own, the stage that overlap-adds frames into hops. Each case
 * prepares a step, feeds it frames and checks either the hop it writes or the condition violation
 * it raises. In the constant-signal case the frames arrive already windowed by the analysis
 * window, which fillWithWindowedConstant reproduces. The failure cases need the header path below
 * to match where the checks are reported.
 */
#include "extern/Algorithms/FrameworkTestSupport.h"

#include <Algorithms/OverlapAddStep.h>
#include <Algorithms/Windows.h>

#include <gtest/gtest.h>

namespace
{
using namespace testing_support;

// Condition violations are expected to name this path, so it must change if the header moves.
const std::string header = "extern/Algorithms/include/Algorithms/OverlapAddStep.h";

/** Frames of a constant signal as the step receives them: windowed by the analysis window. */
void fillWithWindowedConstant (Signal& frames, WindowFunction analysis, float value)
{
    // Channel c holds value * (c + 1): for a 0.5 fill, channel 0 is 0.5 and channel 1 is 1.0, so
    // distinct levels show that channels are not mixed.
    for (std::size_t c = 0; c < frames.numChannels; ++c)
    {
        const brelix::VectorView<float> channel (frames.pointers[c], frames.numSamples);
        analysis (channel);
        brelix::multiply (channel, value * static_cast<float> (c + 1));
    }
}

TEST (OverlapAddStep, NormalisesExactlyFromTheFirstHop)
{
    struct Case
    {
        WindowFunction analysis;
        WindowFunction synthesis;
    };
    // Both analysis windows are paired with and without a synthesis window; a null synthesis
    // window is accepted, and only a null analysis window is rejected.
    const Case cases[] = { { makeHannWindow, nullptr }, { makeHannWindow, makeHannWindow },
                           { makeRectangularWindow, makeHannWindow }, { makeRectangularWindow, nullptr } };

    for (const auto& [analysis, synthesis] : cases)
    {
        OverlapAddStep step;
        step.prepare ({ 1024, 256, 2, analysis, synthesis });

        Signal frames (2, 1024);
        fillWithWindowedConstant (frames, analysis, 0.5f);
        Signal hop (2, 256);
        // The same frames go in on each of six calls, and every hop must equal the constant within
        // 1e-6 from the very first call, before the overlap of four frames (1024 / 256) has built
        // up.
        for (int k = 0; k < 6; ++k)
        {
            step.process (frames.view(), hop.view());
            for (std::size_t c = 0; c < 2; ++c)
                for (std::size_t t = 0; t < 256; ++t)
                    ASSERT_NEAR (hop.at (c, t), 0.5f * static_cast<float> (c + 1), 1.0e-6f)
                        << "hop " << k << ", channel " << c << ", sample " << t;
        }
    }
}

TEST (OverlapAddStep, ChecksNameItsOwnHeader)
{
    OverlapAddStep step;
    // The first check rejects the null analysis window; the second needs a prepared step, so the
    // valid prepare must come between them.
    expectConditionViolation ([&] { step.prepare ({ 8, 4, 1, nullptr, makeHannWindow }); }, "Cannot prepare",
                              "prepareParameters.analysisWindow != nullptr", header);

    step.prepare ({ 8, 4, 1, makeHannWindow, nullptr });
    Signal frame (1, 8);
    // Eight samples instead of the hop size 4 fails the output hop check.
    Signal wrongHop (1, 8);
    expectConditionViolation ([&] { step.process (frame.view(), wrongHop.view()); }, "Cannot process",
                              "outputHop.hasDimensions (numChannels, hopSize)", header);
}

TEST (OverlapAddStep, RefusesToProcessAfterReset)
{
    OverlapAddStep step;
    step.prepare ({ 8, 4, 1, makeHannWindow, nullptr });
    // Reset keeps the block size but leaves the accumulator without the prepared dimensions, so
    // process fails until prepare runs again.
    step.reset();
    EXPECT_EQ (step.getBlockSize(), 8u);

    Signal frame (1, 8);
    Signal hop (1, 4);
    expectConditionViolation ([&] { step.process (frame.view(), hop.view()); }, "Cannot process",
                              "accumulator.hasDimensions (numChannels, blockSize)", header);
}
} // namespace
