#pragma once

#include <array>
#include <cstdint>

namespace aax
{
/** A channel format of an audio stream: the format's index times 65536 plus its channel count. */
using StemFormat = int32_t;

constexpr StemFormat makeStemFormat (int index, int numChannels) noexcept
{
    return StemFormat (index * 65536 + numChannels);
}

constexpr int getStemFormatIndex (StemFormat format) noexcept
{
    return int (format >> 16);
}

constexpr int getStemFormatChannelCount (StemFormat format) noexcept
{
    return int (format & 0xffff);
}

/** No audio stream: an index outside the table, no channels. */
inline constexpr StemFormat stemFormatNone = makeStemFormat (-1, 0);

/** The formats an effect is described for, in the order they are offered; the first two are mono and
    stereo. */
inline constexpr std::array<StemFormat, 34> stemFormats {
    makeStemFormat (0, 1),   makeStemFormat (1, 2),   makeStemFormat (2, 3),   makeStemFormat (3, 4),
    makeStemFormat (4, 4),   makeStemFormat (5, 5),   makeStemFormat (6, 6),   makeStemFormat (7, 6),
    makeStemFormat (8, 7),   makeStemFormat (9, 7),   makeStemFormat (10, 8),  makeStemFormat (11, 7),
    makeStemFormat (12, 8),  makeStemFormat (20, 9),  makeStemFormat (13, 10), makeStemFormat (14, 4),
    makeStemFormat (18, 9),  makeStemFormat (19, 16), makeStemFormat (21, 7),  makeStemFormat (22, 8),
    makeStemFormat (23, 9),  makeStemFormat (24, 10), makeStemFormat (25, 11), makeStemFormat (26, 12),
    makeStemFormat (35, 13), makeStemFormat (36, 14), makeStemFormat (27, 13), makeStemFormat (28, 14),
    makeStemFormat (29, 15), makeStemFormat (30, 16), makeStemFormat (31, 25), makeStemFormat (32, 36),
    makeStemFormat (33, 49), makeStemFormat (34, 64)
};
} // namespace aax
