/*
 * Maps an index to the text at that position in a linked list and back by linear search, so both
 * directions take longer as the list grows.
 */
#include "brelix-ui/parameters/StringListConverter.h"

#include <algorithm>
#include <iterator>

namespace brelix
{
StringListConverter::StringListConverter (std::list<std::string> textsInOrder)
    : texts (std::move (textsInOrder))
{
}

bool StringListConverter::convert (const int& index, std::string& text) const
{
    if (index < 0 || static_cast<size_t> (index) >= texts.size())
        return false;

    // The index was range-checked above, so advancing never passes the end.
    text = *std::next (texts.begin(), index);
    return true;
}

bool StringListConverter::convertBack (const std::string& text, int& index) const
{
    // With duplicate texts the first one wins, so a later duplicate never converts back to its own
    // index.
    const auto found = std::find (texts.begin(), texts.end(), text);

    if (found == texts.end())
        return false;

    index = static_cast<int> (std::distance (texts.begin(), found));
    return true;
}
} // namespace brelix
