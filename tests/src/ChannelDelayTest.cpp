/*
 * Checks that ChannelDelay holds back the channels given to prepare by the prepared number of
 * samples across blocks of changing size, leaves any further channel untouched, and after release
 * passes every channel through unchanged.
 */
#include "ChannelDelay.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

TEST (ChannelDelay, DelaysThePreparedChannelsAcrossBlocksOfAnySize)
{
    constexpr std::size_t delay = 7;
    constexpr std::size_t total = 64;

    // Three channels counting up from different starts; only the first two are prepared.
    std::vector<std::vector<float>> signal (3, std::vector<float> (total));
    for (std::size_t c = 0; c < signal.size(); ++c)
        std::iota (signal[c].begin(), signal[c].end(), 1000.0f * static_cast<float> (c + 1));

    const auto original = signal;
    ChannelDelay channelDelay;
    channelDelay.prepare (2, delay);

    float* channels[] = { signal[0].data(), signal[1].data(), signal[2].data() };
    const brelix::AudioBlockView<float> whole (channels, 3, total);

    // Block sizes run 1, 4, 7, 10, 13, 5, 8, 11, 3 and a last one cut to 2, so blocks both shorter
    // and longer than the 7-sample delay cross block edges.
    for (std::size_t start = 0, size = 1; start < total; start += size, size = size % 11 + 3)
        channelDelay.process (whole.getSubBlock (start, std::min (size, total - start)));

    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t s = 0; s < total; ++s)
            EXPECT_EQ (signal[c][s], s < delay ? 0.0f : original[c][s - delay]) << c << ", " << s;

    EXPECT_EQ (signal[2], original[2]);

    const auto beforeRelease = signal;
    channelDelay.release();
    channelDelay.process (whole);
    EXPECT_EQ (signal, beforeRelease) << "a released delay leaves every channel as it is";
}
