#pragma once

#include <Algorithms/Vector.h>

namespace brelix
{
/** Complex values as two consecutive floats, real part first. */
struct ComplexInterleavedLayout
{
};

template <typename T, typename Layout = ComplexInterleavedLayout>
class ComplexVectorView;

/** A non-owning view of interleaved complex values; bin k is the pair at data + 2 (offset + k). */
template <typename T>
class ComplexVectorView<T, ComplexInterleavedLayout>
{
public:
    ComplexVectorView() noexcept = default;
    ComplexVectorView (T* dataToUse, std::size_t offsetToUse, std::size_t sizeToUse) noexcept
        : data (dataToUse), offset (offsetToUse), size (sizeToUse)
    {
    }

    template <typename U, typename = std::enable_if_t<std::is_same_v<T, const float> && std::is_same_v<U, float>>>
    ComplexVectorView (const ComplexVectorView<U, ComplexInterleavedLayout>& other) noexcept
        : data (other.getRawData()), offset (other.getOffset()), size (other.getSize())
    {
    }

    ComplexVectorView (const ComplexVectorView&) noexcept = default;
    ComplexVectorView& operator= (const ComplexVectorView&) noexcept = default;
    virtual ~ComplexVectorView() = default;

    std::size_t getSize() const noexcept { return size; }
    std::size_t getOffset() const noexcept { return offset; }
    T* getRawData() const noexcept { return data; }

    /** The first float of the view (real part of its bin 0). */
    T* getData() const noexcept { return data + 2 * offset; }

    T& real (std::size_t k) const noexcept { return getData()[2 * k]; }
    T& imag (std::size_t k) const noexcept { return getData()[2 * k + 1]; }

    /** The 2 x size floats of the view. */
    VectorView<T> asFloats() const noexcept { return { getData(), 2 * size }; }

    /** Bins [start, start + length). */
    ComplexVectorView getSubView (std::size_t start, std::size_t length) const noexcept
    {
        assert (start + length <= size);
        return { data, offset + start, length };
    }

protected:
    T* data = nullptr;
    std::size_t offset = 0;
    std::size_t size = 0;
};

template <typename T, typename Layout = ComplexInterleavedLayout>
class ComplexVector;

/** An owning complex vector: 2 x size floats of aligned storage, offset 0. */
template <>
class ComplexVector<float, ComplexInterleavedLayout> : public ComplexVectorView<float, ComplexInterleavedLayout>
{
public:
    ComplexVector() noexcept = default;
    explicit ComplexVector (std::size_t numBins) { resize (numBins); }

    ComplexVector (const ComplexVector&) = delete;
    ComplexVector& operator= (const ComplexVector&) = delete;

    /** Resizes the storage to 2 x numBins floats, keeping it (and its contents) when already that size. */
    void resize (std::size_t numBins)
    {
        if (numBins > std::numeric_limits<std::size_t>::max() / 2)
            throw std::bad_alloc();
        storage.resize (2 * numBins);
        data = storage.getData();
        offset = 0;
        size = numBins;
    }

    ComplexVectorView<float> getView() const noexcept { return *this; }

private:
    Vector<float> storage;
};

template <typename T, typename Layout = ComplexInterleavedLayout>
class ComplexAudioBlockView;

/** A non-owning multichannel spectrum: bin k of channel c is the pair at channels[c] + 2 (binOffset + k). */
template <typename T>
class ComplexAudioBlockView<T, ComplexInterleavedLayout>
{
public:
    using ChannelPointers = VectorView<T* const>;

    ComplexAudioBlockView() noexcept = default;
    ComplexAudioBlockView (T* const* channelPointers, std::size_t numChannels, std::size_t numBinsToUse,
                           std::size_t binOffsetToUse = 0) noexcept
        : channels (channelPointers, numChannels), numBins (numBinsToUse), binOffset (binOffsetToUse)
    {
    }

    template <typename U, typename = std::enable_if_t<std::is_same_v<T, const float> && std::is_same_v<U, float>>>
    ComplexAudioBlockView (const ComplexAudioBlockView<U, ComplexInterleavedLayout>& other) noexcept
        : channels (other.getChannelPointers().getData(), other.getNumChannels()), numBins (other.getNumBins()),
          binOffset (other.getBinOffset())
    {
    }

    ComplexAudioBlockView (const ComplexAudioBlockView&) noexcept = default;
    ComplexAudioBlockView& operator= (const ComplexAudioBlockView&) noexcept = default;
    virtual ~ComplexAudioBlockView() = default;

    std::size_t getNumChannels() const noexcept { return channels.getSize(); }
    std::size_t getNumBins() const noexcept { return numBins; }
    std::size_t getBinOffset() const noexcept { return binOffset; }
    ChannelPointers getChannelPointers() const noexcept { return channels; }

    ComplexVectorView<T> getChannel (std::size_t channel) const noexcept
    {
        assert (channel < getNumChannels());
        return { channels[channel], binOffset, numBins };
    }

    ComplexAudioBlockView getSubsetChannelBlock (std::size_t firstChannel, std::size_t count) const noexcept
    {
        assert (firstChannel + count <= getNumChannels());
        return { channels.getData() + firstChannel, count, numBins, binOffset };
    }

protected:
    ChannelPointers channels;
    std::size_t numBins = 0;
    std::size_t binOffset = 0;
};

template <typename T, typename Layout = ComplexInterleavedLayout>
class ComplexAudioBlock;

/** An owning multichannel spectrum: one complex vector per channel. */
template <>
class ComplexAudioBlock<float, ComplexInterleavedLayout> : public ComplexAudioBlockView<float, ComplexInterleavedLayout>
{
public:
    ComplexAudioBlock() noexcept = default;
    ComplexAudioBlock (std::size_t numChannelsToUse, std::size_t numBinsToUse) { resize (numChannelsToUse, numBinsToUse); }

    ComplexAudioBlock (const ComplexAudioBlock&) = delete;
    ComplexAudioBlock& operator= (const ComplexAudioBlock&) = delete;

    /** Keeps the channel vectors when the channel count stays, resizing only their storage;
        resize (0, 0) releases everything. Bins are not cleared. */
    void resize (std::size_t numChannelsToUse, std::size_t numBinsToUse)
    {
        if (numChannelsToUse != channelVectors.getSize() || ! channelVectors.ownsStorage())
        {
            channelVectors.resize (0);
            channelVectors.resize (numChannelsToUse);
        }

        channelPointers.resize (numChannelsToUse);

        for (std::size_t c = 0; c < numChannelsToUse; ++c)
        {
            channelVectors[c].resize (numBinsToUse);
            channelPointers[c] = channelVectors[c].getRawData();
        }

        channels = ChannelPointers (channelPointers.getData(), numChannelsToUse);
        numBins = numBinsToUse;
        binOffset = 0;
    }

    ComplexAudioBlockView<float> getView() const noexcept { return *this; }

private:
    Vector<ComplexVector<float, ComplexInterleavedLayout>> channelVectors;
    Vector<float*> channelPointers;
};
} // namespace brelix
