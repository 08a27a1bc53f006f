#pragma once

#include <map>
#include <string>

namespace brelix::Layout
{
/** Named texts that layout markup may refer to: a value word that is a name here stands for the
    tokens of its text, and an expression in angle brackets may use the names as symbols. */
using MarkupConstants = std::map<std::string, std::string>;

/** A word or punctuation mark read from layout markup, with the line it stands on. */
struct Token
{
    /** Bit values of the type: the tokenizer makes words and punctuation, the parser turns words
        into section names, attribute names and expressions. */
    enum Type
    {
        word = 1,
        sectionName = 2,
        comma = 4,
        attributeName = 8,
        equals = 16,
        openBracket = 32,
        closeBracket = 64,
        openBrace = 128,
        closeBrace = 256,
        openAngle = 512,
        closeAngle = 1024,
        expression = 2048
    };

    int type = word;

    /** The word, the punctuation character, or the text between angle brackets (UTF-8). */
    std::string text;

    /** The markup line from 1; tokens that come from a constant carry the line of the value that
        named it. */
    int line = 1;

    /** Empty, or the constants the token came through, outermost first, joined by " > ". */
    std::string constantTrail;
};
} // namespace brelix::Layout
