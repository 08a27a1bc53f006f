#include "editor/ValueText.h"

namespace ValueText
{
namespace
{
using CharPointer = juce::String::CharPointerType;

// Beyond this, any exponent a typed number can carry gives infinity or zero; JUCE's reader would
// overflow its integer on a longer one.
constexpr int longestExponent = 5;

bool isDecimalDigit (juce::juce_wchar c) noexcept
{
    return c >= '0' && c <= '9';
}

/** The hyphen-minus, or the minus sign (U+2212) that documents and some keyboards give instead. */
bool isMinus (juce::juce_wchar c) noexcept
{
    return c == '-' || c == 0x2212;
}

/** Moves past the decimal digits at p and returns them. */
juce::String takeDigits (CharPointer& p)
{
    const auto start = p;

    while (isDecimalDigit (*p))
        ++p;

    return { start, p };
}

/** Moves past the number at p and returns it in the plain form JUCE's reader takes, or nothing. */
std::optional<juce::String> takeNumber (CharPointer& p)
{
    juce::String number;

    if (isMinus (*p))
        number << "-";

    if (*p == '+' || isMinus (*p))
        ++p;

    const auto whole = takeDigits (p);
    number << whole;

    if (*p == '.')
    {
        ++p;
        const auto fraction = takeDigits (p);

        if (whole.isEmpty() && fraction.isEmpty())
            return {};

        number << "." << fraction;
    }
    else if (whole.isEmpty())
    {
        return {};
    }

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        const auto negative = isMinus (*p);

        if (*p == '+' || negative)
            ++p;

        const auto digits = takeDigits (p);

        if (digits.isEmpty())
            return {};

        auto exponent = digits.trimCharactersAtStart ("0");

        if (exponent.length() > longestExponent)
            exponent = juce::String::repeatedString ("9", longestExponent);

        // JUCE's reader turns zero with a large exponent into infinity; zero stays zero without it.
        if (number.containsAnyOf ("123456789"))
            number << "e" << (negative ? "-" : "") << (exponent.isEmpty() ? "0" : exponent);
    }

    return number;
}
} // namespace

std::optional<double> read (const juce::String& text, const Suffix& suffix)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto number = takeNumber (p);

    if (! number)
        return {};

    auto value = number->getDoubleValue();
    p = p.findEndOfWhitespace();

    if (suffix.kilo && (*p == 'k' || *p == 'K'))
    {
        ++p;
        value *= 1000.0;
        p = p.findEndOfWhitespace();
    }

    if (suffix.unit.isNotEmpty() && juce::String (p).startsWithIgnoreCase (suffix.unit))
        p += suffix.unit.length();

    if (! p.findEndOfWhitespace().isEmpty())
        return {};

    return value;
}
} // namespace ValueText
