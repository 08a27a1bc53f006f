/*
 * Tests the packed real FFT created through the vector function table, at each instruction-set
 * level the processor can run. Results are checked against a double-precision defining sum, round
 * trips, window formulas and alignment variants, along with creation rejects and refused
 * cross-level destroys. ScopedLevel switches the table before an FftHandle is made, and the handle
 * is destroyed before the level is restored, so each instance is made and freed through one
 * level's table. The packed layout holds the real part of bin 0 in element 0 and the real part of
 * bin n/2 in element 1, followed by real and imaginary pairs for bins 1 to n/2 - 1.
 */
#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/VectorFunctionTable.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Every test walks this list and skips any level that isInForce reports is not active after the
// request.
constexpr int allLevels[] = {vectorLevelGeneric, vectorLevelSSE2, vectorLevelSSE3, vectorLevelSSE4,
                             vectorLevelAVX};

/** Moves the table to a level for the life of the object and back to the best level afterwards.
    A negative request other than -1 re-runs the selection, which is the only way back up. */
class ScopedLevel
{
public:
    explicit ScopedLevel (int level)
    {
        // Re-running the selection first starts every request from the best level, so a level
        // above the one currently in force can still be reached.
        initVectorFunctions (-2);
        initVectorFunctions (level);
    }

    // Restores the best level so a later test does not inherit a lowered table.
    ~ScopedLevel() { initVectorFunctions (-2); }

    /** False when the processor cannot run the level asked for (a lower one is then in force). */
    static bool isInForce (int level) { return getVectorFunctionLevel() == level; }
};

/** An instance that is destroyed through the table of the level it was made at. */
struct FftHandle
{
    // createFft writes the instance through &fft; the reject test shows it comes back null on
    // failure, and the destructor relies on that.
    FftHandle (int blockSize, int zeroPadFactor, int windowType)
        : status (VectorFunctionTable::createFft (&fft, blockSize, zeroPadFactor, windowType))
    {
    }

    // destroyFft refuses instances of another level, so this must run while the creating level is
    // still in force; declaring the handle after its ScopedLevel gives that order.
    ~FftHandle()
    {
        if (fft != nullptr)
            VectorFunctionTable::destroyFft (&fft);
    }

    // Copying would let two handles destroy the same instance.
    FftHandle (const FftHandle&) = delete;
    FftHandle& operator= (const FftHandle&) = delete;

    CbrxfFFT_If* fft = nullptr;
    int status;
};

// Seeded uniform noise in [-1, 1), so a failing case reproduces exactly.
std::vector<float> makeNoise (int n, unsigned int seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (static_cast<std::size_t> (n));
    for (auto& v : x)
        v = dist (rng);
    return x;
}

/** The packed spectrum of x in double: X[k] = sum x[j] e^(-2 pi i j k / n). */
std::vector<double> referencePackedSpectrum (const std::vector<float>& x)
{
    const auto n = x.size();
    std::vector<double> cosines (n), sines (n);
    for (std::size_t m = 0; m < n; ++m)
    {
        // Tabulating one period and indexing it by (j * k) % n keeps each angle below 2 pi, so the
        // reference stays accurate for large j * k.
        cosines[m] = std::cos (2.0 * std::numbers::pi * static_cast<double> (m) / static_cast<double> (n));
        sines[m] = std::sin (2.0 * std::numbers::pi * static_cast<double> (m) / static_cast<double> (n));
    }

    std::vector<double> packed (n);
    // Only bins 0 to n/2 are summed, since a real input's upper bins mirror these. For n = 4048
    // this is still O(n^2): about 8.4 million terms at n = 4096.
    for (std::size_t k = 0; k <= n / 2; ++k)
    {
        double re = 0.0, im = 0.0;
        for (std::size_t j = 0; j < n; ++j)
        {
            const auto m = (j * k) % n;
            re += x[j] * cosines[m];
            im -= x[j] * sines[m];
        }

        // For real input, bins 0 and n/2 have zero imaginary parts, so only their real parts are
        // kept, in elements 0 and 1. For n = 4, packed is {Re X0, Re X2, Re X1, Im X1}.
        if (k == 0)
            packed[0] = re;
        else if (k == n / 2)
            packed[1] = re;
        else
        {
            packed[2 * k] = re;
            packed[2 * k + 1] = im;
        }
    }
    return packed;
}

template <typename A, typename B>
double maxAbsDifference (const std::vector<A>& a, const std::vector<B>& b)
{
    // Compares only the common prefix, in double; the padded round trip relies on this to compare
    // n outputs against a 2n vector.
    double m = 0.0;
    for (std::size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        m = std::max (m, std::abs (static_cast<double> (a[i]) - static_cast<double> (b[i])));
    return m;
}

/** Float rounding in an n-point transform of unit-size samples grows like sqrt (n) log n; both
    implementations stay about ten times below this bound. */
double spectrumTolerance (int n)
{
    // For n = 1024 this is 2e-7 * 32 * 10 = 6.4e-5.
    return 2e-7 * std::sqrt (static_cast<double> (n)) * std::log2 (static_cast<double> (n));
}

/** The same for a round trip, which returns n times the samples: five times the worst seen. */
double roundTripTolerance (int n)
{
    // For n = 1024 this is 2e-7 * 1024 * 10, about 2.0e-3, which grows with n because the values
    // do.
    return 2e-7 * n * std::log2 (static_cast<double> (n));
}

std::vector<float> forward (CbrxfFFT_If& fft, const std::vector<float>& in)
{
    // Sized from getFftSize, not the input, so a zero-padded instance returns 2n floats for an
    // n-sample block.
    std::vector<float> out (static_cast<std::size_t> (fft.getFftSize()));
    fft.forward (out.data(), in.data());
    return out;
}

//==============================================================================
class CbrxfFFTTransform : public testing::TestWithParam<std::tuple<int, int>>
{
protected:
    void SetUp() override
    {
        // The members, including the level switch and the handle, are already built here; an
        // unsupported level only skips after the fact.
        if (! ScopedLevel::isInForce (level))
            GTEST_SKIP() << "level " << level << " is not supported here";
        ASSERT_EQ (handle.status, vectorLibOk);
    }

    const int level = std::get<0> (GetParam());
    const int n = std::get<1> (GetParam());
    // Members are initialised in declaration order, so the level is set before the handle is
    // created and restored after it is destroyed.
    ScopedLevel scopedLevel{level};
    FftHandle handle{n, 1, 0};
};

TEST_P (CbrxfFFTTransform, ImpulseCosineAndSineLandInTheirPackedElements)
{
    const auto tolerance = static_cast<float> (spectrumTolerance (n));
    // A unit cosine at bin 1 sums to n/2 in its real part, and a sine to -n/2 in its imaginary
    // part: 2 and -2 for n = 4.
    const float half = static_cast<float> (n / 2);

    std::vector<float> impulse (static_cast<std::size_t> (n), 0.0f), cosine (impulse), sine (impulse);
    impulse[0] = 1.0f;
    for (int j = 0; j < n; ++j)
    {
        const double phase = 2.0 * std::numbers::pi * j / n;
        cosine[static_cast<std::size_t> (j)] = static_cast<float> (std::cos (phase));
        sine[static_cast<std::size_t> (j)] = static_cast<float> (std::sin (phase));
    }

    const auto impulseSpectrum = forward (*handle.fft, impulse);
    const auto cosineSpectrum = forward (*handle.fft, cosine);
    const auto sineSpectrum = forward (*handle.fft, sine);

    for (int i = 0; i < n; ++i)
    {
        SCOPED_TRACE ("element " + std::to_string (i));
        const auto e = static_cast<std::size_t> (i);
        // The impulse is flat: real parts 1 (elements 0, 1 and every even one), imaginary parts 0.
        EXPECT_NEAR (impulseSpectrum[e], i < 2 || i % 2 == 0 ? 1.0f : 0.0f, 1e-6f);
        // Element 2 is the real part of bin 1, the only non-zero element for the cosine.
        EXPECT_NEAR (cosineSpectrum[e], i == 2 ? half : 0.0f, tolerance);
        // Element 3 is the imaginary part of bin 1, where the sine's -n/2 lands.
        EXPECT_NEAR (sineSpectrum[e], i == 3 ? -half : 0.0f, tolerance);
    }
}

TEST_P (CbrxfFFTTransform, ForwardMatchesTheDefiningSumAtEveryBin)
{
    const auto x = makeNoise (n, 7);
    EXPECT_LT (maxAbsDifference (forward (*handle.fft, x), referencePackedSpectrum (x)),
               spectrumTolerance (n));
}

// The inverse is unscaled, so the round trip returns n times each sample.
TEST_P (CbrxfFFTTransform, ForwardThenInverseGivesNTimesTheInput)
{
    const auto x = makeNoise (n, 11);
    auto spectrum = forward (*handle.fft, x);
    std::vector<float> back (static_cast<std::size_t> (n));
    handle.fft->inverse (back.data(), spectrum.data());

    std::vector<float> expected (x);
    for (auto& v : expected)
        v *= static_cast<float> (n);
    EXPECT_LT (maxAbsDifference (back, expected), roundTripTolerance (n));
}

TEST_P (CbrxfFFTTransform, ZeroPaddedWindowedRoundTripReturnsTheWindowedBlock)
{
    // A block of n points (Hamming window, type 3) padded by 2 to an FFT of 2n points.
    FftHandle padded (n, 2, 3);
    // Window type 3 is the Hamming formula checked in WindowTypesFollowTheirFormulas.
    ASSERT_EQ (padded.status, vectorLibOk);
    const int fftSize = padded.fft->getFftSize();
    ASSERT_EQ (fftSize, 2 * n);

    const auto x = makeNoise (n, 13);
    std::vector<float> windowedPadded (static_cast<std::size_t> (fftSize), 0.0f);
    // The reference input is the windowed block followed by n zeros, because forward windows and
    // pads internally from only n samples.
    for (int i = 0; i < n; ++i)
        windowedPadded[static_cast<std::size_t> (i)] =
            x[static_cast<std::size_t> (i)] * padded.fft->getWindow()[i];

    auto spectrum = forward (*padded.fft, x);
    EXPECT_LT (maxAbsDifference (spectrum, referencePackedSpectrum (windowedPadded)),
               spectrumTolerance (fftSize));

    // The inverse returns just the n-sample block, so it is compared with the first n entries of
    // the padded reference, scaled by the FFT size 2n.
    std::vector<float> back (static_cast<std::size_t> (n));
    padded.fft->inverse (back.data(), spectrum.data());
    for (auto& v : windowedPadded)
        v *= static_cast<float> (fftSize);
    EXPECT_LT (maxAbsDifference (back, windowedPadded), roundTripTolerance (fftSize));
}

std::string levelAndSizeName (const testing::TestParamInfo<std::tuple<int, int>>& info)
{
    // Names each instance after its level number and size, so a failure shows which pair broke.
    return "level" + std::to_string (std::get<0> (info.param)) + "_n" +
           std::to_string (std::get<1> (info.param));
}

// 4 and 8 reach the smallest paths of the generic transform; 1024, 2048 and 4096 are the engine's sizes
// (an odd and an even number of radix-2 steps in the half-length complex transform).
INSTANTIATE_TEST_SUITE_P (LevelsAndSizes, CbrxfFFTTransform,
                          testing::Combine (testing::ValuesIn (allLevels),
                                            testing::Values (4, 8, 1024, 2048, 4096)),
                          levelAndSizeName);

TEST_P (CbrxfFFTTransform, AlignedAndMisalignedCallerFramesGiveTheSameBits)
{
    // Aligned frames may be transformed where they are, others through the instance's own buffer;
    // either way the bits must agree and the input must stay as it was.
    const auto x = makeNoise (n, 19);
    const auto count = static_cast<std::size_t> (n);

    // Four spare floats leave room to shift a frame by one float off the allocation's start.
    float* aligned = VectorFunctionTable::allocate (n + 4);
    float* alignedOut = VectorFunctionTable::allocate (n + 4);
    ASSERT_NE (aligned, nullptr);
    ASSERT_NE (alignedOut, nullptr);

    std::copy (x.begin(), x.end(), aligned);
    std::vector<float> alignedSpectrum (count);
    handle.fft->forward (alignedSpectrum.data(), aligned);
    // A transform run in place on the caller's frame would show up here as a changed input.
    EXPECT_TRUE (std::equal (x.begin(), x.end(), aligned)) << "the forward input was changed";

    std::copy (x.begin(), x.end(), aligned + 1);
    std::vector<float> misalignedSpectrum (count);
    handle.fft->forward (misalignedSpectrum.data(), aligned + 1);
    // Compares with ==, element by element, so the two paths must give identical values, not
    // merely close ones.
    EXPECT_EQ (alignedSpectrum, misalignedSpectrum);

    handle.fft->inverse (alignedOut, alignedSpectrum.data());
    const std::vector<float> backAligned (alignedOut, alignedOut + count);
    // The output is shifted by one as well, covering the inverse's misaligned write path.
    handle.fft->inverse (alignedOut + 1, alignedSpectrum.data());
    const std::vector<float> backMisaligned (alignedOut + 1, alignedOut + 1 + count);
    EXPECT_EQ (backAligned, backMisaligned);

    VectorFunctionTable::free (&aligned);
    VectorFunctionTable::free (&alignedOut);
}

TEST_P (CbrxfFFTTransform, InterleavedEntryPointsGiveThePackedPathsBits)
{
    // forwardToBins and inverseFromBins may skip the packed copies; aligned or not, their bits must
    // be those of the packed route.
    const auto x = makeNoise (n, 23);
    const auto count = static_cast<std::size_t> (n);
    const auto sameBits = [] (const float* a, const float* b, std::size_t size)
    { return std::memcmp (a, b, size * sizeof (float)) == 0; };

    // The interleaved form holds n/2 + 1 complex bins: two more floats than the packed form.
    std::vector<float> expectedBins (count + 2);
    handle.fft->forward (expectedBins.data(), x.data());
    // Unpacking in place needs a separate source, so the packed data is copied into a temporary
    // first.
    unpackSpectrum (expectedBins.data(), std::vector<float> (expectedBins).data(), n);

    float* bins = VectorFunctionTable::allocate (n + 4);
    float* out = VectorFunctionTable::allocate (n + 4);
    ASSERT_NE (bins, nullptr);
    ASSERT_NE (out, nullptr);

    for (const int offset : { 0, 1 })
    {
        // The sentinel 7.0 makes any element that forwardToBins leaves unwritten differ from the
        // expected bins.
        std::fill (bins, bins + n + 4, 7.0f);
        handle.fft->forwardToBins (bins + offset, x.data());
        EXPECT_TRUE (sameBits (bins + offset, expectedBins.data(), count + 2)) << "offset " << offset;
    }

    // Imaginary parts at bins 0 and n/2 that the transform must ignore.
    auto spectrum = expectedBins;
    // Element 1 is bin 0's imaginary part and the last element is bin n/2's. Packing drops both,
    // so inverseFromBins must give the same frame whatever they hold.
    spectrum[1] = 0.25f;
    spectrum[count + 1] = -0.5f;
    constexpr float scale = 0.37f;

    std::vector<float> packed (count), scratch (count);
    packSpectrum (spectrum.data(), packed.data(), n);
    // The reference scales the packed spectrum before an ordinary inverse; inverseFromBins takes
    // the scale as an argument and must reproduce those bits.
    VectorFunctionTable::multiplyConstant (packed.data(), scale, n);
    std::vector<float> expectedFrame (count);
    handle.fft->inverse (expectedFrame.data(), packed.data());

    for (const int offset : { 0, 1 })
    {
        std::copy (spectrum.begin(), spectrum.end(), bins + offset);
        handle.fft->inverseFromBins (out + offset, bins + offset, scale, scratch.data());
        EXPECT_TRUE (sameBits (out + offset, expectedFrame.data(), count)) << "offset " << offset;
        // The input bins, including the two ignored imaginary parts, must come back untouched.
        EXPECT_TRUE (sameBits (bins + offset, spectrum.data(), count + 2)) << "the bins were changed";
    }

    VectorFunctionTable::free (&bins);
    VectorFunctionTable::free (&out);
}

//==============================================================================
TEST (CbrxfFFT, LevelsAgreeAndEachIsBitReproducible)
{
    for (const int n : {1024, 2048, 4096})
    {
        const auto x = makeNoise (n, 17);

        std::vector<float> generic;
        {
            const ScopedLevel scoped (vectorLevelGeneric);
            FftHandle h (n, 1, 0);
            generic = forward (*h.fft, x);
        }

        for (const int level : allLevels)
        {
            const ScopedLevel scoped (level);
            if (! ScopedLevel::isInForce (level))
                continue;

            SCOPED_TRACE ("level " + std::to_string (level) + ", n " + std::to_string (n));
            // Two separate instances rule out results that depend on per-instance state.
            FftHandle first (n, 1, 0), second (n, 1, 0);
            const auto a = forward (*first.fft, x);
            const auto b = forward (*second.fft, x);

            EXPECT_EQ (a, b) << "two instances must give the same bits";
            EXPECT_EQ (a, forward (*first.fft, x)) << "a second run must give the same bits";
            // Levels only need to agree within rounding tolerance with the generic result, while
            // each level must repeat its own bits exactly.
            EXPECT_LT (maxAbsDifference (a, generic), spectrumTolerance (n));
        }
    }
}

TEST (CbrxfFFT, CreateRejectsUnsupportedSetupsWithANullInstance)
{
    struct Case
    {
        int blockSize, zeroPadFactor, windowType;
    };

    const Case rejected[] = {
        {6, 1, 0},        // not a power of two
        {2, 1, 0},        // not a multiple of 4
        {1024 * 3, 1, 0}, // multiple of 4, not a power of two
        {0, 1, 0},
        {-4, 1, 0},
        {1024, 0, 0},
        {1024, 3, 0},
        {1024, -2, 0},
        {1024, 1, -1},         // no such window type
        {1024, 1, 8},          // no such window type
        {1 << 20, 1 << 11, 0}, // 2^31 points: the length overflows an int
        {1 << 30, 1 << 30, 0}, // far beyond
    };

    // Its address stands in for a non-null, stale instance pointer that createFft must overwrite.
    int staleTarget = 0;

    for (const int level : allLevels)
    {
        const ScopedLevel scoped (level);
        if (! ScopedLevel::isInForce (level))
            continue;

        for (const auto& c : rejected)
        {
            SCOPED_TRACE ("level " + std::to_string (level) + ": " + std::to_string (c.blockSize) + " x " +
                          std::to_string (c.zeroPadFactor) + ", window " + std::to_string (c.windowType));
            // A stale pointer must come back null, not untouched.
            CbrxfFFT_If* fft = reinterpret_cast<CbrxfFFT_If*> (&staleTarget);
            EXPECT_EQ (VectorFunctionTable::createFft (&fft, c.blockSize, c.zeroPadFactor, c.windowType),
                       vectorLibUnsupported);
            EXPECT_EQ (fft, nullptr);
        }

        // The smallest accepted size, 4, with no padding, so the FFT size equals the block size.
        FftHandle smallest (4, 1, 0);
        EXPECT_EQ (smallest.status, vectorLibOk);
        ASSERT_NE (smallest.fft, nullptr);
        EXPECT_EQ (smallest.fft->getFftSize(), 4);
        EXPECT_EQ (smallest.fft->getBlockSize(), 4);

        // 256 points padded by 4 gives a 1024-point FFT; window type 7 is accepted.
        FftHandle padded (256, 4, 7);
        EXPECT_EQ (padded.status, vectorLibOk);
        ASSERT_NE (padded.fft, nullptr);
        EXPECT_EQ (padded.fft->getFftSize(), 1024);
        EXPECT_EQ (padded.fft->getBlockSize(), 256);
    }
}

TEST (CbrxfFFT, DestroyLeavesInstancesOfOtherLevelsAndNullAlone)
{
    const int best = getBestSupportedVectorLevel();

    for (const int level : allLevels)
    {
        const ScopedLevel scoped (level);
        if (! ScopedLevel::isInForce (level))
            continue;

        SCOPED_TRACE ("level " + std::to_string (level));
        CbrxfFFT_If* none = nullptr;
        // Destroying a null instance is refused rather than treated as success.
        EXPECT_EQ (VectorFunctionTable::destroyFft (&none), vectorLibUnsupported);

        CbrxfFFT_If* fft = nullptr;
        ASSERT_EQ (VectorFunctionTable::createFft (&fft, 64, 1, 0), vectorLibOk);

        // Every other level in turn refuses it (SSE2's class derives from SSE3's: still refused).
        for (const int other : allLevels)
        {
            if (other == level)
                continue;

            // Each nested ScopedLevel resets to the best level and then applies its request; its
            // destructor leaves the best level in force.
            const ScopedLevel otherScoped (other);
            if (ScopedLevel::isInForce (other))
            {
                // The refusal is tried on a copy, so the original pointer stays valid for the real
                // destroy below.
                CbrxfFFT_If* copy = fft;
                EXPECT_EQ (VectorFunctionTable::destroyFft (&copy), vectorLibUnsupported)
                    << "at level " << other;
                EXPECT_EQ (copy, fft);
            }
        }

        // The inner scopes left the best level in force, so the instance's own level is selected
        // again before destroying it.
        initVectorFunctions (-2);
        initVectorFunctions (level);
        EXPECT_EQ (VectorFunctionTable::destroyFft (&fft), vectorLibOk);
        EXPECT_EQ (fft, nullptr);
    }

    // Every ScopedLevel has ended, so the table must be back at the best level.
    EXPECT_EQ (getVectorFunctionLevel(), best);
}

TEST (CbrxfFFT, GetOrder)
{
    // getOrder is the smallest exponent whose power of two reaches n: 1000 and 1024 both give 10,
    // while 1025 needs 11.
    const std::pair<int, int> cases[] = {{1, 0},     {2, 1},     {3, 2},    {1000, 10},
                                         {1024, 10}, {1025, 11}, {4096, 12}};
    for (const auto& [n, order] : cases)
        EXPECT_EQ (CbrxfFFT_If::getOrder (n), order) << "n = " << n;
}

// The type-5 triangle for 16 points: c = 7.5, mirrored about the centre.
double triangle16 (int i)
{
    // Zero at both ends (i = 0 and 15), peaking at about 0.933 for i = 7 and 8 around the centre
    // 7.5.
    return 1.0 - std::abs (7.5 - i) / 7.5;
}

TEST (CbrxfFFT, WindowTypesFollowTheirFormulas)
{
    constexpr int n = 16;
    constexpr double pi = std::numbers::pi;

    // Types 1 and 2 use (i + 1) / (n + 1) and so never reach zero at the ends; types 3 and 4 span
    // i / (n - 1) and hit both endpoints. Type 6 squares the triangle and type 7 is all zeros.
    const std::pair<int, double (*) (int)> types[] = {
        {0, [] (int) { return 1.0; }},
        {1, [] (int i) { return std::sin ((i + 1) * pi / (n + 1)); }},
        {2, [] (int i) { return (1.0 - std::cos (2.0 * pi * (i + 1) / (n + 1))) / 2.0; }},
        {3, [] (int i) { return 0.54 - 0.46 * std::cos (2.0 * pi * i / (n - 1)); }},
        {4,
         [] (int i) {
             return 0.42 - 0.5 * std::cos (2.0 * pi * i / (n - 1)) + 0.08 * std::cos (4.0 * pi * i / (n - 1));
         }},
        {5, triangle16},
        {6, [] (int i) { return triangle16 (i) * triangle16 (i); }},
        {7, [] (int) { return 0.0; }},
    };

    const auto ramp = []
    {
        std::vector<float> r (n);
        for (int i = 0; i < n; ++i)
            r[static_cast<std::size_t> (i)] = 0.25f + static_cast<float> (i);
        return r;
    }();

    for (const int level : allLevels)
    {
        const ScopedLevel scoped (level);
        if (! ScopedLevel::isInForce (level))
            continue;

        // A rectangular instance transforms the pre-windowed ramp unchanged, as the reference for
        // what forward does with the window.
        FftHandle rectangular (n, 1, 0);

        for (const auto& [type, formula] : types)
        {
            SCOPED_TRACE ("level " + std::to_string (level) + ", window type " + std::to_string (type));
            FftHandle h (n, 1, type);
            ASSERT_EQ (h.status, vectorLibOk);

            std::vector<float> expected (n);
            for (int i = 0; i < n; ++i)
            {
                EXPECT_NEAR (h.fft->getWindow()[i], formula (i), 1e-6) << "at " << i;
                expected[static_cast<std::size_t> (i)] =
                    ramp[static_cast<std::size_t> (i)] * h.fft->getWindow()[i];
            }

            // forward applies the window: the same as transforming the windowed ramp unwindowed.
            EXPECT_LT (maxAbsDifference (forward (*h.fft, ramp), forward (*rectangular.fft, expected)), 1e-4);
        }
    }
}

TEST (CbrxfFFT, SetWindowReplacesTheWindowAndNullZeroesIt)
{
    constexpr int n = 32;
    // Made with window type 7 (all zeros), so any non-zero output below must come from setWindow.
    FftHandle h (n, 2, 7);
    ASSERT_EQ (h.status, vectorLibOk);

    std::vector<float> values (n);
    for (int i = 0; i < n; ++i)
        values[static_cast<std::size_t> (i)] = 0.5f + 0.01f * static_cast<float> (i);

    // setWindow takes n values, the block size, not the padded FFT size.
    h.fft->setWindow (values.data());
    EXPECT_TRUE (std::equal (values.begin(), values.end(), h.fft->getWindow()));

    const auto ones = std::vector<float> (n, 1.0f);
    std::vector<float> windowedPadded (2 * n, 0.0f);
    std::copy (values.begin(), values.end(), windowedPadded.begin());
    // With an input of ones, the windowed block equals the values, padded with n zeros to the
    // 2n-point FFT.
    EXPECT_LT (maxAbsDifference (forward (*h.fft, ones), referencePackedSpectrum (windowedPadded)),
               spectrumTolerance (2 * n));

    // A null window zeroes every coefficient, so the transform of any input becomes exactly zero.
    h.fft->setWindow (nullptr);
    EXPECT_TRUE (
        std::all_of (h.fft->getWindow(), h.fft->getWindow() + n, [] (float w) { return w == 0.0f; }));
    const auto silent = forward (*h.fft, ones);
    EXPECT_TRUE (std::all_of (silent.begin(), silent.end(), [] (float v) { return v == 0.0f; }));
}

TEST (CbrxfFFT, PackAndUnpackSpectrum)
{
    // n = 4: three bins.
    const float complexSpectrum[] = {1.0f, 9.0f, 2.0f, 3.0f, 4.0f, 8.0f};
    // For n = 4, the packed form is {Re bin 0, Re bin 2, Re bin 1, Im bin 1}, so the imaginary
    // parts 9 and 8 of bins 0 and 2 are dropped.
    float packed[4] = {};
    packSpectrum (complexSpectrum, packed, 4);
    EXPECT_EQ (std::vector<float> (packed, packed + 4), (std::vector<float>{1.0f, 4.0f, 2.0f, 3.0f}));

    // Prefilled with -1, so each element unpackSpectrum writes, including the zeroed imaginary
    // parts of bins 0 and 2, is visible.
    float unpacked[6] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    unpackSpectrum (unpacked, packed, 4);
    EXPECT_EQ (std::vector<float> (unpacked, unpacked + 6),
               (std::vector<float>{1.0f, 0.0f, 2.0f, 3.0f, 4.0f, 0.0f}));
}
} // namespace
