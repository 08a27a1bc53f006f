#include "SpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int binOfSine = 100;
constexpr float amplitude = 0.8f;

// A sine at the centre of a bin, transformed without a window, has magnitude amplitude / 2 there.
constexpr float fullPeak = amplitude / 2.0f;

// Each frame weighs 1 / (w + 1) in the smoothing, w = int (48000 / 2048 * 0.5) = 11.
constexpr float frameWeight = 1.0f / 12.0f;

/** Channel c holds gains[c] times a sine at the centre of bin, continuing from startSample. */
struct SineBlock : brelix::AudioBlock<float>
{
    SineBlock (std::size_t numSamples, std::vector<float> gains = { 1.0f }, std::size_t startSample = 0,
               int bin = binOfSine)
        : brelix::AudioBlock<float> (gains.size(), numSamples)
    {
        const auto step = 2.0 * M_PI * bin / SpectrumAnalyser::fftSize;
        for (std::size_t s = 0; s < numSamples; ++s)
        {
            const auto x =
                amplitude * static_cast<float> (std::sin (step * static_cast<double> (startSample + s)));
            for (std::size_t c = 0; c < gains.size(); ++c)
                getChannel (c)[s] = gains[c] * x;
        }
    }
};

/** Peak after j frames of a steady sine, starting from a cleared smoothing. */
float smoothedPeakAfter (int frames)
{
    return fullPeak * (1.0f - std::pow (1.0f - frameWeight, static_cast<float> (frames)));
}

class SpectrumAnalyserTest : public testing::Test
{
protected:
    void SetUp() override { analyser.prepare (sampleRate, 512, 2); }

    bool pop() { return analyser.popFrame (frame); }

    SpectrumAnalyser analyser;
    brelix::Vector<float> frame;
};
} // namespace

TEST (SpectrumAnalyserUnpreparedTest, HasNoFramesAndSizesTheDestination)
{
    SpectrumAnalyser analyser;
    analyser.pushBlock (SineBlock (20000));

    brelix::Vector<float> destination (7);
    EXPECT_FALSE (analyser.popFrame (destination));
    EXPECT_EQ (destination.getSize(), static_cast<std::size_t> (SpectrumAnalyser::frameSize));
    EXPECT_FALSE (analyser.isPrepared());
}

TEST_F (SpectrumAnalyserTest, MakesAFrameEvery2048Samples)
{
    for (int block = 1; block <= 12; ++block)
    {
        analyser.pushBlock (SineBlock (512));
        EXPECT_EQ (pop(), block % 4 == 0) << "block " << block;
    }

    // A long block restarts the count: 3000 samples make one frame and leave nothing over.
    analyser.pushBlock (SineBlock (3000));
    EXPECT_TRUE (pop());
    analyser.pushBlock (SineBlock (2047));
    EXPECT_FALSE (pop());
    analyser.pushBlock (SineBlock (1));
    EXPECT_TRUE (pop());
}

TEST_F (SpectrumAnalyserTest, SineShowsAtItsBinAndTheMirrorImage)
{
    analyser.pushBlock (SineBlock (8192));
    ASSERT_TRUE (pop());

    ASSERT_EQ (frame.getSize(), static_cast<std::size_t> (SpectrumAnalyser::frameSize));
    const auto positive = frame.getSubView (0, SpectrumAnalyser::fftSize / 2 + 1);
    EXPECT_EQ (std::max_element (positive.begin(), positive.end()) - positive.begin(), binOfSine);
    EXPECT_NEAR (frame[binOfSine], smoothedPeakAfter (1), 1.0e-5f);
    EXPECT_FLOAT_EQ (frame[SpectrumAnalyser::fftSize - binOfSine], frame[binOfSine]);
    EXPECT_EQ (frame[SpectrumAnalyser::fftSize], 0.0f);
    EXPECT_LT (frame[binOfSine + 5], 1.0e-5f);
}

TEST_F (SpectrumAnalyserTest, LongBlockIsTakenInChunksWithAFrameEach)
{
    // 20000 samples: chunks of 8192, 8192 and 3616, each filling the history with the sine.
    analyser.pushBlock (SineBlock (20000));
    ASSERT_TRUE (pop());
    EXPECT_NEAR (frame[binOfSine], smoothedPeakAfter (3), 1.0e-5f);
    EXPECT_FALSE (pop());
}

TEST_F (SpectrumAnalyserTest, HoldsOneWaitingFrameAndDropsNewerOnes)
{
    analyser.pushBlock (SineBlock (8192));
    analyser.pushBlock (SineBlock (2048, { 1.0f }, 8192));

    ASSERT_TRUE (pop());
    EXPECT_NEAR (frame[binOfSine], smoothedPeakAfter (1), 1.0e-5f);
    EXPECT_FALSE (pop());

    // Once taken, the next frame carries all three updates.
    analyser.pushBlock (SineBlock (2048, { 1.0f }, 10240));
    ASSERT_TRUE (pop());
    EXPECT_NEAR (frame[binOfSine], smoothedPeakAfter (3), 1.0e-5f);
}

TEST_F (SpectrumAnalyserTest, AnalysesTheMeanOfTheChannels)
{
    struct Case
    {
        std::vector<float> gains;
        float expectedPeak;
    };

    for (const auto& [gains, expectedPeak] :
         { Case { { 1.0f, 1.0f }, smoothedPeakAfter (1) },
           Case { { 1.0f, 0.0f, 0.0f, 0.0f }, smoothedPeakAfter (1) / 4.0f },
           Case { { 1.0f, -1.0f }, 0.0f } })
    {
        analyser.prepare (sampleRate, 512, static_cast<int> (gains.size()));
        analyser.pushBlock (SineBlock (8192, gains));
        ASSERT_TRUE (pop());
        EXPECT_NEAR (frame[binOfSine], expectedPeak, 1.0e-5f) << gains.size() << " channels";
    }
}

TEST_F (SpectrumAnalyserTest, PrepareKeepsTheWaitingFrameButForgetsThePast)
{
    analyser.pushBlock (SineBlock (8192));
    analyser.prepare (sampleRate, 512, 2);

    ASSERT_TRUE (pop());
    EXPECT_NEAR (frame[binOfSine], smoothedPeakAfter (1), 1.0e-5f);

    analyser.pushBlock (SineBlock (2048, { 0.0f }));
    ASSERT_TRUE (pop());
    EXPECT_EQ (*std::max_element (frame.begin(), frame.end()), 0.0f);
}

TEST_F (SpectrumAnalyserTest, NonFiniteInputDoesNotPoisonLaterFrames)
{
    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        analyser.prepare (sampleRate, 512, 1);
        SineBlock block (8192);
        block.getChannel (0)[100] = bad;
        analyser.pushBlock (block);
        ASSERT_TRUE (pop());

        analyser.pushBlock (SineBlock (8192));
        ASSERT_TRUE (pop());
        EXPECT_TRUE (std::all_of (frame.begin(), frame.end(), [] (float x) { return std::isfinite (x); }))
            << bad;
        EXPECT_NEAR (frame[binOfSine], smoothedPeakAfter (2), 1.0e-3f) << bad;
    }
}

TEST_F (SpectrumAnalyserTest, RestsWhileNoDisplayAsksAndAnswersTheNextAskWithinAHop)
{
    constexpr std::size_t blockSize = 512;
    constexpr int otherBin = 3 * binOfSine;
    std::size_t t = 0;
    const auto push = [&] (int bin)
    {
        analyser.pushBlock (SineBlock (blockSize, { 1.0f }, t, bin));
        t += blockSize;
    };

    // A display asking every 66 ms (about 3168 samples at 48 kHz) gets a frame at every ask.
    for (int block = 1; block <= 180; ++block)
    {
        push (binOfSine);
        if (block % 6 == 0)
        {
            EXPECT_TRUE (pop()) << "block " << block;
        }
    }

    // No ask for a second while the signal moves to another bin; a frame waiting from before stays.
    while (t < 180 * blockSize + 48000)
        push (otherBin);
    pop();

    // The ask is answered within one hop, with smoothing started afresh: nothing of the first sine
    // is left, and the new one shows at its full height at once.
    auto answered = false;
    for (std::size_t done = 0; done < SpectrumAnalyser::hopSize && ! answered; done += blockSize)
    {
        push (otherBin);
        answered = pop();
    }
    ASSERT_TRUE (answered);
    EXPECT_NEAR (frame[otherBin], fullPeak, 1.0e-4f);
    EXPECT_LT (frame[binOfSine], 1.0e-5f);

    // From then on the smoothing goes on: once the transform sees only the first sine again, the
    // second still shows, fading by frameWeight per frame.
    for (std::size_t done = 0; done < 4 * SpectrumAnalyser::hopSize; done += blockSize)
    {
        push (binOfSine);
        pop();
    }
    EXPECT_GT (frame[otherBin], 0.5f * fullPeak);
    EXPECT_LT (frame[otherBin], (1.0f - frameWeight) * fullPeak);
}
