#pragma once

#include "CbrxfFFTFftw.h"

/** The SSE4 level's FFT; its buffers are aligned to 16 bytes. */
class CbrxfFFTSSE4 final : public CbrxfFFTFftw
{
public:
    CbrxfFFTSSE4 (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse)
        : CbrxfFFTFftw (fftSizeToUse, blockSizeToUse, windowTypeToUse, 16)
    {
    }
};
