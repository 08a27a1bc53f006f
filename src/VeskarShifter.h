#pragma once

#include <Algorithms/AudioBlock.h>

#include <cstddef>
#include <cstdint>
#include <memory>

/** The spectral envelope shifter as the plug-in sees it: a 4-channel block in (main pair, then
    carrier pair), the main pair with its envelope shifted out, delayed by a fixed latency.

    prepare and reset allocate or free and belong to the preparing thread; setParameters and process
    run on the audio thread and allocate nothing.
*/
class VeskarShifter
{
public:
    static constexpr std::size_t numMainChannels = 2;
    static constexpr std::size_t numSideChannels = 2;

    struct Parameters
    {
        float lowBandShift = 0.0f;     ///< semitones, below the split frequency
        float lowBandGain = 1.0f;      ///< linear
        bool lowBandBypassed = false;  ///< the low band passes dry
        float highBandShift = 0.0f;    ///< semitones, from the split frequency up
        float highBandGain = 1.0f;     ///< linear
        bool highBandBypassed = false; ///< the high band passes dry
        float resolution = 280.0f;     ///< envelope resolution, Hz
        float splitFreq = 640.0f;      ///< band split, Hz
        float dryWet = 1.0f;           ///< wet share, 0 .. 1
        bool carrierEnabled = true;    ///< lay the envelope over the carrier's fine structure
        float carrierGateThreshold = 1e-10f;
    };

    VeskarShifter();
    ~VeskarShifter();

    VeskarShifter (const VeskarShifter&) = delete;
    VeskarShifter& operator= (const VeskarShifter&) = delete;

    /** Takes effect at the next process call. */
    void setParameters (const Parameters& parameters);

    void prepare (double sampleRate, std::size_t maxBlockSize);

    /** Input and output have numMainChannels + numSideChannels channels and the same number of
        samples, at most maxBlockSize. Output channels 0 and 1 carry the result. */
    void process (brelix::AudioBlockView<const float> input, brelix::AudioBlockView<float> output);

    /** The FFT size after a prepare, 0 before. */
    int getLatencySamples() const;

    /** Frees the per-size working memory; a prepare must follow before the next process. */
    void reset();

    /** Envelope smoothing iterations run since construction, for profiling. */
    std::uint64_t getEnvelopeIterationCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
