/*
 * Tests StringListConverter, which converts between an index and an entry of its string list. It
 * returns false and leaves the output untouched when the index is out of range or no entry matches
 * the text exactly.
 */
#include "brelix-ui/parameters/StringListConverter.h"

#include <gtest/gtest.h>

namespace
{
TEST (StringListConverter, ConvertsBetweenPositionAndText)
{
    const brelix::StringListConverter converter ({ "Noise", "Sidechain", "Noise" });

    struct IndexCase
    {
        int index;
        bool converts;
        std::string text;
    };

    // Index 3 equals the list size, so it and -1 both fall outside the list.
    for (const auto& c : { IndexCase { 0, true, "Noise" }, IndexCase { 1, true, "Sidechain" },
                           IndexCase { 3, false, "untouched" }, IndexCase { -1, false, "untouched" } })
    {
        // Seeded so the test can see that a failed conversion leaves the output alone.
        std::string text = "untouched";
        EXPECT_EQ (converter.convert (c.index, text), c.converts) << c.index;
        EXPECT_EQ (text, c.text) << c.index;
    }

    struct TextCase
    {
        std::string text;
        bool converts;
        int index;
    };

    // The first of equal texts wins; a prefix or another case is a different text.
    for (const auto& c : { TextCase { "Noise", true, 0 }, TextCase { "Sidechain", true, 1 },
                           TextCase { "Side", false, 7 }, TextCase { "noise", false, 7 } })
    {
        // Seeded with 7, which no entry has, for the same reason.
        int index = 7;
        EXPECT_EQ (converter.convertBack (c.text, index), c.converts) << c.text;
        EXPECT_EQ (index, c.index) << c.text;
    }
}
} // namespace
