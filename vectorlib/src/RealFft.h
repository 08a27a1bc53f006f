#pragma once

namespace vectorlib::detail
{
/** Size of the bit-reversal work area of realFft for n real points, in ints. */
int getRealFftWorkAreaSize (int n);
/** Size of the twiddle table of realFft for n real points, in floats. */
int getRealFftTwiddleTableSize (int n);

/** In-place single-precision real FFT of n points (a power of two, at least 4), as a complex FFT of
    n/2 points with a real post- or pre-processing step.

    Forward (direction > 0): n samples to the packed spectrum (Re X[0], Re X[n/2], then Re and Im of
    bins 1 .. n/2 - 1), X[k] = sum_j x[j] e^(-2 pi i j k / n). Inverse (direction <= 0): packed
    spectrum to n/2 times the signal.

    The tables live in caller-owned memory of the sizes above; they are built on the first call (the
    work area's first entry is 0 until then) and reused while n stays the same. Nothing allocates.
*/
void realFft (int n, int direction, float* data, int* workArea, float* twiddles);
} // namespace vectorlib::detail
