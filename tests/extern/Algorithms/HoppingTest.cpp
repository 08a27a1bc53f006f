/*
 * Tests Hopping. Each process call takes one hop of hopSize new samples and fills a frame of
 * blockSize samples ending with that hop, starting from zeros. Broken conditions are reported with
 * the Hopping header as the file, and reset keeps the hop size but makes process refuse until
 * prepare runs again.
 */
#include "extern/Algorithms/FrameworkTestSupport.h"

#include <Algorithms/Hopping.h>

#include <gtest/gtest.h>

namespace
{
using namespace testing_support;

const std::string header = "extern/Algorithms/include/Algorithms/Hopping.h";

TEST (Hopping, EachHopCompletesTheNextFrame)
{
    Hopping hopping;
    // The condition texts and signal sizes show block size 4 and hop size 2 here, with 2 channels,
    // the count the signals use.
    hopping.prepare ({ 4, 2, 2, nullptr, nullptr });

    Signal hop (2, 2);
    Signal frame (2, 4);
    // Each frame is the previous hop followed by the current one. Before any input the history is
    // zeros, so frame 0 is 0, 0, 1, 1.
    const float expected[3][4] = { { 0, 0, 1, 1 }, { 1, 1, 2, 2 }, { 2, 2, 3, 3 } };
    for (int k = 0; k < 3; ++k)
    {
        for (std::size_t t = 0; t < 2; ++t)
        {
            hop.at (0, t) = static_cast<float> (k + 1);
            hop.at (1, t) = -static_cast<float> (k + 1);
        }
        hopping.process (hop.view(), frame.view());

        for (std::size_t t = 0; t < 4; ++t)
        {
            EXPECT_EQ (frame.at (0, t), expected[k][t]) << "frame " << k << ", sample " << t;
            EXPECT_EQ (frame.at (1, t), -expected[k][t]) << "frame " << k << ", sample " << t;
        }
    }
}

TEST (Hopping, ChecksNameItsOwnHeader)
{
    Hopping hopping;
    // A hop of 5 cannot fit a 4-sample block.
    expectConditionViolation ([&] { hopping.prepare ({ 4, 5, 1, nullptr, nullptr }); }, "Cannot prepare",
                              "prepareParameters.hopSize <= prepareParameters.blockSize", header);

    hopping.prepare ({ 4, 2, 1, nullptr, nullptr });
    Signal hop (1, 2);
    Signal wrongFrame (1, 3);
    // The frame has 3 samples where the block size is 4.
    expectConditionViolation ([&] { hopping.process (hop.view(), wrongFrame.view()); }, "Cannot process",
                              "outputBlock.hasDimensions (numChannels, blockSize)", header);
}

TEST (Hopping, RefusesToProcessAfterReset)
{
    Hopping hopping;
    hopping.prepare ({ 4, 2, 1, nullptr, nullptr });
    hopping.reset();
    // reset keeps the hop size. Its history no longer has the prepared dimensions, so process
    // fails on that check.
    EXPECT_EQ (hopping.getHopSize(), 2u);

    Signal hop (1, 2);
    Signal frame (1, 4);
    expectConditionViolation ([&] { hopping.process (hop.view(), frame.view()); }, "Cannot process",
                              "history.hasDimensions (numChannels, blockSize)", header);
}
} // namespace
