#pragma once

#include "CbrxfFFTFftw.h"

/** The AVX level's FFT; its buffers are aligned to 32 bytes for the 256-bit registers. */
class CbrxfFFTAVX final : public CbrxfFFTFftw
{
public:
    CbrxfFFTAVX (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse)
        : CbrxfFFTFftw (fftSizeToUse, blockSizeToUse, windowTypeToUse, 32)
    {
    }
};
