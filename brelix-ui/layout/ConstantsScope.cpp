/*
 * Replaces constant names in a token list with the tokens of their definitions, and expression
 * tokens with the numbers they evaluate to. Expansion walks the tokens recursively, keeping a
 * stack of the constants being expanded to catch recursion and a running total of expanded tokens
 * to stop runaway growth. Expressions are evaluated by juce::Expression with a ConstantsScope. Its
 * getSymbolValue parses a constant's text as a further expression and throws std::invalid_argument
 * for any name it cannot supply, which evaluate turns into a report.
 */
#include "brelix-ui/layout/ConstantsScope.h"

#include "brelix-ui/layout/MarkupParser.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace brelix::Layout
{
namespace
{
/** Tokens one value may expand to, nested constants included: a constant naming another twice,
    which names a third twice and so on, grows exponentially. */
constexpr size_t maxExpandedTokens = 10000;

/** Whether a number in the text has an exponent of more than nine significant digits, which
    juce::Expression's number reader accumulates in an int that overflows. */
bool hasOverlongExponent (const std::string& text)
{
    const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };

    for (size_t i = 1; i < text.size(); ++i)
    {
        // Only an e or E right after a digit or a point counts as an exponent. Example:
        // '1e0000000012' skips the leading zeros and leaves two digits, while '2e1234567890' has
        // ten and is refused.
        if ((text[i] != 'e' && text[i] != 'E') || ! (isDigit (text[i - 1]) || text[i - 1] == '.'))
            continue;

        auto j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        while (j < text.size() && text[j] == '0')
            ++j;

        const auto start = j;
        while (j < text.size() && isDigit (text[j]))
            ++j;
        if (j - start > 9)
            return true;
    }
    return false;
}

/** The parsed expression, or nothing when the text is too long, has a number juce::Expression
    cannot read safely, or does not parse. */
std::optional<juce::Expression> parseExpression (const std::string& text)
{
    if (text.size() > ConstantsScope::maxExpressionLength || hasOverlongExponent (text))
        return std::nullopt;

    juce::String parseError;
    juce::Expression parsed (toJuceString (text), parseError);
    if (parseError.isNotEmpty())
        return std::nullopt;
    return parsed;
}

void reportUnknownSymbol (const std::string& symbol, const Token& expression)
{
    reportMarkupProblem ("unknown symbol '" + symbol + "' in expression <" + expression.text + ">!",
                         expression.line, true);
}

class Expansion
{
public:
    explicit Expansion (const MarkupConstants& constantsToUse) : constants (constantsToUse) {}

    std::vector<Token> run (const std::vector<Token>& tokens)
    {
        auto result = expand (tokens);
        // Once the limit is hit, the whole result is dropped and a single report is made at the
        // line where the outermost constant was used.
        if (! exceeded)
            return result;

        reportMarkupProblem ("constant expansion exceeds " + std::to_string (maxExpandedTokens) + " tokens",
                             outermostLine, true);
        return {};
    }

private:
    std::vector<Token> expand (const std::vector<Token>& tokens)
    {
        std::vector<Token> output;

        for (const auto& token : tokens)
        {
            if (exceeded)
                break;

            if (token.type == Token::expression)
            {
                // A failed evaluation drops the token; the failure has already been reported.
                if (auto value = evaluate (token))
                    output.push_back ({ Token::word, *value, token.line, {} });
                continue;
            }

            const auto constant = token.type == Token::word ? constants.find (token.text) : constants.end();
            if (constant == constants.end())
            {
                output.push_back (token);
                continue;
            }

            // A constant already on the stack would expand forever, so it is reported and dropped.
            if (std::find (active.begin(), active.end(), constant->first) != active.end())
            {
                reportMarkupProblem ("recursive constant '" + constant->first + "'", token.line, true);
                continue;
            }

            for (auto& expanded : expandConstant (*constant, token.line))
            {
                // Expanded tokens carry the line of the use, and the trail lists constants
                // outermost first, e.g. 'a > b' when a names b.
                expanded.line = token.line;
                expanded.constantTrail = expanded.constantTrail.empty()
                                             ? constant->first
                                             : constant->first + " > " + expanded.constantTrail;
                output.push_back (std::move (expanded));
            }
        }

        return output;
    }

    std::vector<Token> expandConstant (const MarkupConstants::value_type& constant, int line)
    {
        if (active.empty())
            outermostLine = line;

        auto tokens = tokenize (constant.second);
        // Counted before recursing and never reduced, so the total covers every nested expansion
        // in this one run.
        expandedTokens += tokens.size();
        if (expandedTokens > maxExpandedTokens)
        {
            exceeded = true;
            return {};
        }

        active.push_back (constant.first);
        auto result = expand (parseTokens (tokens, true));
        active.pop_back();
        return result;
    }

    std::optional<std::string> evaluate (const Token& expression) const
    {
        const auto parsed = parseExpression (expression.text);
        if (! parsed)
        {
            reportUnknownSymbol (expression.text, expression);
            return std::nullopt;
        }

        try
        {
            // A failure inside juce::Expression (an unknown function, say) yields 0 and is not reported.
            juce::String evaluationError;
            std::ostringstream written;
            // The double is written with the stream's default six significant digits, so 1/3
            // becomes '0.333333'. Each expression gets a fresh ConstantsScope with its own
            // reference count.
            written << parsed->evaluate (ConstantsScope (constants), evaluationError);
            return written.str();
        }
        catch (const std::invalid_argument& missing)
        {
            reportUnknownSymbol (missing.what(), expression);
            return std::nullopt;
        }
    }

    const MarkupConstants& constants;
    std::vector<std::string> active;
    size_t expandedTokens = 0;
    bool exceeded = false;
    int outermostLine = 1;
};
} // namespace

juce::Expression ConstantsScope::getSymbolValue (const juce::String& symbol) const
{
    const auto name = symbol.toStdString();

    // Each lookup counts against the limit. juce::Expression resolves the returned expression's
    // own symbols through this scope again, so cycles and deep nesting stop at maxReferences and
    // surface as unknown symbols.
    if (++references <= maxReferences)
        if (const auto constant = constants->find (name); constant != constants->end())
            if (auto parsed = parseExpression (constant->second))
                return *parsed;

    // Missing, overused and unparsable constants all throw the same way, and Expansion::evaluate
    // catches them.
    throw std::invalid_argument (name);
}

std::vector<Token> expandConstants (const std::vector<Token>& tokens, const MarkupConstants& constants)
{
    return Expansion (constants).run (tokens);
}
} // namespace brelix::Layout
