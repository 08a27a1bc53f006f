#pragma once

#include <Algorithms/AudioBlock.h>
#include <Algorithms/BlockSize.h>
#include <Algorithms/VectorOps.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support
{
/** An owned numChannels x numSamples signal with block views onto any stretch of it. */
struct Signal
{
    Signal (std::size_t numChannelsToUse, std::size_t numSamplesToUse)
        : numChannels (numChannelsToUse), numSamples (numSamplesToUse),
          samples (numChannels * numSamples, 0.0f)
    {
        for (std::size_t c = 0; c < numChannels; ++c)
            pointers.push_back (samples.data() + c * numSamples);
    }

    Signal (Signal&&) = delete;

    float& at (std::size_t channel, std::size_t index) { return pointers[channel][index]; }
    float at (std::size_t channel, std::size_t index) const { return pointers[channel][index]; }

    brelix::AudioBlockView<float> view (std::size_t start, std::size_t length)
    {
        return { pointers.data(), numChannels, length, start };
    }

    brelix::AudioBlockView<float> view() { return view (0, numSamples); }

    std::size_t numChannels;
    std::size_t numSamples;
    std::vector<float> samples;
    std::vector<float*> pointers;
};

/** Independent uniform noise in [-1, 1) on every channel, the same for a given seed. */
inline void fillWithNoise (Signal& signal, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    for (auto& x : signal.samples)
        x = distribution (generator);
}

/** Block lengths drawn from [minimum, maximum] that add up to total exactly (the last one may be
    shorter than minimum). */
inline std::vector<std::size_t> makeRandomBlockLengths (std::size_t total, std::size_t minimum,
                                                        std::size_t maximum, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_int_distribution<std::size_t> distribution (minimum, maximum);
    std::vector<std::size_t> lengths;
    for (std::size_t done = 0; done < total;)
    {
        const auto n = std::min (distribution (generator), total - done);
        lengths.push_back (n);
        done += n;
    }
    return lengths;
}

/** Runs input through processor in consecutive blocks of the given lengths (input and output
    blocks of equal length, as the engine calls it) and writes the result to output. */
template <typename Processor>
void processInBlocks (Processor& processor, Signal& input, Signal& output,
                      const std::vector<std::size_t>& lengths)
{
    std::size_t start = 0;
    for (const auto n : lengths)
    {
        processor.process (input.view (start, n), output.view (start, n));
        start += n;
    }
    ASSERT_EQ (start, input.numSamples);
}

/** Checks that output[t] equals input[t - delay], and 0 before the delay, within tolerance (0: bit
    for bit). Reports only the first difference. */
inline void expectDelayedCopy (const Signal& input, const Signal& output, std::size_t delay, float tolerance)
{
    for (std::size_t c = 0; c < input.numChannels; ++c)
        for (std::size_t t = 0; t < output.numSamples; ++t)
        {
            const float expected = t < delay ? 0.0f : input.at (c, t - delay);
            const float actual = output.at (c, t);
            if (tolerance == 0.0f ? actual != expected : ! (std::abs (actual - expected) <= tolerance))
            {
                ADD_FAILURE() << "channel " << c << ", sample " << t << ": " << actual << " instead of "
                              << expected << " (delay " << delay << ")";
                return;
            }
        }
}

/** Checks that call throws std::runtime_error with exactly the framework's condition text, naming
    the given repository-relative file and some line. */
template <typename Call>
void expectConditionViolation (Call&& call, const std::string& heading, const std::string& condition,
                               const std::string& file)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception for \"" << condition << "\"";
    }
    catch (const std::runtime_error& e)
    {
        const std::string message = e.what();
        const auto prefix =
            heading + ", condition violated: \"" + condition + "\" (in file " + file + ", line ";
        ASSERT_EQ (message.substr (0, prefix.size()), prefix);

        const auto line = message.substr (prefix.size());
        const auto isDigit = [] (unsigned char ch) { return std::isdigit (ch) != 0; };
        EXPECT_TRUE (line.size() >= 2 && line.back() == ')'
                     && std::all_of (line.begin(), line.end() - 1, isDigit))
            << message;
    }
}

/** Checks that call throws std::runtime_error with exactly this text. */
template <typename Call>
void expectRuntimeError (Call&& call, const std::string& text)
{
    try
    {
        call();
        ADD_FAILURE() << "no exception, expected \"" << text << "\"";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ (std::string (e.what()), text);
    }
}

/** A frame processor that passes every frame through unchanged and counts resets. */
struct IdentityFrameProcessor
{
    void process (brelix::AudioBlockView<const float> frame, brelix::AudioBlockView<float> processed)
    {
        for (std::size_t c = 0; c < frame.getNumChannels(); ++c)
            brelix::copy (processed.getChannel (c), frame.getChannel (c));
    }

    void reset() { ++numResets; }

    int numResets = 0;
};
} // namespace testing_support
