#pragma once

#include <Algorithms/Vector.h>

#include <cstring>

namespace brelix
{
/** A non-owning multichannel block of real samples: sample s of channel c is
    channels[c][sampleOffset + s]. T is float or const float. */
template <typename T>
class AudioBlockView
{
public:
    using ChannelPointers = VectorView<T* const>;

    AudioBlockView() noexcept = default;
    AudioBlockView (T* const* channelPointers, std::size_t numChannels, std::size_t numSamplesToUse,
                    std::size_t sampleOffsetToUse = 0) noexcept
        : channels (channelPointers, numChannels), numSamples (numSamplesToUse), sampleOffset (sampleOffsetToUse)
    {
    }

    /** A block of float converts to a block of const float. */
    template <typename U, typename = std::enable_if_t<std::is_same_v<T, const float> && std::is_same_v<U, float>>>
    AudioBlockView (const AudioBlockView<U>& other) noexcept
        : channels (other.getChannelPointers().getData(), other.getNumChannels()),
          numSamples (other.getNumSamples()), sampleOffset (other.getSampleOffset())
    {
    }

    AudioBlockView (const AudioBlockView&) noexcept = default;
    AudioBlockView& operator= (const AudioBlockView&) noexcept = default;
    virtual ~AudioBlockView() = default;

    std::size_t getNumChannels() const noexcept { return channels.getSize(); }
    std::size_t getNumSamples() const noexcept { return numSamples; }
    std::size_t getSampleOffset() const noexcept { return sampleOffset; }
    ChannelPointers getChannelPointers() const noexcept { return channels; }

    bool hasDimensions (std::size_t numChannelsToCheck, std::size_t numSamplesToCheck) const noexcept
    {
        return getNumChannels() == numChannelsToCheck && numSamples == numSamplesToCheck;
    }

    /** The samples of one channel. */
    VectorView<T> getChannel (std::size_t channel) const noexcept
    {
        assert (channel < getNumChannels());
        return { channels[channel] + sampleOffset, numSamples };
    }

    T* getChannelPointer (std::size_t channel) const noexcept { return channels[channel] + sampleOffset; }

    /** Samples [start, start + length) of every channel. */
    AudioBlockView getSubBlock (std::size_t start, std::size_t length) const noexcept
    {
        assert (start + length <= numSamples);
        return { channels.getData(), getNumChannels(), length, sampleOffset + start };
    }

    /** Channels [firstChannel, firstChannel + count). */
    AudioBlockView getSubsetChannelBlock (std::size_t firstChannel, std::size_t count) const noexcept
    {
        assert (firstChannel + count <= getNumChannels());
        return { channels.getData() + firstChannel, count, numSamples, sampleOffset };
    }

    /** Sets every sample of every channel to 0. */
    void clear() const noexcept
    {
        static_assert (! std::is_const_v<T>);
        for (std::size_t c = 0; c < getNumChannels(); ++c)
            if (numSamples > 0)
                std::memset (channels[c] + sampleOffset, 0, numSamples * sizeof (float));
    }

protected:
    ChannelPointers channels;
    std::size_t numSamples = 0;
    std::size_t sampleOffset = 0;
};

/** An AudioBlockView that owns one contiguous storage of channels x samples. */
template <typename T>
class AudioBlock;

template <>
class AudioBlock<float> : public AudioBlockView<float>
{
public:
    AudioBlock() noexcept = default;
    AudioBlock (std::size_t numChannelsToUse, std::size_t numSamplesToUse) { resize (numChannelsToUse, numSamplesToUse); }

    AudioBlock (const AudioBlock&) = delete;
    AudioBlock& operator= (const AudioBlock&) = delete;

    /** Resizes storage and channel pointers; samples are not cleared (they stay when the storage
        keeps its size). Returns the channel-pointer array. */
    float* const* resize (std::size_t numChannelsToUse, std::size_t numSamplesToUse)
    {
        if (numSamplesToUse != 0 && numChannelsToUse > std::numeric_limits<std::size_t>::max() / numSamplesToUse)
            throw std::bad_alloc();

        storage.resize (numChannelsToUse * numSamplesToUse);
        channelPointers.resize (numChannelsToUse);

        for (std::size_t c = 0; c < numChannelsToUse; ++c)
            channelPointers[c] = numSamplesToUse == 0 ? nullptr : storage.getData() + c * numSamplesToUse;

        channels = ChannelPointers (channelPointers.getData(), numChannelsToUse);
        numSamples = numSamplesToUse;
        sampleOffset = 0;
        return channelPointers.getData();
    }

    AudioBlockView<float> getView() const noexcept { return *this; }

private:
    Vector<float> storage;
    Vector<float*> channelPointers;
};
} // namespace brelix
