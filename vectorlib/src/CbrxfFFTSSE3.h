#pragma once

#include "CbrxfFFTFftw.h"

/** The SSE3 level's FFT; its buffers are aligned to 16 bytes. */
class CbrxfFFTSSE3 : public CbrxfFFTFftw
{
public:
    CbrxfFFTSSE3 (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse)
        : CbrxfFFTFftw (fftSizeToUse, blockSizeToUse, windowTypeToUse, 16)
    {
    }
};
