#pragma once

#include <Algorithms/AudioBlock.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cstdint>
#include <optional>

/** Turns the mix of a multichannel signal into time-smoothed magnitude spectra for the spectral display.

    The audio thread feeds blocks through pushBlock(); about every 2048 samples a 4096-point transform
    of the mix updates the smoothed spectrum, which is offered through a lock-free queue that holds at
    most one waiting frame (a newer frame is dropped while one waits). Another thread takes frames
    with popFrame(). A frame holds 4097 linear magnitudes: bin k at k * sampleRate / 4096 Hz for
    k = 0..2048, then the mirrored negative-frequency bins, then a 0.

    Nobody needs frames while no display asks for them: after half a second without a popFrame() call
    the transforms stop (the history keeps filling), and the first frame after the next call comes
    within one hop, its smoothing started afresh from that frame.
*/
class SpectrumAnalyser
{
public:
    static constexpr int fftOrder = 12;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int frameSize = fftSize + 1;
    static constexpr int hopSize = fftSize / 2;

    SpectrumAnalyser();
    ~SpectrumAnalyser();

    /** Clears the history and the smoothing; a frame already waiting stays in the queue. Call while
        the audio thread is not pushing. Any block size and channel count can be pushed afterwards. */
    void prepare (double sampleRate, int blockSize, int numChannels);

    /** Audio thread: takes the block's channel mix and queues a frame when one was made and the queue
        has room. Allocates nothing and never waits. */
    void pushBlock (brelix::AudioBlockView<const float> block) noexcept;

    /** Consumer thread: gives destination frameSize entries (allocating when it has another size) and,
        when a frame waits, copies it there and returns true. Every call counts as a display asking
        for frames. */
    bool popFrame (brelix::Vector<float>& destination);

    bool isPrepared() const noexcept { return prepared.load(); }
    double getSampleRate() const noexcept { return sampleRate.load(); }

private:
    static constexpr int numBins = fftSize / 2 + 1;
    static constexpr int historySize = 2 * fftSize;
    // A display that has not asked for frames for this long has gone; the renderer asks every 66 ms.
    static constexpr double idleSeconds = 0.5;

    bool accumulate (brelix::AudioBlockView<const float> block) noexcept;
    void takeChunk (brelix::AudioBlockView<const float> chunk) noexcept;
    void noteFrameRequests() noexcept;
    void makeFrame() noexcept;
    void copySmoothedIntoFrame() noexcept;

    std::atomic<double> sampleRate { 0.0 };
    std::atomic<bool> prepared { false };

    // On FFTW; planned and destroyed under the planner's lock that the engine's FFTs share.
    std::optional<juce::dsp::FFT> fft;
    int count = 0;
    // The most recent 8192 samples of the mix as a ring: historyStart is the oldest and the next to
    // be overwritten.
    juce::AudioBuffer<float> history { 1, historySize };
    int historyStart = 0;
    // The transform's input, 4096 interleaved complex values whose imaginary values stay 0, and output.
    juce::AudioBuffer<float> work { 1, 2 * fftSize };
    brelix::Vector<float> spectrum { static_cast<std::size_t> (2 * fftSize) };
    brelix::Vector<float> magnitudes { static_cast<std::size_t> (numBins) };
    // Bins 0 to 2048 only: the frame's negative-frequency half mirrors them.
    brelix::Vector<float> smoothed { static_cast<std::size_t> (numBins) };
    brelix::Vector<float> frame { static_cast<std::size_t> (frameSize) };

    // Counted by the consumer on every popFrame() call; the audio thread only reads it.
    std::atomic<std::uint32_t> frameRequests { 0 };
    std::uint32_t requestsSeen = 0;
    std::int64_t samplesSinceRequest = 0;
    std::int64_t idleAfterSamples = 0;
    bool restartSmoothing = false;

    // A capacity of 2 holds at most one item: the fifo keeps one place free.
    juce::AbstractFifo queue { 2 };
    brelix::Vector<float> slots[2];

    JUCE_DECLARE_NON_COPYABLE (SpectrumAnalyser)
};
