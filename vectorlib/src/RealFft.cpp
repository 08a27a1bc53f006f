#include "RealFft.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

/*  The real transform of n points runs as a complex transform of N = n/2 points over
    z[j] = x[2j] + i x[2j + 1]. With Z = DFT_N (z), the even and odd halves of the signal are
        E[k] = (Z[k] + conj Z[N - k]) / 2,   O[k] = (Z[k] - conj Z[N - k]) / 2i,
    and X[k] = E[k] + w^k O[k], X[N - k] = conj (E[k] - w^k O[k]) with w = e^(-2 pi i / n).

    Twiddle table (5 n/4 + 1 floats): (cos, sin) of 2 pi k / N for k < N, then cos (2 pi k / n) for
    k <= n/4; sin (2 pi k / n) is read as cos (2 pi (n/4 - k) / n).
    Work area: [0] and [1] hold n/4 once the complex twiddles and the cosines are built, then the
    bit-reversal table of the lower half of the index bits.
*/
namespace vectorlib::detail
{
namespace
{
constexpr int twiddlesBuiltEntry = 0;
constexpr int cosinesBuiltEntry = 1;
constexpr int reversalTableStart = 2;

int log2Of (int n)
{
    return std::countr_zero (static_cast<unsigned int> (n));
}

// Tables are computed in double and rounded once, so the transform's error stays that of float arithmetic.
void buildComplexTwiddles (int numPoints, float* table)
{
    const double step = 2.0 * std::numbers::pi / numPoints;
    for (int k = 0; k < numPoints; ++k)
    {
        table[2 * k] = static_cast<float> (std::cos (step * k));
        table[2 * k + 1] = static_cast<float> (std::sin (step * k));
    }
}

void buildCosines (int n, float* cosines)
{
    const double step = 2.0 * std::numbers::pi / n;
    for (int k = 0; k <= n / 4; ++k)
        cosines[k] = static_cast<float> (std::cos (step * k));
}

/** Reversals of the numbers below 2^h in h bits, h = floor (log2 (numPoints) / 2): a full reversal
    is put together from two table look-ups, so the table needs only sqrt (numPoints) entries. */
void buildBitReversal (int numPoints, int* table)
{
    const int halfBits = log2Of (numPoints) / 2;
    table[0] = 0;
    for (int j = 1; j < (1 << halfBits); ++j)
        table[j] = (table[j >> 1] >> 1) | ((j & 1) << (halfBits - 1));
}

void bitReverse (int numPoints, float* a, const int* table)
{
    const int bits = log2Of (numPoints);
    const int halfBits = bits / 2;
    const int size = 1 << halfBits;
    const int numMiddle = (bits & 1) != 0 ? 2 : 1; // an odd bit count leaves the middle bit in place
    const int highShift = bits - halfBits;

    for (int high = 0; high < size; ++high)
    {
        for (int middle = 0; middle < numMiddle; ++middle)
        {
            for (int low = 0; low < size; ++low)
            {
                const int i = (high << highShift) | (middle << halfBits) | low;
                const int r = (table[low] << highShift) | (middle << halfBits) | table[high];
                if (i < r)
                {
                    std::swap (a[2 * i], a[2 * r]);
                    std::swap (a[2 * i + 1], a[2 * r + 1]);
                }
            }
        }
    }
}

/** Combines groups of four transforms of `length` points into transforms of 4 length points
    (decimation in time). After the bit reversal the four quarters of a group hold the transforms
    of the residues 0, 2, 1 and 3 (mod 4) of the group's samples. */
template <bool isInverse>
void radix4Stage (int numPoints, int length, float* a, const float* twiddles)
{
    constexpr float sign = isInverse ? 1.0f : -1.0f; // of the exponent
    const int twiddleStep = numPoints / (4 * length);
    const int quarter = 2 * length; // floats in a quarter of a group

    for (int k = 0; k < length; ++k)
    {
        const int t1 = 2 * k * twiddleStep;
        const float w1r = twiddles[t1], w1i = sign * twiddles[t1 + 1];
        const float w2r = twiddles[2 * t1], w2i = sign * twiddles[2 * t1 + 1];
        const float w3r = twiddles[3 * t1], w3i = sign * twiddles[3 * t1 + 1];

        for (int start = 2 * k; start < 2 * numPoints; start += 4 * quarter)
        {
            float* q0 = a + start;
            float* q1 = q0 + quarter;
            float* q2 = q1 + quarter;
            float* q3 = q2 + quarter;

            const float b1r = w1r * q2[0] - w1i * q2[1], b1i = w1r * q2[1] + w1i * q2[0];
            const float b2r = w2r * q1[0] - w2i * q1[1], b2i = w2r * q1[1] + w2i * q1[0];
            const float b3r = w3r * q3[0] - w3i * q3[1], b3i = w3r * q3[1] + w3i * q3[0];

            const float s02r = q0[0] + b2r, s02i = q0[1] + b2i;
            const float d02r = q0[0] - b2r, d02i = q0[1] - b2i;
            const float s13r = b1r + b3r, s13i = b1i + b3i;
            // (b1 - b3) times the quarter turn e^(sign i pi / 2)
            const float r13r = -sign * (b1i - b3i), r13i = sign * (b1r - b3r);

            q0[0] = s02r + s13r;
            q0[1] = s02i + s13i;
            q2[0] = s02r - s13r;
            q2[1] = s02i - s13i;
            q1[0] = d02r + r13r;
            q1[1] = d02i + r13i;
            q3[0] = d02r - r13r;
            q3[1] = d02i - r13i;
        }
    }
}

/** In-place complex DFT of bit-reversed input, natural-order output, unscaled. */
template <bool isInverse>
void complexFft (int numPoints, float* a, const float* twiddles)
{
    int length = 1;

    // An odd number of index bits takes one radix-2 stage before the radix-4 stages.
    if ((log2Of (numPoints) & 1) != 0)
    {
        for (int j = 0; j < 2 * numPoints; j += 4)
        {
            const float xr = a[j + 2], xi = a[j + 3];
            a[j + 2] = a[j] - xr;
            a[j + 3] = a[j + 1] - xi;
            a[j] += xr;
            a[j + 1] += xi;
        }
        length = 2;
    }

    for (; length < numPoints; length *= 4)
        radix4Stage<isInverse> (numPoints, length, a, twiddles);
}

/** Z (the complex transform of the sample pairs) to the packed real spectrum. */
void splitForward (int n, float* a, const float* cosines)
{
    const int half = n / 2;
    const int quarter = n / 4;

    for (int k = 1; k < quarter; ++k)
    {
        const int m = half - k;
        const float c = cosines[k], s = cosines[quarter - k];
        const float zkr = a[2 * k], zki = a[2 * k + 1], zmr = a[2 * m], zmi = a[2 * m + 1];

        const float er = 0.5f * (zkr + zmr), ei = 0.5f * (zki - zmi);
        const float oddR = 0.5f * (zki + zmi), oddI = 0.5f * (zmr - zkr);
        const float tr = c * oddR + s * oddI, ti = c * oddI - s * oddR;

        a[2 * k] = er + tr;
        a[2 * k + 1] = ei + ti;
        a[2 * m] = er - tr;
        a[2 * m + 1] = ti - ei;
    }

    const float z0r = a[0], z0i = a[1];
    a[0] = z0r + z0i;
    a[1] = z0r - z0i;
    a[half + 1] = -a[half + 1]; // bin n/4 is conj Z[N/2]
}

/** The packed real spectrum back to Z, the inverse of splitForward. */
void mergeInverse (int n, float* a, const float* cosines)
{
    const int half = n / 2;
    const int quarter = n / 4;

    a[half + 1] = -a[half + 1];

    const float x0 = a[0], xHalf = a[1];
    a[0] = 0.5f * (x0 + xHalf);
    a[1] = 0.5f * (x0 - xHalf);

    for (int k = 1; k < quarter; ++k)
    {
        const int m = half - k;
        const float c = cosines[k], s = cosines[quarter - k];
        const float xkr = a[2 * k], xki = a[2 * k + 1], xmr = a[2 * m], xmi = a[2 * m + 1];

        const float er = 0.5f * (xkr + xmr), ei = 0.5f * (xki - xmi);
        const float dr = 0.5f * (xkr - xmr), di = 0.5f * (xki + xmi);
        const float oddR = c * dr - s * di, oddI = c * di + s * dr;

        a[2 * k] = er - oddI;
        a[2 * k + 1] = ei + oddR;
        a[2 * m] = er + oddI;
        a[2 * m + 1] = oddR - ei;
    }
}
} // namespace

int getRealFftWorkAreaSize (int n)
{
    return static_cast<int> (std::sqrt (static_cast<double> (n / 2))) + 2;
}

int getRealFftTwiddleTableSize (int n)
{
    return 5 * (n / 4) + 1;
}

void realFft (int n, int direction, float* data, int* workArea, float* twiddles)
{
    const int half = n / 2;
    float* cosines = twiddles + n;
    int* reversalTable = workArea + reversalTableStart;

    if (workArea[twiddlesBuiltEntry] != n / 4)
    {
        buildComplexTwiddles (half, twiddles);
        buildBitReversal (half, reversalTable);
        workArea[twiddlesBuiltEntry] = n / 4;
    }

    if (workArea[cosinesBuiltEntry] != n / 4)
    {
        buildCosines (n, cosines);
        workArea[cosinesBuiltEntry] = n / 4;
    }

    if (direction > 0)
    {
        bitReverse (half, data, reversalTable);
        complexFft<false> (half, data, twiddles);
        splitForward (n, data, cosines);
    }
    else
    {
        mergeInverse (n, data, cosines);
        bitReverse (half, data, reversalTable);
        complexFft<true> (half, data, twiddles);
    }
}
} // namespace vectorlib::detail
