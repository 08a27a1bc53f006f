#pragma once

#include <vectorlib/CbrxfFFT_If.h>

/** The generic level's FFT: our own single-precision real FFT, needing no platform library.

    Its transform tables are built inside the first forward or inverse call, in memory allocated by
    init, so no call allocates.
*/
class CbrxfFFTGen final : public CbrxfFFT_If
{
public:
    CbrxfFFTGen (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse);
    ~CbrxfFFTGen() override;

    void forward (float* out, const float* in) override;
    void inverse (float* out, const float* in) override;
    int initTables() override { return 0; }
    void freeTables() override {}
    void init() override;

private:
    int* workArea = nullptr;     ///< bit-reversal work area; its first entry is 0 until the tables are built
    float* twiddles = nullptr;   ///< twiddle factors and the cosine table of the real FFT
    float* workBuffer = nullptr; ///< fftSize floats for the inverse
    int windowType = 0;
};
