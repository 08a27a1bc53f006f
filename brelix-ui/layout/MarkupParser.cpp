/*
 * Turns markup text into tokens in two passes: tokenize() cuts it into words and punctuation, each
 * tagged with its line, and parseTokens() walks them with a state machine that retypes the words.
 * parseTokens() keeps two stacks. One holds open brackets, braces and angles for matching, and the
 * other holds scope levels that track whether a level already has a section. Problems never stop
 * the walk: each is reported through reportMarkupProblem(). That function sends the text through
 * toJuceString(), so bytes from the markup cannot reach juce::String unchecked.
 */
#include "brelix-ui/layout/MarkupParser.h"

#include "brelix-ui/core/Utf8.h"
#include "brelix-ui/layout/DebugOutput.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>

namespace brelix::Layout
{
namespace
{
bool isWhitespace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns 0 for anything else; every Token type is a nonzero bit value, so 0 means not
// punctuation.
int punctuationType (char c) noexcept
{
    switch (c)
    {
        case ',':
            return Token::comma;
        case '=':
            return Token::equals;
        case '[':
            return Token::openBracket;
        case ']':
            return Token::closeBracket;
        case '{':
            return Token::openBrace;
        case '}':
            return Token::closeBrace;
        case '<':
            return Token::openAngle;
        case '>':
            return Token::closeAngle;
        default:
            return 0;
    }
}

// Inside angle brackets the buffer can hold whitespace alone, which must not become a word.
bool holdsWord (const std::string& buffer) noexcept
{
    for (const auto c : buffer)
        if (! isWhitespace (c))
            return true;
    return false;
}

/** A stack whose empty state is harmless: popping pops nothing and the top reads 0. */
class SafeStack
{
public:
    bool isEmpty() const noexcept { return entries.empty(); }
    // On an empty stack the top reads 0, which equals scopeEmpty and matches no Token opener, so a
    // missing opener is reported rather than read out of range.
    int top() const noexcept { return entries.empty() ? 0 : entries.back(); }
    void push (int value) { entries.push_back (value); }
    void pop() noexcept
    {
        if (! entries.empty())
            entries.pop_back();
    }
    void setTop (int value) noexcept
    {
        if (! entries.empty())
            entries.back() = value;
    }

private:
    std::vector<int> entries;
};

// Parser states.
enum State
{
    // The order matters: the '}' case accepts any state up to afterNameOrValue, which means
    // expectSectionName or afterNameOrValue.
    expectSectionName = 0,
    afterNameOrValue = 1,
    afterAttributeName = 2,
    afterEquals = 3,
    insideAngle = 4,
    insideBracket = 5,
    insideAngleInBracket = 6,
    afterCloseBrace = 7
};

// Scope stack entries: a level with no section yet, inside a "{", after a section name.
constexpr int scopeEmpty = 0;
constexpr int scopeBrace = 1;
constexpr int scopeSection = 2;

std::string closerFor (int opener)
{
    switch (opener)
    {
        case Token::openBrace:
            return "}";
        case Token::openBracket:
            return "]";
        default:
            // Covers openAngle, the only other opener pushed on the bracket stack.
            return ">";
    }
}

/** The length of the well-formed UTF-8 sequence at position i, or 0 (wellFormedUtf8Length). */
size_t wellFormedLength (const std::string& text, size_t i) noexcept
{
    // NUL ends juce::String's text early: it is no more welcome here than a stray byte.
    if (text[i] == '\0')
        return 0;

    return wellFormedUtf8Length (reinterpret_cast<const unsigned char*> (text.data()) + i, text.size() - i);
}
} // namespace

std::vector<Token> tokenize (const std::string& markup)
{
    std::vector<Token> tokens;
    std::string buffer;
    // True while the buffer holds a run of whitespace rather than a word.
    bool bufferIsWhitespace = false;
    bool insideAngles = false;
    int line = 1;

    const auto emitWord = [&]
    {
        if (holdsWord (buffer))
            tokens.push_back ({ Token::word, buffer, line, {} });
    };

    for (const auto c : markup)
    {
        if (isWhitespace (c))
        {
            // Inside angles whitespace is appended to the word, so "<a + b>" gives the single word
            // "a + b".
            if (! insideAngles)
            {
                if (! bufferIsWhitespace)
                {
                    emitWord();
                    buffer.clear();
                }
                bufferIsWhitespace = true;
            }

            buffer += c;
            // The line is counted after the word before the newline was emitted. A word spanning
            // lines inside angles is emitted at '>' and carries that later line.
            if (c == '\n')
                ++line;
        }
        else if (const auto type = punctuationType (c); type != 0)
        {
            emitWord();
            buffer.clear();
            tokens.push_back ({ type, std::string (1, c), line, {} });

            if (type == Token::openAngle)
                insideAngles = true;
            else if (type == Token::closeAngle)
                insideAngles = false;
        }
        else
        {
            if (bufferIsWhitespace)
                buffer.clear();
            buffer += c;
            bufferIsWhitespace = false;
        }
    }

    // Emits the last word, which no whitespace or punctuation followed.
    emitWord();
    return tokens;
}

std::vector<Token> parseTokens (const std::vector<Token>& tokens, bool valueMode)
{
    std::vector<Token> output;
    output.reserve (tokens.size());

    SafeStack brackets;
    SafeStack scopes;
    // The top level starts as a level with no section yet.
    scopes.push (scopeEmpty);
    // In value mode the first word is a value, not a section name.
    int state = valueMode ? afterEquals : expectSectionName;

    for (const auto& token : tokens)
    {
        // Each problem is reported with the token's line and parsing goes on, so one pass reports
        // every problem.
        const auto error = [&token] (const std::string& message)
        { reportMarkupProblem (message, token.line, true); };
        const auto unexpectedUnless = [&] (bool allowed)
        {
            if (! allowed)
                error ("unexpected '" + token.text + "'");
        };

        // The copy is what gets retyped and output; the input tokens stay unchanged.
        auto copy = token;
        bool keep = true;

        switch (token.type)
        {
            case Token::word:
                if (state == expectSectionName)
                {
                    copy.type = Token::sectionName;
                    // Marks the current level as holding a section and opens an empty level for a
                    // brace that may follow.
                    scopes.setTop (scopeSection);
                    scopes.push (scopeEmpty);
                    state = afterNameOrValue;
                }
                else if (state == afterNameOrValue || state == afterAttributeName)
                {
                    copy.type = Token::attributeName;
                    state = afterAttributeName;
                }
                else if (state == afterEquals)
                {
                    // A value word keeps the type word.
                    state = afterNameOrValue;
                }
                else if (state == insideAngle || state == insideAngleInBracket)
                {
                    copy.type = Token::expression;
                }
                else if (state == afterCloseBrace)
                {
                    // The word is still kept and the state stays afterCloseBrace.
                    error ("unexpected word '" + token.text + "' after '}'");
                }
                break;

            case Token::equals:
                unexpectedUnless (state == afterAttributeName);
                state = afterEquals;
                break;

            case Token::openBracket:
                unexpectedUnless (state == afterEquals);
                state = insideBracket;
                brackets.push (Token::openBracket);
                break;

            case Token::closeBracket:
                unexpectedUnless (state == insideBracket);
                if (brackets.top() != Token::openBracket)
                    error ("no opening '[' for ']'");
                brackets.pop();
                state = afterNameOrValue;
                break;

            case Token::openBrace:
                unexpectedUnless (state == afterNameOrValue);
                brackets.push (Token::openBrace);
                scopes.setTop (scopeBrace);
                state = expectSectionName;
                break;

            case Token::closeBrace:
                // Trace of "a { b }": the scope stack is [E], then [S,E] after a, [S,B] after '{',
                // [S,S,E] after b. Then '}' pops the empty level and its own level, leaving [S].
                if (! scopes.isEmpty() && scopes.top() == scopeEmpty)
                    scopes.pop();
                // After a '}', another '}' is accepted only when the level below holds a section,
                // as in "a { b { c } }".
                unexpectedUnless (state <= afterNameOrValue ||
                                  (state == afterCloseBrace && scopes.top() == scopeSection));
                if (brackets.top() != Token::openBrace)
                    error ("no opening '{' for '}'");
                brackets.pop();
                scopes.pop();
                state = afterCloseBrace;
                break;

            case Token::comma:
                unexpectedUnless (state == afterNameOrValue || state == afterCloseBrace);
                // Drops the empty level opened by the previous section name, so the next name
                // lands on the same level.
                if (! scopes.isEmpty() && scopes.top() == scopeEmpty)
                    scopes.pop();
                state = expectSectionName;
                break;

            case Token::openAngle:
                unexpectedUnless (state == afterEquals || state == insideBracket);
                state = state == afterEquals ? insideAngle : insideAngleInBracket;
                brackets.push (Token::openAngle);
                // Angle brackets never reach the output; the expression word between them carries
                // the content.
                keep = false;
                break;

            case Token::closeAngle:
                unexpectedUnless (state == insideAngle || state == insideAngleInBracket);
                state = state == insideAngle ? afterNameOrValue : insideBracket;
                brackets.pop();
                keep = false;
                break;

            // Any other type, such as a token already retyped, is dropped.
            default:
                keep = false;
                break;
        }

        if (keep)
            output.push_back (std::move (copy));
    }

    // Brackets still open means tokens is not empty, so tokens.back() exists.
    if (! brackets.isEmpty())
    {
        const auto lastLine = tokens.back().line;
        while (! brackets.isEmpty())
        {
            // Openers are reported innermost first: "x = [ <y" warns about '>', then ']', and then
            // one error follows.
            reportMarkupProblem ("missing closing '" + closerFor (brackets.top()) + "'", lastLine, false);
            brackets.pop();
        }
        reportMarkupProblem ("one or more closing parentheses were missing", lastLine, true);
    }

    return output;
}

juce::String toJuceString (const std::string& utf8)
{
    std::string clean;
    clean.reserve (utf8.size());

    for (size_t i = 0; i < utf8.size();)
    {
        // Invalid bytes are replaced one at a time, so "a", 0xFF, "b" becomes "a?b".
        if (const auto length = wellFormedLength (utf8, i); length != 0)
        {
            clean.append (utf8, i, length);
            i += length;
        }
        else
        {
            clean += '?';
            ++i;
        }
    }

    return juce::String::fromUTF8 (clean.data(), (int)clean.size());
}

void reportMarkupProblem (const std::string& message, int line, bool isError)
{
    // The message can hold markup text from a token, so it goes through toJuceString() too.
    DebugOutput::write ("Section markup (" + juce::String (line) + "): " + (isError ? "error" : "warning") +
                        ": " + toJuceString (message));
}
} // namespace brelix::Layout
