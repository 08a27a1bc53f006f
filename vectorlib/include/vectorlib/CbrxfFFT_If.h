#pragma once

/** A real FFT of a power-of-two length with its own analysis window.

    Created and destroyed only through VectorFunctionTable::createFft / destroyFft, which give the
    class of the processor level in force. Spectra use the packed layout: element 0 is Re X[0],
    element 1 is Re X[n/2], elements 2k and 2k + 1 are Re X[k] and Im X[k] for 0 < k < n/2, with
    X[k] = sum_j x[j] e^(-2 pi i j k / n). The inverse returns n times the signal.
*/
class CbrxfFFT_If
{
public:
    CbrxfFFT_If (int fftSizeToUse, int blockSizeToUse) : fftSize (fftSizeToUse), blockSize (blockSizeToUse) {}

    /** Real frame (blockSize samples, windowed and zero-padded to fftSize) to packed spectrum (fftSize floats). */
    virtual void forward (float* out, const float* in) = 0;
    /** Packed spectrum (fftSize floats) to the first blockSize samples of n times the frame. */
    virtual void inverse (float* out, const float* in) = 0;
    /** Real frame to n/2 + 1 interleaved bins (fftSize + 2 floats) with the imaginary parts of bins 0
        and n/2 set to 0: forward followed by unpackSpectrum, which levels that compute the interleaved
        form anyway skip. */
    virtual void forwardToBins (float* bins, const float* in);
    /** n/2 + 1 interleaved bins, multiplied by scale, to the frame: packSpectrum, multiplyConstant and
        inverse in one, without the packed copy where the level does not need it. The imaginary parts
        of bins 0 and n/2 are ignored; scratch holds fftSize floats. */
    virtual void inverseFromBins (float* out, const float* bins, float scale, float* scratch);
    virtual int initTables() = 0;
    virtual void freeTables() = 0;
    virtual void init() = 0;
    virtual ~CbrxfFFT_If() = default;

    CbrxfFFT_If (const CbrxfFFT_If&) = delete;
    CbrxfFFT_If& operator= (const CbrxfFFT_If&) = delete;

    /** Fills the window for window types 0-7; other types leave it unwritten. */
    void generateWindow (int type);
    /** Copies blockSize values into the window; a null pointer zeroes it. */
    void setWindow (const float* values);

    /** log2 n for a power of two, else the number of significant bits of n. */
    static int getOrder (int n);

    int getFftSize() const noexcept { return fftSize; }
    int getBlockSize() const noexcept { return blockSize; }
    const float* getWindow() const noexcept { return window; }

protected:
    /** Copies blockSize samples of in to frame (unless they are the same array), zeroes the rest of
        its fftSize floats and, when asked, multiplies the samples by the window. */
    void loadFrame (float* frame, const float* in, bool applyWindow) const;

    int fftSize = 0;
    int blockSize = 0;
    float* window = nullptr; ///< blockSize values from VectorFunctionTable::allocate
};

/** Complex spectrum of n/2 + 1 interleaved bins to the packed layout of n floats. */
void packSpectrum (const float* complexSpectrum, float* packed, int n);
/** Packed layout of n floats to n/2 + 1 interleaved bins; the imaginary parts of bins 0 and n/2 become 0. */
void unpackSpectrum (float* complexSpectrum, const float* packed, int n);
