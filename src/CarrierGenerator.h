#pragma once

#include <Algorithms/AudioBlock.h>

#include <optional>

/** Fills the engine's carrier channels on the audio thread: white noise, or a copy of the sidechain.

    Keeps nothing from block to block and allocates nothing.
*/
class CarrierGenerator
{
public:
    /** The source indices of a carrier request. */
    enum Source
    {
        noise = 0,
        sidechain = 1
    };

    /** carrierSource is empty when the carrier is off; the carrier channels are then left as they are.
        Otherwise it holds the source index (any index but sidechain means noise). */
    void render (std::optional<int> carrierSource, brelix::AudioBlockView<const float> sidechainInput,
                 brelix::AudioBlockView<float> carrier) const noexcept;

    /** Fills channel 0 with white noise in [-0.5, 0.5), freshly seeded on every call, and copies it into
        every other channel. */
    static void fillWhiteNoise (brelix::AudioBlockView<float> block) noexcept;

    /** Copies source channel 0 to destination channel 0 and, when the destination has a second channel,
        source channel 1 to it (source channel 0 when the source is mono). A source without channels
        clears the destination. Further channels on either side are ignored. */
    static void copyChannels (brelix::AudioBlockView<float> destination,
                              brelix::AudioBlockView<const float> source) noexcept;
};
