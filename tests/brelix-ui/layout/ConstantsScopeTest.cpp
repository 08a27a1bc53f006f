/*
 * Exercises expandConstants, which replaces constant names among a markup value's tokens with
 * their expansion and evaluates <...> expressions through ConstantsScope. It also covers the caps
 * that ConstantsScope puts on references and expression length. Each case tokenizes a value as the
 * parser would, expands it against a fixed table, and compares both the tokens and the debug lines
 * collected by LayoutDebugCapture. Expected tokens carry as their trail the chain of constant
 * names that was followed.
 */
#include "brelix-ui/layout/ConstantsScope.h"

#include "brelix-ui/layout/MarkupParser.h"

#include "brelix-ui/layout/LayoutDebugCapture.h"
#include "brelix-ui/layout/TokenPrinters.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::Token;
using Tokens = std::vector<Token>;

// "outer" resolves through "inner" and "buttonHeight" to 21, "pair" expands to several tokens, "e"
// holds an expression, and "c" refers to itself so that it runs into the reference cap.
const brelix::Layout::MarkupConstants constants {
    { "buttonHeight", "21" }, { "outer", "inner" },        { "inner", "buttonHeight" },
    { "pair", "[4 2]" },      { "e", "<buttonHeight*2>" }, { "c", "c+1" },
};

/** The value tokens of "x=<value>" as the parser hands them on, at line 3. */
Tokens valueTokens (const std::string& value)
{
    auto tokens = brelix::Layout::parseTokens (brelix::Layout::tokenize (value), true);
    for (auto& token : tokens)
        token.line = 3;
    return tokens;
}

struct ExpansionCase
{
    std::string value;
    Tokens expected;
    std::vector<std::string> lines;
};

TEST (ConstantsScope, ExpandsConstantsAndEvaluatesExpressions)
{
    const auto at3 = [] (int type, const std::string& text, const std::string& trail = {}) {
        return Token { type, text, 3, trail };
    };

    // Worked example: "<outer / 7>" looks up 21 and gives 3. Results print with six significant
    // digits, so 1000000 becomes "1e+06" and 1/3 becomes "0.333333". Syntax errors, unknown names
    // and cap hits are all reported as an unknown symbol and yield no tokens.
    const std::vector<ExpansionCase> cases {
        { "12", { at3 (Token::word, "12") }, {} },
        { "buttonHeight", { at3 (Token::word, "21", "buttonHeight") }, {} },
        { "outer", { at3 (Token::word, "21", "outer > inner > buttonHeight") }, {} },
        { "pair",
          { at3 (Token::openBracket, "[", "pair"), at3 (Token::word, "4", "pair"),
            at3 (Token::word, "2", "pair"), at3 (Token::closeBracket, "]", "pair") },
          {} },
        { "[pair 1]",
          { at3 (Token::openBracket, "["), at3 (Token::openBracket, "[", "pair"),
            at3 (Token::word, "4", "pair"), at3 (Token::word, "2", "pair"),
            at3 (Token::closeBracket, "]", "pair"), at3 (Token::word, "1"), at3 (Token::closeBracket, "]") },
          {} },
        { "<buttonHeight * 2>", { at3 (Token::word, "42") }, {} },
        { "e", { at3 (Token::word, "42", "e") }, {} },
        { "<outer / 7>", { at3 (Token::word, "3") }, {} },
        { "<1000000>", { at3 (Token::word, "1e+06") }, {} },
        { "<1 / 3>", { at3 (Token::word, "0.333333") }, {} },
        // juce::Expression's own failures give 0 silently.
        { "<unknownFunction (2)>", { at3 (Token::word, "0") }, {} },
        { "<nothing + 1>",
          {},
          { "Section markup (3): error: unknown symbol 'nothing' in expression <nothing + 1>!" } },
        { "<pair>", {}, { "Section markup (3): error: unknown symbol 'pair' in expression <pair>!" } },
        { "<2 +>", {}, { "Section markup (3): error: unknown symbol '2 +' in expression <2 +>!" } },
        { "<1e-00000300>", { at3 (Token::word, "1e-300") }, {} },
        // An exponent juce::Expression would read past the range of an int counts as unparsable.
        { "<1e1234567890>",
          {},
          { "Section markup (3): error: unknown symbol '1e1234567890' in expression <1e1234567890>!" } },
        // A self-referencing expression is cut short by the reference cap.
        { "<c>", {}, { "Section markup (3): error: unknown symbol 'c' in expression <c>!" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value: " + c.value);
        test_support::LayoutDebugCapture capture;
        // A failed expansion yields an empty token list, so the logged line is the only trace of
        // the error.
        EXPECT_EQ (brelix::Layout::expandConstants (valueTokens (c.value), constants), c.expected);

        std::vector<std::string> lines;
        for (const auto& line : capture.lines)
            lines.push_back (line.toStdString());
        EXPECT_EQ (lines, c.lines);
    }
}

TEST (ConstantsScope, CapsReferencesAndTextLength)
{
    // A chain c0 -> c1 -> ... of the given number of references, ending in 1.
    const auto chain = [] (int references)
    {
        brelix::Layout::MarkupConstants chained;
        // For references = 3 this builds c0 = c1, c1 = c2 and c2 = 1, so resolving c0 takes three
        // lookups.
        for (int i = 0; i + 1 < references; ++i)
            chained["c" + std::to_string (i)] = "c" + std::to_string (i + 1);
        chained["c" + std::to_string (references - 1)] = "1";
        return chained;
    };

    const auto evaluate =
        [] (const std::string& expression, const brelix::Layout::MarkupConstants& scopeConstants)
    {
        juce::String error;
        // Evaluates through ConstantsScope directly, so the cap's exception reaches the test
        // instead of being turned into a debug line.
        return juce::Expression (juce::String (expression), error)
            .evaluate (brelix::Layout::ConstantsScope (scopeConstants), error);
    };

    // A chain of exactly maxReferences still resolves: it ends in 1, so c0 + 1 gives 2.
    EXPECT_EQ (evaluate ("c0 + 1", chain (brelix::Layout::ConstantsScope::maxReferences)), 2.0);
    try
    {
        evaluate ("c0", chain (brelix::Layout::ConstantsScope::maxReferences + 1));
        ADD_FAILURE() << "a reference past the cap resolved";
    }
    catch (const std::invalid_argument& refused)
    {
        // The exception text names the constant whose lookup went past the cap.
        EXPECT_STREQ (refused.what(), "c32");
    }

    // A long self-referencing sum would exhaust the stack within juce::Expression's own limit.
    std::string sum = "s";
    // sum becomes "s+s+...+s" of at most maxExpressionLength characters, each s pointing back at
    // the whole sum.
    while (sum.size() + 2 <= brelix::Layout::ConstantsScope::maxExpressionLength)
        sum += "+s";
    std::string longer = "1";
    // longer ends just past the length cap. Its first 255 characters hold 128 ones and evaluate to
    // 128, so the cap is at least 255.
    while (longer.size() <= brelix::Layout::ConstantsScope::maxExpressionLength)
        longer += "+1";

    test_support::LayoutDebugCapture capture;
    // The self-referencing sum is cut off and reported as an unknown 's', rather than recursing
    // without end.
    EXPECT_TRUE (brelix::Layout::expandConstants (valueTokens ("<s>"), { { "s", sum } }).empty());
    EXPECT_EQ (brelix::Layout::expandConstants (valueTokens ("<n>"), { { "n", longer.substr (0, 255) } }),
               (Tokens { { Token::word, "128", 3, {} } }));
    EXPECT_TRUE (brelix::Layout::expandConstants (valueTokens ("<n>"), { { "n", longer } }).empty());
    // Only two lines are logged, because the 255-character expression succeeds.
    EXPECT_EQ (capture.lines,
               (juce::StringArray { "Section markup (3): error: unknown symbol 's' in expression <s>!",
                                    "Section markup (3): error: unknown symbol 'n' in expression <n>!" }));
}
} // namespace
