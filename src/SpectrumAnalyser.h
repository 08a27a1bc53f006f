#pragma once

#include <Algorithms/AudioBlock.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** Turns the mix of a multichannel signal into time-smoothed magnitude spectra for the spectral display.

    The audio thread feeds blocks through pushBlock(); about every 2048 samples a 4096-point transform
    of the mix updates the smoothed spectrum, which is offered through a lock-free queue that holds at
    most one waiting frame (a newer frame is dropped while one waits). Another thread takes frames
    with popFrame(). A frame holds 4097 linear magnitudes: bin k at k * sampleRate / 4096 Hz for
    k = 0..2048, then the mirrored negative-frequency bins, then a 0.
*/
class SpectrumAnalyser
{
public:
    static constexpr int fftOrder = 12;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int frameSize = fftSize + 1;
    static constexpr int hopSize = fftSize / 2;

    SpectrumAnalyser();

    /** Clears the history and the smoothing; a frame already waiting stays in the queue. Call while
        the audio thread is not pushing. Any block size and channel count can be pushed afterwards. */
    void prepare (double sampleRate, int blockSize, int numChannels);

    /** Audio thread: takes the block's channel mix and queues a frame when one was made and the queue
        has room. Allocates nothing and never waits. */
    void pushBlock (brelix::AudioBlockView<const float> block) noexcept;

    /** Consumer thread: gives destination frameSize entries (allocating when it has another size) and,
        when a frame waits, copies it there and returns true. */
    bool popFrame (brelix::Vector<float>& destination);

    bool isPrepared() const noexcept { return prepared.load(); }
    double getSampleRate() const noexcept { return sampleRate.load(); }

private:
    bool accumulate (brelix::AudioBlockView<const float> block) noexcept;
    void takeChunk (brelix::AudioBlockView<const float> block) noexcept;
    void makeFrame() noexcept;

    std::atomic<double> sampleRate { 0.0 };
    std::atomic<bool> prepared { false };

    juce::dsp::FFT fft { fftOrder };
    int count = 0;
    juce::AudioBuffer<float> history { 1, 2 * fftSize };
    juce::AudioBuffer<float> work { 1, 2 * fftSize };
    juce::AudioBuffer<float> smoothed { 1, frameSize };
    brelix::Vector<float> frame { static_cast<std::size_t> (frameSize) };

    // A capacity of 2 holds at most one item: the fifo keeps one place free.
    juce::AbstractFifo queue { 2 };
    brelix::Vector<float> slots[2];

    JUCE_DECLARE_NON_COPYABLE (SpectrumAnalyser)
};
