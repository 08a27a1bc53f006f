/*
 * Tests the spectral envelope estimator. The checks cover: frame-size checks at init, the cepstral
 * order derived from a resolution in Hz, flat and silent inputs, the ignored Nyquist bin, an
 * envelope that stays within a factor of e of every bin, agreement with a double-precision re-run
 * of the same iteration, and the iteration guard. The spectra are synthetic, with a known
 * envelope. Each test in the fixture runs once for every vector level.
 */
#include <vectorlib/SpectralEnvelopeEstimation.h>

#include "src/EngineTestSupport.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int fftSize = 1024;
// 513 bins: 0 through the Nyquist bin 512.
constexpr int numBins = fftSize / 2 + 1;
constexpr float sampleRate = 44100.0f;

/** A magnitude spectrum with a smooth formant-like envelope: harmonics every 8 bins for a tonal
    spectrum, independent random magnitudes under the same envelope for noise. */
std::vector<float> makeSpectrum (bool tonal, unsigned seed = 1)
{
    std::mt19937 generator (seed);
    std::exponential_distribution<float> randomMagnitude (1.0f);
    std::vector<float> m (numBins);

    for (int k = 0; k < numBins; ++k)
    {
        const float x = static_cast<float> (k);
        // Two Gaussian bumps centred on bins 40 and 150 over a floor of 0.05. Tonal spectra keep
        // full height at every eighth bin and 0.001 of it elsewhere; noise multiplies by
        // exponential values with mean 1.
        const float envelope = 30.0f * std::exp (-0.5f * std::pow ((x - 40.0f) / 12.0f, 2.0f)) +
                               8.0f * std::exp (-0.5f * std::pow ((x - 150.0f) / 25.0f, 2.0f)) + 0.05f;
        m[static_cast<std::size_t> (k)] =
            tonal ? (k % 8 == 0 ? envelope : 0.001f * envelope) : envelope * randomMagnitude (generator);
    }
    return m;
}

/** The true-envelope iteration in double precision with direct cosine sums: the log spectrum is
    real and even, so its transform and the inverse of the liftered cepstrum are cosine series. */
std::vector<float> referenceEnvelope (const std::vector<float>& magnitudes, int order, int& iterations)
{
    const int n = fftSize, h = n / 2;
    std::vector<double> cosine (static_cast<std::size_t> (n));
    for (int m = 0; m < n; ++m)
        cosine[static_cast<std::size_t> (m)] = std::cos (2.0 * M_PI * m / n);

    std::vector<double> log (static_cast<std::size_t> (n)), smoothed (static_cast<std::size_t> (n)),
        cepstrum (static_cast<std::size_t> (order), 0.0), lifter (static_cast<std::size_t> (order));
    // Magnitudes are floored at 1e-24 before the log, so a zero bin gives a finite log.
    for (int i = 0; i < h; ++i)
        log[static_cast<std::size_t> (i)] =
            std::log (std::max<double> (magnitudes[static_cast<std::size_t> (i)], 1e-24));
    for (int i = 1; i < h; ++i)
        log[static_cast<std::size_t> (n - i)] = log[static_cast<std::size_t> (i)];
    // Bin h reuses bin h - 1, so the Nyquist magnitude is never read, matching the
    // NyquistBinIsNotRead test.
    log[static_cast<std::size_t> (h)] = log[static_cast<std::size_t> (h - 1)];
    for (int i = 0; i < order; ++i)
        lifter[static_cast<std::size_t> (i)] = std::pow (std::cos (i * M_PI / (2 * order - 1)), 2.0);

    iterations = 0;
    double maxDiff = 0.0;
    do
    {
        for (int k = 0; k < order; ++k)
        {
            double x = 0.0;
            for (int j = 0; j < n; ++j)
                x += log[static_cast<std::size_t> (j)] * cosine[static_cast<std::size_t> ((j * k) % n)];
            auto& c = cepstrum[static_cast<std::size_t> (k)];
            // Each coefficient moves part of the way toward the new sum, weighted by the lifter:
            // fully for k = 0, hardly at all near the top.
            c += lifter[static_cast<std::size_t> (k)] * (x - c);
        }

        maxDiff = -1e37;
        for (int j = 0; j < n; ++j)
        {
            double s = cepstrum[0];
            for (int k = 1; k < order; ++k)
                s += 2.0 * cepstrum[static_cast<std::size_t> (k)] *
                     cosine[static_cast<std::size_t> ((j * k) % n)];
            // Inverse cosine series of the even cepstrum: c0 plus twice each higher term, divided
            // by n.
            s /= n;
            auto& l = log[static_cast<std::size_t> (j)];
            // Bins below the smoothed curve are raised to it, so each pass pushes the curve up
            // toward the peaks.
            l = std::max (l, s);
            // Stops once no bin's log rises more than 1 above the curve, that is, no magnitude
            // exceeds the envelope by more than a factor of e.
            maxDiff = std::max (maxDiff, l - s);
            smoothed[static_cast<std::size_t> (j)] = s;
        }
        ++iterations;
    } while (maxDiff > 1.0);

    std::vector<float> envelope (static_cast<std::size_t> (numBins));
    // Only bins 0 to h are returned; the mirrored half repeats them.
    for (int k = 0; k <= h; ++k)
        envelope[static_cast<std::size_t> (k)] =
            static_cast<float> (std::exp (smoothed[static_cast<std::size_t> (k)]));
    return envelope;
}

std::vector<float> estimate (SpectralEnvelopeEstimation& estimator, const std::vector<float>& magnitudes)
{
    // The -1 fill shows any bin that process leaves unwritten.
    std::vector<float> envelope (magnitudes.size(), -1.0f);
    estimator.process (magnitudes.data(), envelope.data());
    return envelope;
}

TEST (SpectralEnvelopeEstimation, FrameSizesWithoutATransformAreRefusedAtInit)
{
    SpectralEnvelopeEstimation estimator;
    EXPECT_THROW (estimator.init (4, sampleRate), std::invalid_argument);
    EXPECT_NO_THROW (estimator.init (8, sampleRate));
}

TEST (SpectralEnvelopeEstimation, OrderFollowsResolutionAndIsCappedAtHalfTheFftSize)
{
    SpectralEnvelopeEstimation estimator;
    estimator.setResolution (350.0f);
    EXPECT_EQ (estimator.getOrder(), 0) << "an estimator without init has no order";

    estimator.init (fftSize, sampleRate);
    // init applies 350 Hz, which gives order 104 at this FFT size and rate.
    EXPECT_EQ (estimator.getOrder(), 104) << "init sets 350 Hz";
    EXPECT_EQ (estimator.getStopThreshold(), 1.0f);

    const struct
    {
        float hz;
        int order;
    } cases[] = {
        { 350.0f, 104 },
        { 280.0f, 131 },
        { 1200.0f, 30 },
        { 71.0f, 512 },
        { 22049.0f, 1 },
        // 0 Hz, negative and vanishing resolutions (whose quotient overflows an int) ask for the finest.
        { 0.0f, 512 },
        { -5.0f, 512 },
        { 1e-30f, 512 },
        { std::nanf (""), 512 },
    };
    for (const auto& c : cases)
    {
        estimator.setResolution (c.hz);
        EXPECT_EQ (estimator.getOrder(), c.order) << c.hz << " Hz";
    }
}

// engine_test::AtEveryLevel supplies the level parameter; the registration at the end instantiates
// each test at every level.
class SpectralEnvelopeEstimationAtLevel : public engine_test::AtEveryLevel
{
};

TEST_P (SpectralEnvelopeEstimationAtLevel, FlatAndSilentSpectraGiveFlatEnvelopes)
{
    SpectralEnvelopeEstimation estimator;
    estimator.init (fftSize, sampleRate);

    const auto flat = estimate (estimator, std::vector<float> (numBins, 0.25f));
    // A constant log spectrum has only coefficient 0, which the lifter keeps whole, so the first
    // pass already matches every bin.
    EXPECT_EQ (estimator.getLastIterationCount(), 1);
    for (const float e : flat)
        ASSERT_NEAR (e, 0.25f, 0.25f * 1e-5f);

    const auto silent = estimate (estimator, std::vector<float> (numBins, 0.0f));
    // Silence floors every bin at 1e-24, so the envelope is that floor.
    for (const float e : silent)
        ASSERT_NEAR (e, 1e-24f, 1e-24f * 1e-4f);
}

TEST_P (SpectralEnvelopeEstimationAtLevel, NyquistBinIsNotRead)
{
    SpectralEnvelopeEstimation estimator;
    estimator.init (fftSize, sampleRate);

    auto magnitudes = makeSpectrum (true);
    const auto before = estimate (estimator, magnitudes);
    // Only the Nyquist bin changes, to a huge value; the envelope must stay identical.
    magnitudes.back() = 1e6f;
    const auto after = estimate (estimator, magnitudes);
    EXPECT_EQ (before, after);
}

TEST_P (SpectralEnvelopeEstimationAtLevel, EnvelopeRestsWithinAFactorOfEOfEveryBin)
{
    SpectralEnvelopeEstimation estimator;
    estimator.init (fftSize, sampleRate);

    for (const float hz : { 160.0f, 280.0f, 1200.0f })
        for (const bool tonal : { true, false })
        {
            estimator.setResolution (hz);
            const auto magnitudes = makeSpectrum (tonal, 7);
            const auto envelope = estimate (estimator, magnitudes);

            // The Nyquist bin is skipped because it is not read. The 1.0001 factor allows float
            // rounding at the e boundary.
            for (std::size_t k = 0; k + 1 < magnitudes.size(); ++k)
            {
                ASSERT_GE (envelope[k] * 1.0001f, std::max (magnitudes[k], 1e-24f) / std::exp (1.0f))
                    << "bin " << k << ", " << hz << " Hz, " << (tonal ? "tonal" : "noise");
            }

            // Smoother than the harmonic spacing, it rests on the peaks and bridges the valleys.
            if (tonal && hz == 1200.0f)
            {
                // Bin 44 lies between harmonics at 40 and 48 and holds 0.001 of the envelope, so a
                // smooth curve bridging the valley sits over 100 times above it.
                EXPECT_GT (envelope[44], 100.0f * magnitudes[44]);
            }
        }
}

TEST_P (SpectralEnvelopeEstimationAtLevel, MatchesADoublePrecisionReference)
{
    SpectralEnvelopeEstimation estimator;
    estimator.init (fftSize, sampleRate);

    for (const float hz : { 280.0f, 1200.0f })
        for (const bool tonal : { true, false })
        {
            estimator.setResolution (hz);
            const auto magnitudes = makeSpectrum (tonal, 3);
            const auto envelope = estimate (estimator, magnitudes);

            int referenceIterations = 0;
            const auto expected = referenceEnvelope (magnitudes, estimator.getOrder(), referenceIterations);
            // The float and double loops may cross the stop threshold one pass apart.
            EXPECT_NEAR (estimator.getLastIterationCount(), referenceIterations, 1);

            for (std::size_t k = 0; k < expected.size(); ++k)
            {
                // Within a relative 2e-4 of the reference at every bin, including Nyquist.
                ASSERT_NEAR (envelope[k], expected[k], expected[k] * 2e-4f)
                    << "bin " << k << ", " << hz << " Hz";
            }
        }
}

TEST_P (SpectralEnvelopeEstimationAtLevel, LoopsThatCannotSettleStopAtTheGuard)
{
    SpectralEnvelopeEstimation estimator;
    estimator.init (fftSize, sampleRate);

    // The finest order still settles.
    estimator.setResolution (0.0f);
    // Order 512, the cap, still converges before the guard.
    const auto fine = estimate (estimator, makeSpectrum (true));
    EXPECT_LT (estimator.getLastIterationCount(), SpectralEnvelopeEstimation::maxIterations);
    EXPECT_TRUE (
        std::all_of (fine.begin(), fine.end(), [] (float e) { return std::isfinite (e) && e > 0.0f; }));

    // A resolution above 0.833 x the rate keeps no coefficient: the smoothed curve stays 0 and
    // log-magnitudes above 1 are never reached.
    estimator.setResolution (sampleRate);
    ASSERT_EQ (estimator.getOrder(), 0);
    const auto flat = estimate (estimator, std::vector<float> (numBins, 100.0f));
    // With no coefficients the curve stays 0 while log 100 is about 4.6, so the difference never
    // drops below 1 and the loop runs to maxIterations.
    EXPECT_EQ (estimator.getLastIterationCount(), SpectralEnvelopeEstimation::maxIterations);
    // exp(0) = 1 wherever the smoothed curve is zero.
    EXPECT_FLOAT_EQ (flat[10], 1.0f);

    estimator.setResolution (280.0f);
    auto withInfinity = makeSpectrum (false);
    // An infinite bin can keep the difference above the threshold; the guard still bounds the
    // loop.
    withInfinity[20] = INFINITY;
    estimate (estimator, withInfinity);
    EXPECT_LE (estimator.getLastIterationCount(), SpectralEnvelopeEstimation::maxIterations);
}

ENGINE_TEST_AT_EVERY_LEVEL (SpectralEnvelopeEstimationAtLevel);
} // namespace
