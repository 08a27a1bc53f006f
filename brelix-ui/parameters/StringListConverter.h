#pragma once

#include "brelix-ui/parameters/ValueConverter.h"

#include <list>
#include <string>

namespace brelix
{
/** Converts between a position in a list of texts (0 = first) and the text there, for choice-like
    values shown as text. */
class StringListConverter : public ValueConverter<int, std::string>
{
public:
    explicit StringListConverter (std::list<std::string> textsInOrder);

    /** False for a negative index or one past the last text. */
    bool convert (const int& index, std::string& text) const override;

    /** The position of the first text equal to the given one; false when there is none. */
    bool convertBack (const std::string& text, int& index) const override;

private:
    std::list<std::string> texts;
};
} // namespace brelix
