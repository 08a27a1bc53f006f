/*
 * Keeps a per-channel circular buffer of capacity + 1 samples with read and write positions shared
 * by all channels. write copies each channel in at writePosition, read copies out from
 * readPosition, and each call advances its position modulo bufferLength. One slot stays unused, so
 * equal positions mean empty, never full. initialize must run before write or read, and reset
 * returns the buffer to its empty, zero-length state.
 */
#include <Algorithms/RingBuffer.h>
#include <Algorithms/VectorOps.h>

#include <algorithm>
#include <stdexcept>

namespace
{
// Copies up to the ring's end, then wraps the rest to index 0: ring 8, position 6 and source 5 put
// 2 samples at 6..7 and 3 at 0..2. write limits the source to the free room, so the wrapped part
// stops before readPosition.
void copyIntoRing (brelix::VectorView<float> ring, std::size_t position,
                   brelix::VectorView<const float> source)
{
    const auto untilEnd = std::min (source.getSize(), ring.getSize() - position);
    brelix::copy (ring.getSubView (position, untilEnd), source.getSubView (0, untilEnd));
    brelix::copy (ring, source.getSubView (untilEnd, source.getSize() - untilEnd));
}

// Mirrors copyIntoRing; when nothing wraps, the second copy moves 0 samples.
void copyFromRing (brelix::VectorView<float> destination, brelix::VectorView<const float> ring,
                   std::size_t position)
{
    const auto n = destination.getSize();
    const auto untilEnd = std::min (n, ring.getSize() - position);
    brelix::copy (destination, ring.getSubView (position, untilEnd));
    brelix::copy (destination.getSubView (untilEnd, n - untilEnd), ring.getSubView (0, n - untilEnd));
}
} // namespace

void RingBuffer::initialize (std::size_t capacity, std::size_t numChannels, std::size_t initialLatency)
{
    // Positions and length go to 0 first, so a throwing check (or a failed allocation) never
    // leaves positions that point past the new storage.
    bufferLength = 0;
    readPosition = 0;
    writePosition = 0;

    const auto newLength = capacity + 1; // wraps to 0 for the largest capacity, which the check reports
    storage.resize (numChannels, newLength);
    bufferLength = newLength;

    if (bufferLength == 0)
        throw std::runtime_error ("instance is not initialized");

    if (initialLatency >= bufferLength)
        throw std::runtime_error ("initialLatency must be less than bufferLength");

    // The first initialLatency samples are zeroed and counted as already written, so reads lag
    // writes by that many samples.
    writePosition = initialLatency;
    storage.getSubBlock (0, initialLatency).clear();
}

void RingBuffer::write (brelix::AudioBlockView<const float> block)
{
    if (block.getNumChannels() != storage.getNumChannels())
        throw std::runtime_error ("Block has incorrect number of channels.");

    const auto n = block.getNumSamples();

    if (n > getFreeRoom())
        throw std::runtime_error ("Block is too big to copy it to the buffer.");

    // Also keeps a ring of length 0 (after reset) from taking a modulo by 0.
    if (n == 0)
        return;

    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
        copyIntoRing (storage.getChannel (c), writePosition, block.getChannel (c));

    writePosition = (writePosition + n) % bufferLength;
}

void RingBuffer::read (brelix::AudioBlockView<float> block)
{
    if (block.getNumChannels() != storage.getNumChannels())
        throw std::runtime_error ("Block has incorrect number of channels.");

    const auto n = block.getNumSamples();

    if (n > getNumSamplesAvailable())
        throw std::runtime_error ("Not enough samples to fill the block.");

    if (n == 0)
        return;

    for (std::size_t c = 0; c < block.getNumChannels(); ++c)
        copyFromRing (block.getChannel (c), storage.getChannel (c), readPosition);

    readPosition = (readPosition + n) % bufferLength;
}

void RingBuffer::reset() noexcept
{
    bufferLength = 0;
    readPosition = 0;
    writePosition = 0;
    storage.clear();
}

std::size_t RingBuffer::getNumSamplesAvailable() const noexcept
{
    if (bufferLength == 0)
        return 0;

    // Adding bufferLength before subtracting keeps the unsigned result from wrapping: length 8,
    // write 2, read 6 gives (2 + 8 - 6) % 8 = 4.
    return (writePosition + bufferLength - readPosition) % bufferLength;
}

std::size_t RingBuffer::getFreeRoom() const noexcept
{
    if (bufferLength == 0)
        return 0;

    // Minus one for the slot that stays empty: with length 8 and 4 samples available, 3 more fit.
    return bufferLength - 1 - getNumSamplesAvailable();
}
