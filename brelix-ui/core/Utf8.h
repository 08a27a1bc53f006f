#pragma once

#include <cstddef>
#include <cstdint>

/** Length in bytes of the well-formed UTF-8 sequence that starts at text (at most numBytes long),
    or 0 when none does: only shortest forms, no surrogates, nothing above U+10FFFF. juce::String
    takes more than this, but sizes such text by its decoded characters and copies its raw bytes, so
    any text from outside goes through this check first. */
inline std::size_t wellFormedUtf8Length (const unsigned char* text, std::size_t numBytes) noexcept
{
    if (numBytes == 0)
        return 0;

    const std::uint32_t lead = text[0];

    if (lead < 0x80)
        return 1;

    // Per multi-byte form: its lead bytes, their payload bits and the smallest code point it may carry.
    struct Form
    {
        std::uint32_t firstLead, lastLead, payloadMask;
        std::size_t length;
        std::uint32_t smallest;
    };
    static constexpr Form forms[] { { 0xc2, 0xdf, 0x1f, 2, 0x80 },
                                    { 0xe0, 0xef, 0x0f, 3, 0x800 },
                                    { 0xf0, 0xf4, 0x07, 4, 0x10000 } };

    for (const auto& form : forms)
    {
        if (lead < form.firstLead || lead > form.lastLead)
            continue;

        if (numBytes < form.length)
            return 0;

        auto codePoint = lead & form.payloadMask;

        for (std::size_t k = 1; k < form.length; ++k)
        {
            const std::uint32_t next = text[k];

            if ((next & 0xc0) != 0x80)
                return 0;

            codePoint = (codePoint << 6) | (next & 0x3f);
        }

        const auto isSurrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
        return codePoint >= form.smallest && codePoint <= 0x10ffff && ! isSurrogate ? form.length : 0;
    }

    return 0; // a continuation byte, C0, C1 or a lead byte beyond F4
}
