#pragma once

#include <Algorithms/AudioBlock.h>

#include <cstddef>

/** A multichannel float FIFO of fixed capacity. One slot of the storage always stays free, so
    equal read and write positions mean "empty". Write and read throw std::runtime_error when a
    block does not fit; they never allocate. */
class RingBuffer
{
public:
    /** Sizes the storage for capacity samples per channel and starts with initialLatency samples of
        silence waiting to be read. */
    void initialize (std::size_t capacity, std::size_t numChannels, std::size_t initialLatency);

    void write (brelix::AudioBlockView<const float> block);
    void read (brelix::AudioBlockView<float> block);

    /** Empties the ring to length 0 and silences the storage, which stays allocated; only a new
        initialize makes the ring usable again. */
    void reset() noexcept;

    std::size_t getNumChannels() const noexcept { return storage.getNumChannels(); }
    std::size_t getBufferLength() const noexcept { return bufferLength; }
    std::size_t getNumSamplesAvailable() const noexcept;
    std::size_t getFreeRoom() const noexcept;

private:
    std::size_t bufferLength = 0;
    std::size_t readPosition = 0;
    std::size_t writePosition = 0;
    brelix::AudioBlock<float> storage;
};
