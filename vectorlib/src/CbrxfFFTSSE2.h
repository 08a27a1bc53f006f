#pragma once

#include "CbrxfFFTSSE3.h"

/** The SSE2 level's FFT: the SSE3 level's transform under a class of its own, so that each
    level's destroyer recognises only its own instances. */
class CbrxfFFTSSE2 final : public CbrxfFFTSSE3
{
public:
    CbrxfFFTSSE2 (int fftSizeToUse, int blockSizeToUse, int windowTypeToUse)
        : CbrxfFFTSSE3 (fftSizeToUse, blockSizeToUse, windowTypeToUse)
    {
    }
};
