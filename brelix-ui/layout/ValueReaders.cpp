/*
 * Turns markup value tokens into numbers. parseNumber reads one token through a string stream and
 * warns when writing the number back gives other text. parseVector accepts a single word or a
 * bracketed list and reads each inner token. toPair and toSingle then shape that vector, reporting
 * a wrong count through reportElementCount while still returning a default the caller can use.
 */
#include "brelix-ui/layout/ValueReaders.h"

#include "brelix-ui/layout/MarkupParser.h"

#include <sstream>

namespace brelix::Layout
{
namespace
{
template <typename Number>
Number parseNumber (const Token& value, const char* typeName)
{
    // When the token came through a constant, its trail is named in every report so the problem
    // can be traced to it.
    const auto constantPart =
        value.constantTrail.empty() ? std::string() : " (constant '" + value.constantTrail + "')";
    const auto described = "value '" + value.text + "'" + constantPart;

    std::istringstream input (value.text);
    Number number {};
    if (! (input >> number))
    {
        // Text the stream cannot read at all, such as "abc", is reported with the last argument
        // true, unlike the round-trip warning below, and yields 0.
        reportMarkupProblem (described + " could not be parsed as " + typeName, value.line, true);
        return 0;
    }

    // The round trip catches partial or reformatted reads: "12px" as int reads 12 and writes "12",
    // and "1.50" as float reads 1.5 and writes "1.5". Both warn, but the number read is still
    // returned.
    std::ostringstream written;
    written << number;
    if (written.str() != value.text)
        reportMarkupProblem (described + " may be parsed incorrectly to (" + typeName + ")" + written.str(),
                             value.line, false);
    return number;
}

template <typename Number>
std::vector<Number> parseVector (const std::vector<Token>& values, int line, Number (*read) (const Token&))
{
    if (values.empty())
    {
        reportMarkupProblem ("no value tokens for vector", line, true);
        return {};
    }

    if (values.size() == 1)
    {
        // A lone token that is not a word is reported, yet it is still passed to read(), so the
        // caller gets one number either way.
        if (values.front().type != Token::word)
            reportMarkupProblem ("expected scalar", line, true);
        return { read (values.front()) };
    }

    if (values.front().type != Token::openBracket || values.back().type != Token::closeBracket)
    {
        reportMarkupProblem ("expected square brackets", line, true);
        return {};
    }

    std::vector<Number> numbers;
    // Skips the bracket tokens at both ends: "[ 1 2 3 ]" gives 1, 2, 3, and "[ ]" gives an empty
    // vector without a report here.
    for (auto it = values.begin() + 1; it != values.end() - 1; ++it)
        numbers.push_back (read (*it));
    return numbers;
}

template <typename Number>
std::pair<Number, Number> toPair (const std::vector<Number>& numbers, int line, const std::string& name)
{
    if (numbers.size() == 1)
        return { numbers[0], numbers[0] };
    if (numbers.size() == 2)
        return { numbers[0], numbers[1] };

    // Zero or three or more numbers report the count, including the empty vector left by a bracket
    // error, and give (0, 0).
    reportElementCount (name, line);
    return { 0, 0 };
}

template <typename Number>
std::optional<Number> toSingle (const std::vector<Number>& numbers, int line, const std::string& name)
{
    // Two or more numbers are reported but the first is still returned; none are reported and give
    // nullopt.
    if (numbers.size() != 1)
        reportElementCount (name, line);
    if (numbers.empty())
        return std::nullopt;
    return numbers[0];
}
} // namespace

void reportElementCount (const std::string& name, int line)
{
    reportMarkupProblem ("invalid element count for '" + name + "'", line, true);
}

int parseInt (const Token& value)
{
    return parseNumber<int> (value, "int");
}

float parseFloat (const Token& value)
{
    return parseNumber<float> (value, "float");
}

std::vector<int> parseIntVector (const std::vector<Token>& values, int line)
{
    return parseVector<int> (values, line, parseInt);
}

std::vector<float> parseFloatVector (const std::vector<Token>& values, int line)
{
    return parseVector<float> (values, line, parseFloat);
}

std::pair<int, int> parseIntPair (const std::vector<Token>& values, int line, const std::string& name)
{
    return toPair (parseIntVector (values, line), line, name);
}

std::pair<float, float> parseFloatPair (const std::vector<Token>& values, int line, const std::string& name)
{
    return toPair (parseFloatVector (values, line), line, name);
}

std::optional<int> parseSingleInt (const std::vector<Token>& values, int line, const std::string& name)
{
    return toSingle (parseIntVector (values, line), line, name);
}

std::optional<float> parseSingleFloat (const std::vector<Token>& values, int line, const std::string& name)
{
    return toSingle (parseFloatVector (values, line), line, name);
}

std::pair<int, int> parseIntRange (const std::vector<Token>& values, int line, const std::string& name)
{
    const auto numbers = parseIntVector (values, line);
    // The second number is raised to the first so the range never runs backwards: [5 3] gives (5,
    // 5), [3 5] gives (3, 5).
    if (numbers.size() == 2)
        return { numbers[0], std::max (numbers[0], numbers[1]) };
    return toPair (numbers, line, name);
}

juce::BorderSize<int> parseBorderSize (const std::vector<Token>& values, int line, const std::string& name)
{
    const auto numbers = parseIntVector (values, line);
    switch (numbers.size())
    {
        case 1:
            return juce::BorderSize<int> (numbers[0]);
        case 2:
            // juce::BorderSize takes top, left, bottom, right, so [4 8] gives top 8, left 4,
            // bottom 8, right 4. Three values, like none, fall to the default.
            return { numbers[1], numbers[0], numbers[1], numbers[0] };
        case 4:
            return { numbers[0], numbers[1], numbers[2], numbers[3] };
        default:
            reportElementCount (name, line);
            return {};
    }
}
} // namespace brelix::Layout
