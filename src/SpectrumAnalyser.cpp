#include "SpectrumAnalyser.h"

#include <Algorithms/VectorOps.h>

#include <algorithm>
#include <climits>
#include <cmath>

SpectrumAnalyser::SpectrumAnalyser()
{
    history.clear();
    work.clear();
    smoothed.clear();
}

void SpectrumAnalyser::prepare (double newSampleRate, int blockSize, int numChannels)
{
    juce::ignoreUnused (blockSize, numChannels);

    for (auto& slot : slots)
        slot.resize (frameSize);

    history.clear();
    work.clear();
    smoothed.clear();
    sampleRate = newSampleRate;
    prepared = true;
}

void SpectrumAnalyser::pushBlock (brelix::AudioBlockView<const float> block) noexcept
{
    if (! accumulate (block))
        return;

    brelix::copy (frame, { smoothed.getReadPointer (0), static_cast<std::size_t> (frameSize) });

    const auto write = queue.write (1);

    // A full queue means the consumer has not taken the last frame yet: drop this one, never wait.
    if (write.blockSize1 > 0)
        brelix::copy (slots[write.startIndex1], frame);
}

bool SpectrumAnalyser::popFrame (brelix::Vector<float>& destination)
{
    destination.resize (frameSize);

    const auto read = queue.read (1);

    if (read.blockSize1 == 0)
        return false;

    brelix::copy (destination, slots[read.startIndex1]);
    return true;
}

bool SpectrumAnalyser::accumulate (brelix::AudioBlockView<const float> block) noexcept
{
    if (! prepared.load() || block.getNumChannels() == 0)
        return false;

    auto madeFrame = false;
    const auto historySize = static_cast<std::size_t> (history.getNumSamples());

    for (std::size_t start = 0; start < block.getNumSamples();)
    {
        const auto chunkSize = std::min (historySize, block.getNumSamples() - start);
        takeChunk (block.getSubBlock (start, chunkSize));
        start += chunkSize;
        count += static_cast<int> (chunkSize);

        if (count >= hopSize)
        {
            count = 0;
            makeFrame();
            madeFrame = true;
        }
    }

    return madeFrame;
}

void SpectrumAnalyser::takeChunk (brelix::AudioBlockView<const float> chunk) noexcept
{
    const auto historySize = static_cast<std::size_t> (history.getNumSamples());
    const auto chunkSize = chunk.getNumSamples();
    const brelix::VectorView<float> all{ history.getWritePointer (0), historySize };

    brelix::shiftLeft (all, chunk.getChannel (0));

    const auto tail = all.getSubView (historySize - chunkSize, chunkSize);

    for (std::size_t c = 1; c < chunk.getNumChannels(); ++c)
        brelix::add (tail, chunk.getChannel (c));

    if (chunk.getNumChannels() > 1)
        brelix::multiply (tail, 1.0f / static_cast<float> (chunk.getNumChannels()));

    // One NaN or infinity would stay in the smoothed spectrum for good.
    for (auto& sample : tail)
        if (! std::isfinite (sample))
            sample = 0.0f;
}

void SpectrumAnalyser::makeFrame() noexcept
{
    auto* data = work.getWritePointer (0);
    std::copy_n (history.getReadPointer (0), history.getNumSamples(), data);

    // Takes the older half of the history without a window; leaves |X[k]| in data[0 .. fftSize - 1]
    // and zeroes the rest.
    fft.performFrequencyOnlyForwardTransform (data);

    const brelix::VectorView<float> magnitudes{ data, static_cast<std::size_t> (work.getNumSamples()) };
    brelix::multiply (magnitudes, 1.0f / static_cast<float> (fftSize));

    // Each frame weighs 1 / (w + 1): a time constant of about half a second at any rate.
    // Clamped before the conversion, which is undefined for values an int cannot hold.
    const auto frames = std::min (sampleRate.load() / hopSize * 0.5, static_cast<double> (INT_MAX));
    const auto weight = static_cast<float> (static_cast<int> (frames));
    auto* average = smoothed.getWritePointer (0);

    for (int k = 0; k < frameSize; ++k)
        average[k] = (average[k] * weight + data[k]) / (weight + 1.0f);
}
