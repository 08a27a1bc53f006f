#pragma once

#include "brelix-ui/layout/MarkupToken.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <utility>
#include <vector>

namespace brelix::Layout
{
// Readers of markup attribute values. Each reports what it finds wrong (at the value's line for a
// number, at the attribute's line otherwise) and still returns a usable result.

/** The number at the start of the token's text, 0 when there is none; a warning when the text is
    not exactly how the number would be written. */
int parseInt (const Token& value);
float parseFloat (const Token& value);

/** One value, or any number of values between "[" and "]". */
std::vector<int> parseIntVector (const std::vector<Token>& values, int line);
std::vector<float> parseFloatVector (const std::vector<Token>& values, int line);

/** One value v gives (v, v), two values give themselves; otherwise (0, 0). */
std::pair<int, int> parseIntPair (const std::vector<Token>& values, int line, const std::string& name);
std::pair<float, float> parseFloatPair (const std::vector<Token>& values, int line, const std::string& name);

/** Exactly one value is expected; of more the first is used, of none there is nothing to use. */
std::optional<int> parseSingleInt (const std::vector<Token>& values, int line, const std::string& name);
std::optional<float> parseSingleFloat (const std::vector<Token>& values, int line, const std::string& name);

/** One value v gives (v, v), two values a, b give (a, the larger of a and b); otherwise (0, 0). */
std::pair<int, int> parseIntRange (const std::vector<Token>& values, int line, const std::string& name);

/** One value for all sides; two for left and right, then top and bottom; four for top, left, bottom
    and right. Otherwise a zero border. */
juce::BorderSize<int> parseBorderSize (const std::vector<Token>& values, int line, const std::string& name);

/** Reports "invalid element count for '<name>'" at the line. */
void reportElementCount (const std::string& name, int line);
} // namespace brelix::Layout
