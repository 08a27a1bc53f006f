#include "SpectrumAnalyser.h"

#include <Algorithms/VectorOps.h>
#include <vectorlib/FftwPlanner.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

SpectrumAnalyser::SpectrumAnalyser()
{
    {
        const std::lock_guard lock (vectorlib::getFftwPlannerMutex());
        fft.emplace (fftOrder);
    }

    history.clear();
    work.clear();
    brelix::clear (smoothed);
}

SpectrumAnalyser::~SpectrumAnalyser()
{
    const std::lock_guard lock (vectorlib::getFftwPlannerMutex());
    fft.reset();
}

void SpectrumAnalyser::prepare (double newSampleRate, int blockSize, int numChannels)
{
    juce::ignoreUnused (blockSize, numChannels);

    for (auto& slot : slots)
        slot.resize (frameSize);

    history.clear();
    historyStart = 0;
    work.clear();
    brelix::clear (smoothed);
    restartSmoothing = false;
    samplesSinceRequest = 0;
    // Clamped before the conversion, which is undefined for values the type cannot hold.
    idleAfterSamples = static_cast<std::int64_t> (
        std::clamp (newSampleRate * idleSeconds, 0.0, static_cast<double> (INT_MAX)));
    sampleRate = newSampleRate;
    prepared = true;
}

void SpectrumAnalyser::pushBlock (brelix::AudioBlockView<const float> block) noexcept
{
    if (! accumulate (block))
        return;

    copySmoothedIntoFrame();

    const auto write = queue.write (1);

    // A full queue means the consumer has not taken the last frame yet: drop this one, never wait.
    if (write.blockSize1 > 0)
        brelix::copy (slots[write.startIndex1], frame);
}

bool SpectrumAnalyser::popFrame (brelix::Vector<float>& destination)
{
    destination.resize (frameSize);
    frameRequests.fetch_add (1, std::memory_order_relaxed);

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

    noteFrameRequests();
    auto madeFrame = false;

    for (std::size_t start = 0; start < block.getNumSamples();)
    {
        const auto chunkSize =
            std::min (static_cast<std::size_t> (historySize), block.getNumSamples() - start);
        takeChunk (block.getSubBlock (start, chunkSize));
        start += chunkSize;
        count += static_cast<int> (chunkSize);
        samplesSinceRequest += static_cast<std::int64_t> (chunkSize);

        if (count >= hopSize)
        {
            count = 0;

            if (samplesSinceRequest <= idleAfterSamples)
            {
                makeFrame();
                madeFrame = true;
            }
            else
            {
                restartSmoothing = true;
            }
        }
    }

    return madeFrame;
}

void SpectrumAnalyser::noteFrameRequests() noexcept
{
    const auto requests = frameRequests.load (std::memory_order_relaxed);

    if (requests != requestsSeen)
    {
        requestsSeen = requests;
        samplesSinceRequest = 0;
    }
}

void SpectrumAnalyser::takeChunk (brelix::AudioBlockView<const float> chunk) noexcept
{
    const auto numChannels = chunk.getNumChannels();
    const brelix::VectorView<float> ring { history.getWritePointer (0),
                                           static_cast<std::size_t> (historySize) };

    // The chunk goes into the ring at the oldest place, split in two when it wraps.
    for (std::size_t done = 0; done < chunk.getNumSamples();)
    {
        const auto start = static_cast<std::size_t> (historyStart);
        const auto length = std::min (chunk.getNumSamples() - done, ring.getSize() - start);
        const auto run = ring.getSubView (start, length);

        brelix::copy (run, chunk.getChannel (0).getSubView (done, length));

        for (std::size_t c = 1; c < numChannels; ++c)
            brelix::add (run, chunk.getChannel (c).getSubView (done, length));

        if (numChannels > 1)
            brelix::multiply (run, 1.0f / static_cast<float> (numChannels));

        // One NaN or infinity would stay in the smoothed spectrum for good. x - x is 0 only for
        // finite x, and unlike std::isfinite the comparison vectorises.
        for (auto& sample : run)
            sample = sample - sample == 0.0f ? sample : 0.0f;

        done += length;
        historyStart = static_cast<int> ((start + length) % ring.getSize());
    }
}

void SpectrumAnalyser::makeFrame() noexcept
{
    // FFT input: the 4096 oldest samples in the ring, unwindowed, with zero imaginary parts.
    auto* input = work.getWritePointer (0);
    const auto* ring = history.getReadPointer (0);
    for (int i = 0; i < fftSize; ++i)
        input[2 * i] = ring[(historyStart + i) % historySize];

    // Complex to complex, out of place: FFTW's in-place real plan that JUCE makes for
    // performRealOnlyForwardTransform allocates buffers on every run.
    using Complex = juce::dsp::Complex<float>;
    fft->perform (reinterpret_cast<const Complex*> (input), reinterpret_cast<Complex*> (spectrum.getData()),
                  false);
    brelix::magnitude ({ spectrum.getData(), 0, static_cast<std::size_t> (numBins) }, magnitudes);

    // One-pole smoothing over w frames, w being the frames in 0.5 s, so the display settles equally
    // fast at every sample rate.
    // Clamped before the conversion, which is undefined for values an int cannot hold.
    const auto frames = std::min (sampleRate.load() / hopSize * 0.5, static_cast<double> (INT_MAX));
    const auto weight = static_cast<float> (static_cast<int> (frames));
    const auto scale = 1.0f / static_cast<float> (fftSize);

    if (restartSmoothing)
    {
        // Frames were skipped while no display asked for them: what smoothed holds is stale.
        restartSmoothing = false;
        brelix::clear (smoothed);
        brelix::multiply (magnitudes, scale);
    }
    else
    {
        brelix::multiply (smoothed, weight / (weight + 1.0f));
        brelix::multiply (magnitudes, scale / (weight + 1.0f));
    }

    brelix::add (smoothed, magnitudes);
}

void SpectrumAnalyser::copySmoothedIntoFrame() noexcept
{
    brelix::copy (frame.getSubView (0, numBins), smoothed);
    std::reverse_copy (smoothed.begin() + 1, smoothed.begin() + (numBins - 1), frame.begin() + numBins);
    frame[fftSize] = 0.0f;
}
