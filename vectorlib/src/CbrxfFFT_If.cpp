/*
 * Base-class code shared by the FFT classes: window generation, frame loading, the order helper,
 * and conversion between two spectrum layouts. The packed layout the transforms use keeps DC in
 * slot 0 and the Nyquist real part in slot 1. The bin layout spans n + 2 floats, puts Nyquist at
 * slot n, and zeroes both imaginary parts.
 */
#include <vectorlib/CbrxfFFT_If.h>
#include <vectorlib/VectorFunctionTable.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Window arithmetic is float throughout, with these float roundings of pi and 2 pi.
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr float fourPi = 12.566371f;

/** The triangle's rising half (1 at the centre); the caller mirrors it. */
float triangle (int i, int n)
{
    // Reduces to i / c with c at the centre. For n = 8, c = 3.5, so i = 0 gives 0 and i = 3 gives
    // about 0.857.
    const float c = static_cast<float> (n - 1) / 2.0f;
    return 1.0f - (c - static_cast<float> (i)) / c;
}
} // namespace

void CbrxfFFT_If::generateWindow (int type)
{
    const int n = blockSize;
    const auto fn = static_cast<float> (n);

    switch (type)
    {
        case 0:
            for (int i = 0; i < n; ++i)
                window[i] = 1.0f;
            break;
        // Types 1 and 2 start at i + 1 and divide by n + 1, so neither end sample is zero. Types 3
        // and 4 divide by n - 1 and reach both ends.
        case 1:
            for (int i = 0; i < n; ++i)
                window[i] = std::sin (static_cast<float> (i + 1) * pi / (fn + 1.0f));
            break;
        case 2:
            for (int i = 0; i < n; ++i)
                window[i] = (1.0f - std::cos (twoPi * static_cast<float> (i + 1) / (fn + 1.0f))) / 2.0f;
            break;
        case 3:
            for (int i = 0; i < n; ++i)
                window[i] = 0.54f - 0.46f * std::cos (twoPi * static_cast<float> (i) / (fn - 1.0f));
            break;
        case 4:
            for (int i = 0; i < n; ++i)
            {
                const auto fi = static_cast<float> (i);
                window[i] = 0.42f - 0.5f * std::cos (twoPi * fi / (fn - 1.0f))
                            + 0.08f * std::cos (fourPi * fi / (fn - 1.0f));
            }
            break;
        case 5:
        case 6:
            // The loop fills the first half and mirrors each value to the end, so the first and
            // last samples are 0.
            for (int i = 0; i < n / 2; ++i)
            {
                const float t = triangle (i, n);
                window[i] = type == 5 ? t : t * t;
                window[n - 1 - i] = window[i];
            }
            break;
        case 7:
            for (int i = 0; i < n; ++i)
                window[i] = 0.0f;
            break;
        // Any other type leaves the window as it was.
        default:
            break;
    }
}

void CbrxfFFT_If::setWindow (const float* values)
{
    if (values == nullptr)
        VectorFunctionTable::setZero (window, blockSize);
    else
        std::memcpy (window, values, static_cast<std::size_t> (blockSize) * sizeof (float));
}

void CbrxfFFT_If::forwardToBins (float* bins, const float* in)
{
    // The packed spectrum is the first n floats of the n + 2, so it is unpacked in place: only the
    // Nyquist bin moves.
    forward (bins, in);
    // bins must hold fftSize + 2 floats; the DC and Nyquist imaginary parts come out as 0.
    bins[fftSize] = bins[1];
    bins[fftSize + 1] = 0.0f;
    bins[1] = 0.0f;
}

void CbrxfFFT_If::inverseFromBins (float* out, const float* bins, float scale, float* scratch)
{
    // scratch must hold fftSize floats and ends up holding the scaled packed spectrum.
    packSpectrum (bins, scratch, fftSize);
    VectorFunctionTable::multiplyConstant (scratch, scale, fftSize);
    inverse (out, scratch);
}

int CbrxfFFT_If::getOrder (int n)
{
    if (n <= 0)
        return 0;

    const auto u = static_cast<unsigned int> (n);
    // Gives the exact log2 for a power of two and the bit width otherwise: 8 gives 3, 12 gives 4.
    return std::has_single_bit (u) ? std::countr_zero (u) : static_cast<int> (std::bit_width (u));
}

void packSpectrum (const float* complexSpectrum, float* packed, int n)
{
    std::memcpy (packed, complexSpectrum, static_cast<std::size_t> (n) * sizeof (float));
    // Example with n = 8: the first 8 floats copy over, then the Nyquist real part from slot 8
    // overwrites slot 1, which was DC's imaginary slot.
    packed[1] = complexSpectrum[n];
}

void unpackSpectrum (float* complexSpectrum, const float* packed, int n)
{
    std::memcpy (complexSpectrum, packed, static_cast<std::size_t> (n) * sizeof (float));
    complexSpectrum[n] = packed[1];
    complexSpectrum[n + 1] = 0.0f;
    complexSpectrum[1] = 0.0f;
}

void CbrxfFFT_If::loadFrame (float* frame, const float* in, bool applyWindow) const
{
    if (frame != in)
        std::memcpy (frame, in, static_cast<std::size_t> (blockSize) * sizeof (float));

    // Zero-pads the tail, so a zeroPadFactor above 1 transforms blockSize samples followed by
    // zeros; frame must hold fftSize floats.
    if (fftSize > blockSize)
        VectorFunctionTable::setZero (frame + blockSize, fftSize - blockSize);

    if (applyWindow)
        VectorFunctionTable::multiply (frame, window, blockSize);
}
