#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads what a user types into a value box. */
namespace ValueText
{
/** What may follow the number. */
struct Suffix
{
    /** The parameter's unit, e.g. "Hz"; none when empty. */
    juce::String unit;
    /** Whether a "k" before the unit (or alone) multiplies by 1000, as in "1.5k" or "2 kHz". */
    bool kilo = false;
};

/** The number the text gives, or nothing when the text does not read as one.

    A number is written in decimal: an optional sign (the minus sign U+2212 reads as "-"), digits with
    at most one point, and an optional exponent ("1e9"). The suffix may follow it, with or without
    spaces and in any case; spaces may also surround the whole. Everything else is unreadable, the
    forms JUCE's own reading accepts among them ("nan", "inf", "0x1F4", "12abc"), and so is the empty
    text. A number beyond the range of double gives an infinity or zero of its sign, so that clamping
    still works on it.
*/
std::optional<double> read (const juce::String& text, const Suffix& suffix);
} // namespace ValueText
