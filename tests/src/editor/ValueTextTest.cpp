/*
 * Tables of text and suffix pairs for ValueText::read: the first lists inputs that parse, with the
 * value each should give, and the second lists inputs that must yield no value. Readable text is a
 * plain decimal with an optional ASCII or U+2212 sign and exponent, an optional k where the suffix
 * allows it, and the unit in any case with optional spaces. Hex, NaN, infinity words, commas,
 * repeats, other units and non-ASCII digits are refused.
 */
#include "editor/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The true flag makes frequency the one suffix here that takes a k multiplier; "2k" with semitones
// is refused.
const ValueText::Suffix frequency { "Hz", true };
const ValueText::Suffix semitones { "st" };
const ValueText::Suffix percent { "%" };

struct Case
{
    const char* text;
    ValueText::Suffix suffix;
    std::optional<double> expected;
};

// Overflowing exponents read as a signed infinity instead of failing, while the word inf is
// refused.
constexpr auto infinity = std::numeric_limits<double>::infinity();

TEST (ValueTextTest, ReadsDecimalNumbersWithTheirSuffix)
{
    // Worked cases: "1e+2k" is 1e2 times 1000 = 1e5. The long exponent with leading zeros still
    // reads as 2, giving 100. "-0.0e99999" is 0, since zero times any power stays zero.
    const Case cases[] = {
        { "640", frequency, 640.0 },
        { "640 Hz", frequency, 640.0 },
        { "640Hz", frequency, 640.0 },
        { "2k", frequency, 2000.0 },
        { "1.5k", frequency, 1500.0 },
        { "2 kHz", frequency, 2000.0 },
        { "1.2kHz", frequency, 1200.0 },
        { "2 K hz", frequency, 2000.0 },
        { "  12.5  ", semitones, 12.5 },
        { "+0.0", semitones, 0.0 },
        { "-12.5 st", semitones, -12.5 },
        { "-12.5ST", semitones, -12.5 },
        { "50%", percent, 50.0 },
        { ".5", percent, 0.5 },
        { "5.", percent, 5.0 },
        { "1e9", frequency, 1.0e9 },
        { "2.5E-1", percent, 0.25 },
        { "1e+2k", frequency, 1.0e5 },
        { "1e999", percent, infinity },
        { "-1e999", percent, -infinity },
        { "1e-999", percent, 0.0 },
        { "1e0000000000000000000000000000000002", percent, 100.0 },
        { "1e99999999999999999999", percent, infinity },
        { "-0.0e99999", percent, 0.0 },
        { "\u221212.5 st", semitones, -12.5 }, // "\u2212": the minus sign U+2212
        { "2.5E\u22121", percent, 0.25 },
    };

    for (const auto& c : cases)
    {
        // fromUTF8 turns the multi-byte sequences in the literals into single characters.
        const auto value = ValueText::read (juce::String::fromUTF8 (c.text), c.suffix);
        ASSERT_TRUE (value.has_value()) << c.text;
        // EXPECT_DOUBLE_EQ counts equal infinities as equal, so the overflow cases compare by
        // value.
        EXPECT_DOUBLE_EQ (*value, *c.expected) << c.text;
    }
}

TEST (ValueTextTest, TextThatIsNoPlainDecimalNumberIsUnreadable)
{
    const std::pair<const char*, ValueText::Suffix> cases[] = {
        { "", frequency },         { "   ", frequency },       { "abc", frequency },
        { "nan", frequency },      { "NaN", percent },         { "inf", frequency },
        { "-inf", semitones },     { "infinity", percent },    { "0x1F4", frequency },
        { "12abc", semitones },    { "1.2.3", percent },       { "1,5", percent },
        { ".", percent },          { "+", semitones },         { "--1", semitones },
        { "+ 1", semitones },      { "\u2212", semitones },    { "\u2212\u22121", semitones },
        { "+\u22121", semitones }, { "1e", percent },          { "1e+", percent },
        { "2kk", frequency },      { "2 k k", frequency },     { "k", frequency },
        { "Hz", frequency },       { "640 Hz Hz", frequency }, { "2k", semitones },
        { "5 s", semitones },      { "5 Hz", percent },        { "5 %", semitones },
        { "\xd9\xa3", percent }, // an Arabic-Indic three
    };

    for (const auto& [text, suffix] : cases)
        EXPECT_FALSE (ValueText::read (juce::String::fromUTF8 (text), suffix).has_value()) << text;
}
} // namespace
