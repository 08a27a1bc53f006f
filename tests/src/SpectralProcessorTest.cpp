/*
 * Tests SpectralProcessor directly on single frames of interleaved complex spectra with four
 * channels: the first two are the main signal and the last two are read as carrier. fillSpectra
 * builds a harmonic spectrum under a known envelope, plus a noise or silent carrier. envelopeOf
 * recomputes the true envelope with a separate SpectralEnvelopeEstimation, so expected bins can be
 * formed by hand. StepFixture prepares a step for 1024 points at 44.1 kHz and runs it on that
 * input, reusing one output block across calls. The parameterised tests check dry and bypass
 * paths, per-band envelope shifts, the carrier path and out-of-range shifts, each once per level
 * the support macro instantiates.
 */
#include "SpectralProcessor.h"

#include "src/EngineTestSupport.h"

#include <complex>
#include <random>

namespace
{
constexpr std::size_t fftSize = 1024;
// h is the Nyquist bin index, 512; numBins counts bins 0 through h, which is 513.
constexpr std::size_t h = fftSize / 2;
constexpr std::size_t numBins = h + 1;
constexpr float sampleRate = 44100.0f;

using Spectrum = brelix::ComplexAudioBlock<float, brelix::ComplexInterleavedLayout>;

// Returns bin k of a channel as std::complex so the tests can compare whole bins and do arithmetic
// on them.
std::complex<float> bin (const brelix::ComplexAudioBlockView<float>& s, std::size_t channel, std::size_t k)
{
    const auto v = s.getChannel (channel);
    return { v.real (k), v.imag (k) };
}

/** Main channels: harmonics every 8 bins under a formant envelope, random phases. Carrier
    channels: complex noise, or silence. */
void fillSpectra (Spectrum& spectrum, bool silentCarrier = false, unsigned seed = 5)
{
    // Four channels: 0 and 1 are main and 2 and 3 are carrier, the layout every test here reads.
    spectrum.resize (4, numBins);
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> phase (-3.14159f, 3.14159f);
    std::normal_distribution<float> gaussian;

    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t k = 0; k < numBins; ++k)
        {
            // Value-initialised to 0, which is what a silent carrier keeps.
            std::complex<float> value;
            if (c < 2)
            {
                const float x = static_cast<float> (k);
                // A Gaussian bump centred on bin 60 with a spread of 15 bins, a peak of 20.2 and a
                // floor of 0.2. For example, bin 75 is one spread away and gets 20 * exp(-0.5) +
                // 0.2 ≈ 12.33.
                const float envelope = 20.0f * std::exp (-0.5f * std::pow ((x - 60.0f) / 15.0f, 2.0f)) + 0.2f;
                // Every 8th bin gets the full envelope and the rest get 1% of it, giving a
                // harmonic fine structure the envelope estimator must smooth over.
                value = std::polar (k % 8 == 0 ? envelope : 0.01f * envelope, phase (generator));
            }
            else if (! silentCarrier)
            {
                // Both generators draw from one stream in a fixed order, so a given seed always
                // gives the same spectra, main channels included.
                value = { gaussian (generator), gaussian (generator) };
            }
            spectrum.getChannel (c).real (k) = value.real();
            spectrum.getChannel (c).imag (k) = value.imag();
        }
}

std::vector<float> envelopeOf (const brelix::ComplexAudioBlockView<float>& s, std::size_t channel,
                               float resolution)
{
    // A fresh estimator at the step's size and rate gives the reference envelope that expected
    // bins are divided and multiplied by.
    SpectralEnvelopeEstimation estimator;
    estimator.init (static_cast<int> (fftSize), sampleRate);
    estimator.setResolution (resolution);

    std::vector<float> magnitudes (numBins), envelope (numBins);
    for (std::size_t k = 0; k < numBins; ++k)
        magnitudes[k] = std::abs (bin (s, channel, k));
    estimator.process (magnitudes.data(), envelope.data());
    return envelope;
}

struct StepFixture
{
    StepFixture()
    {
        // The third field is 2, the same place where EveryChannelEngine in the shifter test passes
        // numMainChannels; the input still holds four channels.
        step.prepare ({ sampleRate, fftSize, 2 });
        fillSpectra (input);
        // Sized once; each run() overwrites it, so a test can change settings and run again.
        output.resize (4, numBins);
    }

    void run() { step.process (brelix::ComplexAudioBlockView<const float> (input), output); }

    SpectralProcessor step;
    Spectrum input, output;
};

TEST (SpectralProcessor, SettersValidateResolutionAndSplitFrequency)
{
    SpectralProcessor step;
    step.prepare ({ sampleRate, fftSize, 2 });
    EXPECT_EQ (step.getSplitBin(), 8u);

    // Each case gives the frequency, the expected return (0 accepted, 2 rejected) and the split
    // bin afterwards. The accepted values match the frequency divided by the 43.06640625 Hz bin
    // width, rounded up: 1000 Hz is about 23.2 bins and gives 24. A rejected frequency (0,
    // negative, Nyquist or NaN) leaves the split where the preceding case put it, here 1.
    const struct
    {
        float hz;
        int result;
        std::size_t splitBin;
    } splitCases[] = {
        { 640.0f, 0, 15 },  { 43.06640625f, 0, 1 },   { 0.0f, 2, 1 },       { -10.0f, 2, 1 },
        { 22050.0f, 2, 1 }, { std::nanf (""), 2, 1 }, { 22049.0f, 0, 512 }, { 1000.0f, 0, 24 },
    };
    for (const auto& c : splitCases)
    {
        EXPECT_EQ (step.setSplitFrequency (c.hz), c.result) << c.hz;
        EXPECT_EQ (step.getSplitBin(), c.splitBin) << c.hz;
    }

    // Resolution 0 gives the largest order, 512, and 280 Hz gives 131.
    EXPECT_EQ (step.setResolution (0.0f), 0);
    EXPECT_EQ (step.getEnvelopeEstimator().getOrder(), 512);
    EXPECT_EQ (step.setResolution (280.0f), 0);
    EXPECT_EQ (step.getEnvelopeEstimator().getOrder(), 131);
    // Rejected resolutions return 2 and keep order 131 from the last accepted call.
    for (const float rejected : { 22050.0f, -1.0f, std::nanf ("") })
        EXPECT_EQ (step.setResolution (rejected), 2) << rejected;
    EXPECT_EQ (step.getEnvelopeEstimator().getOrder(), 131);

    EXPECT_EQ (step.setLowBandShift (-24.0f), 0);
    EXPECT_EQ (step.setHighBandShift (24.0f), 0);
}

TEST (SpectralProcessor, PrepareReplacesTheSplitForTheNewSizeAndRate)
{
    SpectralProcessor step;
    step.prepare ({ 192000.0f, 4096, 2 });
    // At 192 kHz and 4096 points a bin is 46.875 Hz, so 90 kHz is exactly bin 1920.
    ASSERT_EQ (step.setSplitFrequency (90000.0f), 0);
    EXPECT_EQ (step.getSplitBin(), 1920u);

    // 90 kHz is out of range at 44.1 kHz, so it stays the split: at most the last bin.
    StepFixture f;
    f.step.prepare ({ 192000.0f, 4096, 2 });
    f.step.setSplitFrequency (90000.0f);
    f.step.prepare ({ sampleRate, fftSize, 2 });
    // Re-preparing at 44.1 kHz and 1024 points clamps the kept split to h, 512.
    EXPECT_EQ (f.step.getSplitBin(), h);
    f.run(); // past the end of the 513-bin vectors this corrupts the heap (seen by the sanitizer build)

    f.step.setSplitFrequency (640.0f);
    f.step.prepare ({ 48000.0f, fftSize, 2 });
    // prepare recomputes the split from the stored 640 Hz: at 48 kHz that is 640 / 46.875 ≈ 13.65
    // bins, rounded up to 14.
    EXPECT_EQ (f.step.getSplitBin(), 14u);
}

class SpectralProcessorAtLevel : public engine_test::AtEveryLevel
{
};

TEST_P (SpectralProcessorAtLevel, DryPathsAreExact)
{
    StepFixture f;
    // Shifts and a low-band gain that would alter the wet path, so exact equality below shows that
    // they are ignored.
    f.step.setLowBandShift (5.0f);
    f.step.setHighBandShift (-7.0f);
    f.step.setLowBandGain (0.3f);

    for (const bool carrier : { false, true })
    {
        f.step.setCarrierEnabled (carrier);

        // Wet 0: the input whatever the other settings.
        f.step.setDryWet (0.0f);
        f.run();
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t k = 0; k < numBins; ++k)
                ASSERT_EQ (bin (f.output, c, k), bin (f.input, c, k)) << c << ", " << k;

        // Both bands bypassed, wet 1: the input too.
        f.step.setDryWet (1.0f);
        f.step.setLowBandBypassed (true);
        f.step.setHighBandBypassed (true);
        f.run();
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t k = 0; k < numBins; ++k)
                ASSERT_EQ (bin (f.output, c, k), bin (f.input, c, k)) << c << ", " << k;
        // Cleared so the next carrier pass starts with both wet bands active.
        f.step.setLowBandBypassed (false);
        f.step.setHighBandBypassed (false);
    }
}

TEST_P (SpectralProcessorAtLevel, UnshiftedEnvelopeOverOwnFineStructureIsTheInput)
{
    StepFixture f;
    f.step.setCarrierEnabled (false);
    f.run();

    for (std::size_t c = 0; c < 2; ++c)
    {
        // With no shift and no carrier, the wet bin is the input over its envelope times that same
        // envelope, so only rounding separates it from the input.
        for (std::size_t k = 0; k < h; ++k)
            ASSERT_LE (std::abs (bin (f.output, c, k) - bin (f.input, c, k)),
                       1e-5f * std::abs (bin (f.input, c, k)))
                << c << ", " << k;
        EXPECT_EQ (bin (f.output, c, h), 0.0f) << "the wet Nyquist bin is always 0";
    }
}

TEST_P (SpectralProcessorAtLevel, EnvelopeMovesBySemitonesPerBand)
{
    StepFixture f;
    f.step.setResolution (280.0f);
    f.step.setCarrierEnabled (false);
    f.step.setLowBandShift (12.0f);
    f.step.setHighBandShift (-12.0f);
    f.step.setHighBandGain (0.5f);
    // The reference envelope uses the same 280 Hz resolution the step was set to.
    const auto envelope = envelopeOf (f.input, 0, 280.0f);

    // The split moves between runs with the shifts unchanged.
    for (const std::size_t split : { 100u, 40u })
    {
        // The bin width times split lands exactly on that bin, which the next assert checks; both
        // splits are tried with the shifts unchanged.
        f.step.setSplitFrequency (43.06640625f * static_cast<float> (split));
        ASSERT_EQ (f.step.getSplitBin(), split);
        f.run();

        // Output bin j carries the input's fine structure under the envelope of bin j / 2^(s/12).
        for (std::size_t j = 0; j < h; ++j)
        {
            // A shift of +12 semitones halves the source index below the split, rounding half up,
            // so j = 7 reads (7 + 1) / 2 = 4. A shift of −12 doubles it above the split, so j =
            // 300 reads 600.
            const std::size_t source = j < split ? (j + 1) / 2 : 2 * j;
            // Sources at or past h have no envelope, so j = 300 expects 0, which the 1e-30 term in
            // the tolerance admits.
            const float shifted = source < h ? envelope[source] : 0.0f;
            const auto expected =
                bin (f.input, 0, j) / (envelope[j] + 1e-24f) * shifted * (j < split ? 1.0f : 0.5f);
            ASSERT_LE (std::abs (bin (f.output, 0, j) - expected), 1e-4f * std::abs (expected) + 1e-30f)
                << split << ", " << j;
        }
    }
}

TEST_P (SpectralProcessorAtLevel, CarrierGivesTheFineStructureAndASilentOneGates)
{
    StepFixture f;
    f.step.setCarrierEnabled (true);
    f.run();

    // Carrier bin k times the input envelope over the carrier envelope: the carrier's phase, the
    // input's envelope.
    for (std::size_t c = 0; c < 2; ++c)
    {
        // The fixture never sets the resolution, so the expectation relies on 350 Hz being the
        // step's default.
        const auto inputEnvelope = envelopeOf (f.input, c, 350.0f);
        const auto carrierEnvelope = envelopeOf (f.input, c + 2, 350.0f);
        for (std::size_t k = 0; k < h; ++k)
        {
            // The carrier bin keeps its phase and fine structure, and the ratio of envelopes
            // replaces its envelope with the input's.
            const auto expected = bin (f.input, c + 2, k) * (inputEnvelope[k] / carrierEnvelope[k]);
            ASSERT_LE (std::abs (bin (f.output, c, k) - expected), 1e-4f * std::abs (expected))
                << c << ", " << k;
        }
    }

    // Same seed, so the main channels are unchanged and only the carrier goes silent.
    fillSpectra (f.input, true);
    f.step.setDryWet (0.25f);
    f.step.setHighBandBypassed (true);
    f.run();
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t k = 0; k < numBins; ++k)
        {
            const auto dry = bin (f.input, c, k);
            // The gated wet low band adds nothing, leaving a dry share of 1 − 0.25 = 0.75. The
            // bypassed high band passes the input, the Nyquist bin included, since the split is at
            // most h.
            const auto expected = k < f.step.getSplitBin() ? 0.75f * dry : dry;
            ASSERT_LE (std::abs (bin (f.output, c, k) - expected), 1e-6f * std::abs (dry)) << c << ", " << k;
        }
}

TEST_P (SpectralProcessorAtLevel, BypassFollowsTheSplitBin)
{
    StepFixture f;
    f.step.setCarrierEnabled (false);
    // Zero gains make every non-bypassed band exactly 0, so each bin shows which path it took.
    f.step.setLowBandGain (0.0f);
    f.step.setHighBandGain (0.0f);

    const struct
    {
        float splitHz;
        bool lowBypassed, highBypassed;
        std::size_t expectedSplit;
    } cases[] = {
        { 22049.0f, true, false, h }, // all low; the Nyquist bin follows the high band's flag only
        { 22049.0f, false, true, h },
        { 43.06640625f, false, true, 1 }, // all but bin 0 high
        { 640.0f, true, false, 15 },
    };
    for (const auto& c : cases)
    {
        f.step.setSplitFrequency (c.splitHz);
        ASSERT_EQ (f.step.getSplitBin(), c.expectedSplit);
        f.step.setLowBandBypassed (c.lowBypassed);
        f.step.setHighBandBypassed (c.highBypassed);
        f.run();

        for (std::size_t k = 0; k < numBins; ++k)
        {
            // Bins below the split follow the low flag, and the rest, the Nyquist bin included,
            // follow the high flag.
            const bool dry = k < c.expectedSplit ? c.lowBypassed : c.highBypassed;
            ASSERT_EQ (bin (f.output, 0, k), dry ? bin (f.input, 0, k) : 0.0f)
                << c.splitHz << " Hz, bin " << k;
        }
    }
}

TEST_P (SpectralProcessorAtLevel, ShiftsBeyondTheSpectrumReadNothing)
{
    StepFixture f;
    f.step.setCarrierEnabled (false);
    f.step.setSplitFrequency (640.0f);

    // NaN and a shift so far down that every source index is past the spectrum (or NaN at bin 0):
    // the wet band is silent. A shift far up reads bin 0 everywhere.
    f.step.setLowBandShift (std::nanf (""));
    f.step.setHighBandShift (-2000.0f);
    f.run();
    for (std::size_t k = 0; k < numBins; ++k)
        ASSERT_EQ (bin (f.output, 0, k), 0.0f) << k;

    f.step.setLowBandShift (2000.0f);
    f.step.setHighBandShift (2000.0f);
    f.run();
    const auto envelope = envelopeOf (f.input, 0, 350.0f);
    for (std::size_t k = 0; k < h; ++k)
    {
        // A shift of 2000 semitones drives every source index to bin 0, so each bin carries its
        // own fine structure under envelope[0].
        const auto expected = bin (f.input, 0, k) / (envelope[k] + 1e-24f) * envelope[0];
        ASSERT_LE (std::abs (bin (f.output, 0, k) - expected), 1e-4f * std::abs (expected)) << k;
    }
}

// Instantiates every TEST_P of the suite once per level the support macro defines.
ENGINE_TEST_AT_EVERY_LEVEL (SpectralProcessorAtLevel);
} // namespace
