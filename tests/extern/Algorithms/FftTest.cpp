/*
 * Tests Fft and FftWrapper. prepare checks its parameters, throws runtime_error text that names
 * the failed condition, and keeps the previous working state after a failure. With a rectangular
 * window, forward matches the vector library's packed real FFT unpacked into blockSize *
 * zeroPadFactor / 2 + 1 interleaved bins. Normalisation modes scale a bin-centre sine to known
 * magnitudes, and inverse returns the windowed frame. FftWrapper runs forward, a spectral step and
 * inverse without allocating, and channels the step leaves unwritten come out silent.
 */
#include "extern/Algorithms/FrameworkTestSupport.h"
#include "extern/AllocationCounter.h"

#include <Algorithms/Fft.h>
#include <Algorithms/FftWrapper.h>

#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/VectorFunctionTable.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using testing_support::fillWithNoise;
using testing_support::Signal;

// All ones, so forward is the plain transform of the frame, and the windowed frame equals the
// frame.
void rectangularWindow (brelix::VectorView<float> w)
{
    for (auto& x : w)
        x = 1.0f;
}

// Divides by n, not n - 1, so this is the periodic Hann window with w[0] = 0. Its sums are exactly
// N/2 and 3N/8, which the normalisation cases rely on.
void hannWindow (brelix::VectorView<float> w)
{
    const auto n = static_cast<double> (w.getSize());
    for (std::size_t i = 0; i < w.getSize(); ++i)
        w[i] =
            static_cast<float> (0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * static_cast<double> (i) / n));
}

// Samples a window function into a vector, used to build the expected windowed frames.
std::vector<float> windowValues (WindowFunction window, std::size_t n)
{
    std::vector<float> w (n);
    window ({w.data(), n});
    return w;
}

// Defaults to no zero padding and no normalisation. Every other Parameters field keeps its
// default.
Fft::Parameters makeParameters (std::size_t blockSize, WindowFunction window, std::size_t zeroPadFactor = 1,
                                int normalisation = Fft::none)
{
    Fft::Parameters p;
    p.blockSize = blockSize;
    p.analysisWindow = window;
    p.zeroPadFactor = zeroPadFactor;
    p.normalisation = normalisation;
    return p;
}

/** A multichannel complex spectrum owned by the test. */
struct Spectrum
{
    // Each channel takes 2 * numBins consecutive floats of values, and pointers holds their
    // starts. values must never be resized after construction, or the pointers dangle. Every float
    // starts as -7, so any bin the transform fails to write shows up in an exact comparison.
    Spectrum (std::size_t numChannelsToUse, std::size_t numBinsToUse)
        : numBins (numBinsToUse), values (numChannelsToUse * 2 * numBinsToUse, -7.0f)
    {
        for (std::size_t c = 0; c < numChannelsToUse; ++c)
            pointers.push_back (values.data() + c * 2 * numBins);
    }

    brelix::ComplexAudioBlockView<float> view() { return {pointers.data(), pointers.size(), numBins}; }
    std::vector<float> channel (std::size_t c) const { return {pointers[c], pointers[c] + 2 * numBins}; }
    float magnitude (std::size_t c, std::size_t bin) const
    {
        // Magnitude of the interleaved pair at floats 2 * bin and 2 * bin + 1.
        return std::hypot (pointers[c][2 * bin], pointers[c][2 * bin + 1]);
    }

    std::size_t numBins;
    std::vector<float> values;
    std::vector<float*> pointers;
};

std::string messageOf (const std::function<void()>& action)
{
    // Only std::runtime_error is caught; any other exception leaves the test. When nothing is
    // thrown, the returned text fails every prefix comparison.
    try
    {
        action();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "(nothing thrown)";
}

/** The message up to the line number, which is the only part the source layout decides. */
std::string conditionMessage (const std::string& heading, const std::string& condition)
{
    // The line number that follows moves whenever Fft.cpp is edited, so expectViolation compares
    // only this prefix and the closing parenthesis.
    return heading + ", condition violated: \"" + condition +
           "\" (in file extern/Algorithms/src/Fft.cpp, line ";
}

void expectViolation (const std::function<void()>& action, const std::string& heading,
                      const std::string& condition)
{
    const auto message = messageOf (action);
    const auto expected = conditionMessage (heading, condition);
    EXPECT_EQ (message.substr (0, expected.size()), expected) << message;
    EXPECT_EQ (message.back(), ')') << message;
}

double maxAbsDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    // A length mismatch starts at infinity, so the caller's EXPECT_LT fails even when the common
    // part agrees. Differences are taken in double.
    double m = a.size() == b.size() ? 0.0 : INFINITY;
    for (std::size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        m = std::max (m, std::abs (static_cast<double> (a[i]) - static_cast<double> (b[i])));
    return m;
}

std::vector<float> channelOf (const Signal& s, std::size_t c)
{
    return {s.pointers[c], s.pointers[c] + s.numSamples};
}

//==============================================================================
TEST (Fft, PrepareChecksNameTheViolatedCondition)
{
    struct Case
    {
        Fft::Parameters parameters;
        const char* condition;
    };

    // 0, 16 and 48 fail the multiple-of-32 test. Padding factor 3 gives a 192-point transform, and
    // 2^40 gives an enormous one; both reach the library and are refused there.
    const Case cases[] = {
        {makeParameters (0, rectangularWindow), "parameters.blockSize > 0 && parameters.blockSize % 32 == 0"},
        {makeParameters (16, rectangularWindow),
         "parameters.blockSize > 0 && parameters.blockSize % 32 == 0"},
        {makeParameters (48, rectangularWindow),
         "parameters.blockSize > 0 && parameters.blockSize % 32 == 0"},
        {makeParameters (64, nullptr), "parameters.analysisWindow != nullptr"},
        {makeParameters (64, rectangularWindow, 0), "parameters.zeroPadFactor > 0"},
        // A multiple of 32 that is no power of two passes the first check; the FFT library refuses it.
        {makeParameters (96, rectangularWindow), "fftCreateInstanceError == 0"},
        {makeParameters (64, rectangularWindow, 3), "fftCreateInstanceError == 0"},
        {makeParameters (64, rectangularWindow, std::size_t{1} << 40), "fftCreateInstanceError == 0"},
    };

    // A valid prepare first, so each failing case can show that the earlier 64-sample setup still
    // works.
    Fft fft;
    fft.prepare (makeParameters (64, rectangularWindow));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.condition);
        expectViolation ([&] { fft.prepare (c.parameters); }, "Cannot prepare", c.condition);

        // The failed prepare left the previous state working.
        EXPECT_EQ (fft.getNumFftBins(), 33u);
        Signal frame (1, 64);
        Spectrum spectrum (1, 33);
        EXPECT_NO_THROW (fft.forward (frame.view(), spectrum.view()));
    }
}

TEST (Fft, ForwardAndInverseCheckTheirArguments)
{
    Fft fft;
    Signal frame (2, 64);
    Spectrum spectrum (2, 33);

    // Before prepare there are 0 bins, and both directions throw on the missing implementation.
    EXPECT_EQ (fft.getNumFftBins(), 0u);
    expectViolation ([&] { fft.forward (frame.view(), spectrum.view()); }, "Cannot process",
                     "pimpl != nullptr");
    expectViolation ([&] { fft.inverse (spectrum.view(), frame.view()); }, "Cannot process",
                     "pimpl != nullptr");

    fft.prepare (makeParameters (64, rectangularWindow));
    ASSERT_EQ (fft.getNumFftBins(), 33u);

    // Each of these wrong-sized buffers differs from the prepared sizes in exactly one dimension,
    // so each call trips a single named check.
    Signal oneChannel (1, 64), shortFrame (2, 32);
    Spectrum fewerBins (2, 32);

    expectViolation ([&] { fft.forward (oneChannel.view(), spectrum.view()); }, "Cannot process",
                     "inputSamples.getNumChannels() == outputSpectrum.getNumChannels()");
    expectViolation ([&] { fft.forward (shortFrame.view(), spectrum.view()); }, "Cannot process",
                     "inputSamples.getNumSamples() == blockSize");
    expectViolation ([&] { fft.forward (frame.view(), fewerBins.view()); }, "Cannot process",
                     "outputSpectrum.getNumBins() == getNumFftBins()");

    expectViolation ([&] { fft.inverse (spectrum.view(), oneChannel.view()); }, "Cannot process",
                     "inputSpectrum.getNumChannels() == outputSamples.getNumChannels()");
    expectViolation ([&] { fft.inverse (fewerBins.view(), frame.view()); }, "Cannot process",
                     "inputSpectrum.getNumBins() == getNumFftBins()");
    expectViolation ([&] { fft.inverse (spectrum.view(), shortFrame.view()); }, "Cannot process",
                     "outputSamples.getNumSamples() == blockSize");

    // reset returns the Fft to the unprepared state, with 0 bins and throwing calls.
    fft.reset();
    EXPECT_EQ (fft.getNumFftBins(), 0u);
    expectViolation ([&] { fft.forward (frame.view(), spectrum.view()); }, "Cannot process",
                     "pimpl != nullptr");
}

TEST (Fft, EngineSettingGivesThePackedTransformAsBins)
{
    constexpr std::size_t n = 1024;
    Fft fft;
    fft.prepare (makeParameters (n, rectangularWindow));
    ASSERT_EQ (fft.getNumFftBins(), n / 2 + 1);

    Signal frame (2, n);
    fillWithNoise (frame, 3);
    Spectrum spectrum (2, n / 2 + 1);
    fft.forward (frame.view(), spectrum.view());

    CbrxfFFT_If* reference = nullptr;
    // The reference is a separate library instance of the same size. Its packed output stores Re
    // X[0] at index 0 and Re X[n/2] at index 1.
    ASSERT_EQ (VectorFunctionTable::createFft (&reference, n, 1, 0), vectorLibOk);

    for (std::size_t c = 0; c < 2; ++c)
    {
        std::vector<float> packed (n);
        reference->forward (packed.data(), frame.pointers[c]);

        // The expectation moves the Nyquist real part to the end and gives both edge bins a zero
        // imaginary part, giving n + 2 floats. The comparison is exact, not within a tolerance.
        std::vector<float> expected (packed);
        expected[1] = 0.0f; // Im X[0]
        expected.push_back (packed[1]);
        expected.push_back (0.0f); // Im X[n/2]
        EXPECT_EQ (spectrum.channel (c), expected) << "channel " << c;
    }

    VectorFunctionTable::destroyFft (&reference);

    Signal back (2, n);
    // Even with normalisation none, the inverse must give back the frame within 1e-5, since the
    // rectangular window leaves it unchanged.
    fft.inverse (spectrum.view(), back.view());
    for (std::size_t c = 0; c < 2; ++c)
        EXPECT_LT (maxAbsDifference (channelOf (back, c), channelOf (frame, c)), 1e-5) << "channel " << c;
}

TEST (Fft, NormalisationScalesABinCentreSine)
{
    constexpr std::size_t blockSize = 1024;
    constexpr std::size_t sineBin = 16;

    struct Case
    {
        int normalisation;
        WindowFunction window;
        std::size_t zeroPadFactor;
        double expectedMagnitude;
        const char* what;
    };

    // Periodic Hann over N points: sum w = N/2, sum w^2 = 3N/8.
    const Case cases[] = {
        {Fft::none, rectangularWindow, 1, blockSize / 2.0, "none, rectangular"},
        {Fft::none, hannWindow, 1, blockSize / 4.0, "none, Hann"},
        {7, hannWindow, 1, blockSize / 4.0, "unknown acts as none"},
        {Fft::amplitude, rectangularWindow, 1, 1.0, "amplitude, rectangular"},
        {Fft::amplitude, hannWindow, 1, 1.0, "amplitude, Hann"},
        {Fft::amplitude, hannWindow, 2, 1.0, "amplitude, Hann, padded"},
        {Fft::power, rectangularWindow, 1, 1.0, "power, rectangular"},
        {Fft::power, hannWindow, 1, 1.0 / std::sqrt (1.5), "power, Hann"},
        {Fft::power, rectangularWindow, 2, 1.0 / std::sqrt (2.0), "power, rectangular, padded"},
    };

    Signal frame (1, blockSize);
    // Exactly 16 cycles over the frame, so the sine sits at a bin centre and all its energy falls
    // in one bin.
    for (std::size_t i = 0; i < blockSize; ++i)
        frame.at (0, i) = static_cast<float> (
            std::sin (2.0 * std::numbers::pi * sineBin * static_cast<double> (i) / blockSize));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Fft fft;
        fft.prepare (makeParameters (blockSize, c.window, c.zeroPadFactor, c.normalisation));

        Spectrum spectrum (1, fft.getNumFftBins());
        fft.forward (frame.view(), spectrum.view());
        // Zero padding spreads the bins finer, so the sine moves to bin 16 * zeroPadFactor. The
        // tolerance is relative, 1e-4 of the expected value.
        EXPECT_NEAR (spectrum.magnitude (0, sineBin * c.zeroPadFactor), c.expectedMagnitude,
                     1e-4 * c.expectedMagnitude);
    }
}

// Across every normalisation and padding, inverse undoes the scaling and the padding but not the
// analysis window. So the expected result is frame times window.
TEST (Fft, InverseOfForwardReturnsTheWindowedFrame)
{
    constexpr std::size_t blockSize = 512;
    const auto window = windowValues (hannWindow, blockSize);

    for (const int normalisation : {Fft::none, Fft::amplitude, Fft::power})
    {
        for (const std::size_t zeroPadFactor : {1, 4})
        {
            SCOPED_TRACE ("normalisation " + std::to_string (normalisation) + ", zero padding " +
                          std::to_string (zeroPadFactor));
            Fft fft;
            fft.prepare (makeParameters (blockSize, hannWindow, zeroPadFactor, normalisation));

            Signal frame (3, blockSize), back (3, blockSize);
            fillWithNoise (frame, 5);
            Spectrum spectrum (3, fft.getNumFftBins());
            fft.forward (frame.view(), spectrum.view());
            fft.inverse (spectrum.view(), back.view());

            for (std::size_t c = 0; c < 3; ++c)
            {
                auto expected = channelOf (frame, c);
                for (std::size_t i = 0; i < blockSize; ++i)
                    expected[i] *= window[i];
                EXPECT_LT (maxAbsDifference (channelOf (back, c), expected), 1e-5) << "channel " << c;
            }
        }
    }
}

//==============================================================================
/** Copies the first channelsToWrite channels of the spectrum through; leaves the others unwritten. */
struct PassThroughStep
{
    // Copies whole interleaved channels, bin offset included, for the first channelsToWrite
    // channels only.
    void process (brelix::ComplexAudioBlockView<const float> input,
                  brelix::ComplexAudioBlockView<float> output)
    {
        ++numCalls;
        for (std::size_t c = 0; c < std::min (channelsToWrite, input.getNumChannels()); ++c)
            std::copy (input.getChannel (c).asFloats().begin(), input.getChannel (c).asFloats().end(),
                       output.getChannel (c).asFloats().begin());
    }

    std::size_t channelsToWrite = 0;
    int numCalls = 0;
};

// Only the Fft::Parameters base of the wrapper parameters is overwritten here. That gives 256
// samples, Hann, padding 2, amplitude, so 256 * 2 / 2 + 1 = 257 bins.
FftWrapper<PassThroughStep>::PrepareParameters makeWrapperParameters (std::size_t numChannels)
{
    FftWrapper<PassThroughStep>::PrepareParameters p;
    static_cast<Fft::Parameters&> (p) = makeParameters (256, hannWindow, 2, Fft::amplitude);
    p.numChannels = numChannels;
    return p;
}

TEST (FftWrapper, IdentityStepReturnsTheWindowedFrame)
{
    FftWrapper<PassThroughStep> wrapper;
    wrapper.prepare (makeWrapperParameters (2));
    wrapper.getSpectralStep().channelsToWrite = 2;
    EXPECT_EQ (wrapper.getFft().getNumFftBins(), 257u);

    Signal frame (2, 256), processed (2, 256);
    fillWithNoise (frame, 9);
    {
        // No heap allocation may happen inside process once prepare is done.
        const ScopedAllocationCounter allocations;
        wrapper.process (frame.view(), processed.view());
        EXPECT_EQ (allocations.getCount(), 0u);
    }
    EXPECT_EQ (wrapper.getSpectralStep().numCalls, 1);

    const auto window = windowValues (hannWindow, 256);
    for (std::size_t c = 0; c < 2; ++c)
    {
        auto expected = channelOf (frame, c);
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] *= window[i];
        EXPECT_LT (maxAbsDifference (channelOf (processed, c), expected), 1e-5) << "channel " << c;
    }

    wrapper.reset();
    EXPECT_EQ (wrapper.getFft().getNumFftBins(), 0u);
    // After reset, process must throw instead of using released state.
    EXPECT_THROW (wrapper.process (frame.view(), processed.view()), std::runtime_error);
}

TEST (FftWrapper, ChannelsTheStepLeavesUnwrittenComeOutSilent)
{
    FftWrapper<PassThroughStep> wrapper;
    Signal frame (2, 256), processed (2, 256);
    fillWithNoise (frame, 21);

    // A first run fills both spectra; preparing again with the same sizes keeps their storage.
    wrapper.prepare (makeWrapperParameters (2));
    wrapper.getSpectralStep().channelsToWrite = 2;
    wrapper.process (frame.view(), processed.view());

    wrapper.prepare (makeWrapperParameters (2));
    wrapper.getSpectralStep().channelsToWrite = 1;
    // The step now writes only channel 0. Channel 1's spectrum still holds the first run's data
    // unless the wrapper silences it.
    wrapper.process (frame.view(), processed.view());

    const auto silent = channelOf (processed, 1);
    // Channel 1 must be exactly zero, while channel 0 still carries the windowed noise.
    EXPECT_TRUE (std::all_of (silent.begin(), silent.end(), [] (float x) { return x == 0.0f; }));
    EXPECT_GT (brelix::getAbsoluteMaximum ({processed.pointers[0], 256}), 0.1f);
}
} // namespace
