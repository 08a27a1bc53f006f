/*
 * Tests the markup front end in three stages. tokenize splits text into words and punctuation
 * tokens with line numbers. parseTokens retypes those words as section names, attribute names or
 * expressions and drops the angle brackets. toJuceString turns raw bytes into a juce::String and
 * replaces bytes that are not well formed UTF-8. The helpers word and punctuation build the
 * expected tokens, each with an empty last field, and every case runs under SCOPED_TRACE so that a
 * failure names its markup.
 */
#include "brelix-ui/layout/MarkupParser.h"

#include "brelix-ui/layout/LayoutDebugCapture.h"
#include "brelix-ui/layout/TokenPrinters.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::Token;
using Tokens = std::vector<Token>;

Token word (const std::string& text, int line = 1)
{
    return { Token::word, text, line, {} };
}

// Picks the type by position: the character's index in all selects the type at the same index, so
// '<' at index 6 gives openAngle and '>' at index 7 gives closeAngle.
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
        // Whole vectors are compared, so type, text, line and the last field of every token must
        // all match.
        EXPECT_EQ (brelix::Layout::tokenize (markup), expected);
    }
}

TEST (MarkupParser, RetypesWordsAndDropsAngleBrackets)
{
    // Each case holds markup, the value-mode flag and the expected types. Outside value mode, the
    // first word becomes a section name and the words after it attribute names until a comma or
    // brace, while a word after '=' stays a word. Inside a bracketed value, a word stays a word
    // and "<2>" becomes one expression. In value mode nothing is named: "[4 2]" keeps its two
    // words and "21" stays a word. In both modes the angle brackets are dropped and only the
    // expression token remains.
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
        // The capture collects any problem lines written while parsing. Every case here is well
        // formed, so the capture must stay empty.
        test_support::LayoutDebugCapture capture;
        std::vector<int> types;
        for (const auto& token : brelix::Layout::parseTokens (brelix::Layout::tokenize (markup), valueMode))
            types.push_back (token.type);
        EXPECT_EQ (types, expectedTypes);
        EXPECT_TRUE (capture.lines.isEmpty()) << capture.lines.joinIntoString ("\n");
    }
}
TEST (MarkupParser, TurnsBytesThatAreNotWellFormedUtf8IntoQuestionMarks)
{
    // Bytes in, the UTF-8 of the resulting juce::String out.
    const std::vector<std::pair<std::string, std::string>> cases {
        // Well formed, kept: 2, 3 and 4 bytes, each at the edges of its range and beside the surrogates.
        { "ok \xc3\xa9", "ok \xc3\xa9" },
        { "\xc2\x80 \xdf\xbf", "\xc2\x80 \xdf\xbf" },                                 // U+0080, U+07FF
        { "\xe0\xa0\x80 \xe2\x82\xac", "\xe0\xa0\x80 \xe2\x82\xac" },                 // U+0800, the euro sign
        { "\xed\x9f\xbf\xee\x80\x80", "\xed\x9f\xbf\xee\x80\x80" },                   // U+D7FF, U+E000
        { "\xef\xbf\xbf", "\xef\xbf\xbf" },                                           // U+FFFF
        { "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf" }, // U+10000, U+10FFFF
        // Overlong: every byte becomes '?'.
        { "\xc0\x8d\xc0\x80_aa", "????_aa" }, // the fuzzer's input: overlong CR and NUL
        { "\xc1\xbf", "??" },
        { "\xe0\x80\xaf \xe0\x9f\xbf", "??? ???" },
        { "\xf0\x8f\xbf\xbf", "????" },
        // Surrogates, and code points beyond U+10FFFF.
        { "\xed\xa0\x80\xed\xbf\xbf", "??????" },
        { "\xf4\x90\x80\x80 \xf7\xbf\xbf\xbf", "???? ????" },
        { "\xf8\x88\x80\x80\x80", "?????" },
        // Truncated sequences, stray continuation bytes, a NUL.
        { "\xf0\xf2 x", "?? x" },
        { "a\xc3", "a?" },
        { "\xe2\x82x", "??x" },
        { "\xf0\x9f\x8e", "???" },
        { "\x80\xff a\xbf.", "?? a?." },
        { std::string ("n\0ul", 4), "n?ul" },
    };

    // The output goes back through toStdString, so kept sequences must come back byte for byte. In
    // every rejected case each offending byte becomes its own '?', so a four-byte sequence gives
    // four of them, while a plain byte after a truncated sequence is kept. The NUL case builds its
    // string with an explicit length of 4, because a literal would end at the NUL. Failures print
    // the input in hex, since the bytes may not be printable.
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ (brelix::Layout::toJuceString (bytes).toStdString(), expected)
            << juce::String::toHexString (bytes.data(), (int)bytes.size());
}
} // namespace
