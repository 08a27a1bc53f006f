#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/SpectralEnvelopeEstimation.h>
#include <vectorlib/VectorFunctionTable.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace
{
// Magnitudes below this are treated as this before the logarithm, so silence stays finite.
constexpr float magnitudeFloor = 1e-24f;

using Float4 = float __attribute__ ((vector_size (16)));

Float4 loadFloat4 (const float* p) noexcept
{
    Float4 v;
    std::memcpy (&v, p, sizeof (v));
    return v;
}

void storeFloat4 (float* p, Float4 v) noexcept
{
    std::memcpy (p, &v, sizeof (v));
}

Float4 reversed (Float4 v) noexcept
{
    return __builtin_shufflevector (v, v, 3, 2, 1, 0);
}

void copyFloats (float* dst, const float* src, int count) noexcept
{
    if (count > 0)
        std::memcpy (dst, src, static_cast<std::size_t> (count) * sizeof (float));
}
} // namespace

SpectralEnvelopeEstimation::SpectralEnvelopeEstimation()
{
    // This object may be built during static initialisation, before the table's own initialiser.
    initVectorFunctions (-1);
}

SpectralEnvelopeEstimation::~SpectralEnvelopeEstimation()
{
    if (fft != nullptr)
        VectorFunctionTable::destroyFft (&fft);
}

void SpectralEnvelopeEstimation::init (int fftSizeToUse, float sampleRateToUse)
{
    fftSize = fftSizeToUse;
    sampleRate = sampleRateToUse;
    stopThreshold = 1.0f;

    const int half = std::max (fftSize, 0) / 2;
    const int quarter = half / 2;

    transformBuffer.allocate (half);
    transformBins.allocate (half + 2);
    logSpectrum.allocate (half + 1);
    smoothed.allocate (half + 1);
    lifter.allocate (half + 1);
    cepstrum.allocate (half + 1);
    work.allocate (half + 1);
    sine.allocate (quarter);
    cosine.allocate (half);
    lifterOrder = -1;

    for (int j = 0; j < half; ++j)
    {
        const double angle = M_PI * j / half;
        if (j < quarter)
            sine[j] = static_cast<float> (std::sin (angle));
        cosine[j] = static_cast<float> (std::cos (angle));
    }

    if (fft != nullptr)
        VectorFunctionTable::destroyFft (&fft);
    // The half-size transform exists only for frames of at least 8 samples; process must never meet a null one.
    if (VectorFunctionTable::createFft (&fft, half, 1, 0) != vectorLibOk)
        throw std::invalid_argument ("SpectralEnvelopeEstimation: fftSize must be a power of two of at least 8");

    setResolution (350.0f);
}

void SpectralEnvelopeEstimation::setResolution (float hz) noexcept
{
    const int half = std::max (fftSize, 0) / 2;

    // The quotient is clamped while still a float: a tiny resolution would overflow the integer.
    const float d = sampleRate * 0.833f / hz;
    if (hz <= 0.0f || ! (d < static_cast<float> (half)))
        order = half;
    else
        order = d >= 1.0f ? static_cast<int> (d) : 0;

    // The engine sets the resolution at every block; the lifter only changes with the order.
    if (order == lifterOrder)
        return;

    constexpr float pi = 3.1415927f;
    for (int i = 0; i < lifter.getSize(); ++i)
    {
        if (i < order)
        {
            const float c = std::cos (static_cast<float> (i) * pi / static_cast<float> (2 * order - 1));
            lifter[i] = c * c;
        }
        else
        {
            lifter[i] = 0.0f;
        }
    }
    lifterOrder = order;
}

void SpectralEnvelopeEstimation::process (const float* magnitudes, float* envelope) noexcept
{
    const int numBins = fftSize / 2 + 1;
    // The magnitudes are only read; the buffer type has no read-only flavour.
    const FloatBuffer in (const_cast<float*> (magnitudes), numBins);
    FloatBuffer out (envelope, numBins);
    computeTrueEnvelope (in, out);
}

void SpectralEnvelopeEstimation::cosineTransform (const float* in, int numInputs, float* out,
                                                  int numOutputs) noexcept
{
    // The even sequence folds into h real values y whose FFT holds the even outputs in its real
    // parts and the steps between consecutive odd outputs in its imaginary parts:
    //   out[2m] = 2 Re Y[m],  out[2m + 1] = out[2m - 1] - 2 Im Y[m],
    // seeded with out[1], which is summed directly.
    const int h = fftSize / 2;
    const int q = h / 2;
    const int end = std::min (q, numInputs);
    float* const y = transformBuffer.getData();
    const float* const s = sine.getData();
    const float* const c = cosine.getData();

    y[0] = 0.5f * (in[0] + in[h]);
    int j = 1;
    for (; j + 4 <= end; j += 4)
    {
        const auto a = loadFloat4 (in + j), b = reversed (loadFloat4 (in + h - j - 3));
        const Float4 mean = 0.5f * (a + b);
        const Float4 odd = loadFloat4 (s + j) * (a - b);
        storeFloat4 (y + j, mean - odd);
        storeFloat4 (y + h - j - 3, reversed (mean + odd));
    }
    for (; j < end; ++j)
    {
        const float a = in[j], b = in[h - j];
        const float mean = 0.5f * (a + b);
        const float odd = s[j] * (a - b);
        y[j] = mean - odd;
        y[h - j] = mean + odd;
    }

    // Past the inputs in use, the folded values are 0.
    if (end < q)
    {
        const int from = std::max (end, 1);
        VectorFunctionTable::setZero (y + from, h - 2 * from + 1);
    }
    else
    {
        y[q] = in[q];
    }

    float sum = 0.0f;
    VectorFunctionTable::dotProduct (in + 1, c + 1, &sum, std::max (std::min (h, numInputs) - 1, 0));
    const float first = in[0] - in[h] + 2.0f * sum;

    // Interleaved bins: Re Y[m] at 2m, Im Y[m] at 2m + 1, Re Y[h/2] at h. Index 1 (Im Y[0]) is never
    // read: the first odd output is the seed.
    float* const bins = transformBins.getData();
    fft->forwardToBins (bins, y);

    if (numOutputs > h)
        out[h] = 2.0f * bins[h];

    // Even outputs are scaled copies; the odd ones a running sum seeded with out[1]. Eight outputs
    // at a time: the four steps are summed up inside one vector and the carry added on.
    const int limit = std::min (numOutputs, h);
    float carry = 0.0f;
    int k = 0;
    for (; k < limit && k + 8 <= h; k += 8)
    {
        const auto a = loadFloat4 (bins + k), b = loadFloat4 (bins + k + 4);
        const Float4 even = 2.0f * __builtin_shufflevector (a, b, 0, 2, 4, 6);
        Float4 odd = -2.0f * __builtin_shufflevector (a, b, 1, 3, 5, 7);
        if (k == 0)
            odd[0] = first;

        const Float4 zero{};
        odd += __builtin_shufflevector (zero, odd, 0, 4, 5, 6);
        odd += __builtin_shufflevector (zero, odd, 0, 1, 4, 5);
        odd += carry;
        carry = odd[3];

        storeFloat4 (out + k, __builtin_shufflevector (even, odd, 0, 4, 1, 5));
        storeFloat4 (out + k + 4, __builtin_shufflevector (even, odd, 2, 6, 3, 7));
    }

    // Frames too small for a whole group.
    for (; k < limit; k += 2)
    {
        out[k] = 2.0f * bins[k];
        carry = k == 0 ? first : carry - 2.0f * bins[k + 1];
        if (k + 1 < limit)
            out[k + 1] = carry;
    }
}

void SpectralEnvelopeEstimation::computeTrueEnvelope (const FloatBuffer& magnitudes,
                                                      FloatBuffer& envelope) noexcept
{
    using T = VectorFunctionTable;

    const int h = fftSize / 2;
    const int numBins = h + 1;
    const float scale = 1.0f / static_cast<float> (fftSize);
    float* const log = logSpectrum.getData();
    float* const smooth = smoothed.getData();
    float* const cep = cepstrum.getData();
    float* const transform = work.getData();
    const float* const lift = lifter.getData();

    // Bins 0 .. h-1 of the log spectrum; its value at h repeats h-1, so the input's bin h is not read.
    copyFloats (log, magnitudes.getData(), h);
    T::logWithFloor (log, magnitudeFloor, magnitudeFloor, h);
    log[h] = log[h - 1];

    T::setZero (cep, numBins);

    int iterations = 0;
    float maxDiff = 0.0f;
    do
    {
        // cepstrum += lifter x (transform of the log spectrum - cepstrum); the lifter is 0 from the
        // order on, so only that many coefficients are needed.
        cosineTransform (log, numBins, transform, order);
        for (int k = 0; k < order; ++k)
            cep[k] += lift[k] * (transform[k] - cep[k]);

        cosineTransform (cep, order, transform, numBins);

        // Lift the log spectrum onto the smoothed curve and measure how far it still rises above it.
        for (int k = 0; k < numBins; ++k)
        {
            const float s = transform[k] * scale;
            const float l = log[k] > s ? log[k] : s;
            smooth[k] = s;
            log[k] = l;
            transform[k] = l - s;
        }
        int index = 0;
        T::findMaximum (transform, &maxDiff, &index, numBins);

        ++iterations;
    } while (maxDiff > stopThreshold && iterations < maxIterations);

    lastIterations = iterations;
    totalIterations += static_cast<std::uint64_t> (iterations);

    copyFloats (envelope.getData(), smooth, numBins);
    T::exp (envelope.getData(), numBins);
}
