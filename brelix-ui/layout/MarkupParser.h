#pragma once

#include "brelix-ui/layout/MarkupToken.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace brelix::Layout
{
/** Splits markup into words and the punctuation , = [ ] { } < >. Whitespace separates words outside
    angle brackets and stays inside them; punctuation always ends a word. */
std::vector<Token> tokenize (const std::string& markup);

/** Checks tokens against the markup grammar, reporting every problem, and retypes the words as
    section names, attribute names or expressions; angle brackets are dropped. In value mode the
    tokens are read as one attribute value (the text of a constant). */
std::vector<Token> parseTokens (const std::vector<Token>& tokens, bool valueMode);

/** Markup text as a juce::String, with every byte that is not part of well-formed UTF-8 (and every
    NUL) turned into '?': juce::String assumes well-formed UTF-8 and reads or writes past its buffers
    on anything else, overlong forms, surrogates and code points above U+10FFFF included. */
juce::String toJuceString (const std::string& utf8);

/** Writes "Section markup (<line>): error|warning: <message>" to the layout debug output. */
void reportMarkupProblem (const std::string& message, int line, bool isError);
} // namespace brelix::Layout
