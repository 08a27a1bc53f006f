#include "brelix-ui/layout/MarkupParser.h"

#include "LayoutDebugCapture.h"
#include "TokenPrinters.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::Token;
using Tokens = std::vector<Token>;

Token word (const std::string& text, int line = 1)
{
    return { Token::word, text, line, {} };
}

Token punctuation (char c, int line = 1)
{
    const std::string all = ",=[]{}<>";
    const int types[] = { Token::comma,     Token::equals,     Token::openBracket, Token::closeBracket,
                          Token::openBrace, Token::closeBrace, Token::openAngle,   Token::closeAngle };
    return { types[all.find (c)], std::string (1, c), line, {} };
}

TEST (MarkupParser, TokenizesWordsPunctuationAndLines)
{
    const std::vector<std::pair<std::string, Tokens>> cases {
        { "", {} },
        { " \t\r\n ", {} },
        { "A x=<a + b>",
          { word ("A"), word ("x"), punctuation ('='), punctuation ('<'), word ("a + b"),
            punctuation ('>') } },
        // Whitespace right after "<" stays only when none came before it.
        { "x=< a>", { word ("x"), punctuation ('='), punctuation ('<'), word (" a"), punctuation ('>') } },
        { "x= < a>", { word ("x"), punctuation ('='), punctuation ('<'), word ("a"), punctuation ('>') } },
        { "x=<max(a, b)>",
          { word ("x"), punctuation ('='), punctuation ('<'), word ("max(a"), punctuation (','), word (" b)"),
            punctuation ('>') } },
        // A word ended by a line feed keeps its line; an expression counts the line feeds inside it.
        { "A\nB\r\n\n  C", { word ("A"), word ("B", 2), word ("C", 4) } },
        { "w=12\n", { word ("w"), punctuation ('='), word ("12") } },
        { "w=<1\n+2>",
          { word ("w"), punctuation ('='), punctuation ('<'), word ("1\n+2", 2), punctuation ('>', 2) } },
        { "A,B{C}[\t]",
          { word ("A"), punctuation (','), word ("B"), punctuation ('{'), word ("C"), punctuation ('}'),
            punctuation ('['), punctuation (']') } },
        { "\xc3\xa9t\xc3\xa9 b", { word ("\xc3\xa9t\xc3\xa9"), word ("b") } },
    };

    for (const auto& [markup, expected] : cases)
    {
        SCOPED_TRACE ("markup: " + markup);
        EXPECT_EQ (brelix::Layout::tokenize (markup), expected);
    }
}

TEST (MarkupParser, RetypesWordsAndDropsAngleBrackets)
{
    const std::vector<std::tuple<std::string, bool, std::vector<int>>> cases {
        { "A x=<a + b>",
          false,
          { Token::sectionName, Token::attributeName, Token::equals, Token::expression } },
        { "A x=[1 <2>], B { C }",
          false,
          { Token::sectionName, Token::attributeName, Token::equals, Token::openBracket, Token::word,
            Token::expression, Token::closeBracket, Token::comma, Token::sectionName, Token::openBrace,
            Token::sectionName, Token::closeBrace } },
        { "A x y=1",
          false,
          { Token::sectionName, Token::attributeName, Token::attributeName, Token::equals, Token::word } },
        { "[4 2]", true, { Token::openBracket, Token::word, Token::word, Token::closeBracket } },
        { "<b * 2>", true, { Token::expression } },
        { "21", true, { Token::word } },
    };

    for (const auto& [markup, valueMode, expectedTypes] : cases)
    {
        SCOPED_TRACE ("markup: " + markup);
        test_support::LayoutDebugCapture capture;
        std::vector<int> types;
        for (const auto& token : brelix::Layout::parseTokens (brelix::Layout::tokenize (markup), valueMode))
            types.push_back (token.type);
        EXPECT_EQ (types, expectedTypes);
        EXPECT_TRUE (capture.lines.isEmpty()) << capture.lines.joinIntoString ("\n");
    }
}
TEST (MarkupParser, TurnsBytesThatAreNotUtf8IntoQuestionMarks)
{
    const std::vector<std::pair<std::string, juce::String>> cases {
        { "ok \xc3\xa9", juce::String::fromUTF8 ("ok \xc3\xa9") },
        { "\xf0\xf2 x", "?? x" },             // lead bytes without their continuation
        { "a\xc3", "a?" },                    // cut short at the end
        { std::string ("n\0ul", 4), "n?ul" }, // a NUL would end the text early
        { "\x80\xff", "??" },
    };

    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ (brelix::Layout::toJuceString (bytes), expected);
}
} // namespace
