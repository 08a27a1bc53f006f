/*
 * Checks the default text builder for combo box text. An item is light grey and the placeholder
 * dark grey, and each is brightened by 0.4 under the mouse. The text is right-aligned and carries
 * a single attribute in text style 5.
 */
#include "editor/Atoms/ComboBoxDefaults.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "support/EditorLookAndFeelFixture.h"

#include <gtest/gtest.h>

#include <vector>

using ComboBoxDefaultsTest = test_support::EditorLookAndFeelFixture;

TEST_F (ComboBoxDefaultsTest, ItemTextIsLightPlaceholderDarkBothBrighterUnderTheMouseAndRightAligned)
{
    struct Case
    {
        bool isItem;
        bool isMouseOver;
        juce::Colour expected;
    };

    const std::vector<Case> cases {
        { true, false, Palette::textGrey },
        { true, true, Palette::textGrey.brighter (0.4f) },
        { false, false, Palette::darkGrey },
        { false, true, Palette::darkGrey.brighter (0.4f) },
    };

    for (const auto& c : cases)
    {
        const auto text = Atoms::ComboBoxDefaults::buildText ("Preset", c.isItem, c.isMouseOver);

        EXPECT_EQ (text.getText(), "Preset");
        EXPECT_EQ (text.getJustification(), juce::Justification::centredRight);
        ASSERT_EQ (text.getNumAttributes(), 1);
        // The streamed flags name the failing case, since the loop has no scoped trace.
        EXPECT_EQ (text.getAttribute (0).colour, c.expected) << c.isItem << c.isMouseOver;
        EXPECT_EQ (text.getAttribute (0).font, TextStyles::get()[5]);
    }
}
