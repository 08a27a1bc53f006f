/*
 * Tests a popup menu row button drawn by the editor look and feel. The text is dark grey, or the
 * ticked on-colour, and brightens under the mouse over a dark hover fill. The fill rounds only the
 * corners that are the menu's outer corners, chosen by the isFirst and isLast flags. Each case
 * builds a fresh 200 x 25 row labelled "Sidechain" and paints it to an image.
 */
#include "editor/Atoms/PopupMenuButton.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "src/editor/Atoms/AtomsTesting.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class PopupMenuButtonTest : public test_support::EditorLookAndFeelFixture
{
protected:
    static std::unique_ptr<Atoms::PopupMenuButton> makeRow (bool isFirst, bool isLast)
    {
        auto row = std::make_unique<Atoms::PopupMenuButton> ("Sidechain", TextStyles::get()[0],
                                                             juce::Justification::centred, isFirst, isLast);
        row->setSize (200, 25);
        return row;
    }
};
} // namespace

TEST_F (PopupMenuButtonTest, TextIsGreyOrTheTickedColourAndBrightensUnderTheMouse)
{
    const auto onColour = lookAndFeel().findColour (juce::TextButton::textColourOnId);
    // If the on-colour were dark grey, ticked and unticked cases would pass alike.
    ASSERT_NE (onColour, Palette::darkGrey) << "the cases must tell the two apart";

    struct Case
    {
        bool ticked;
        bool hovered;
        juce::Colour expected;
    };

    const std::vector<Case> cases {
        { false, false, Palette::darkGrey },
        { false, true, Palette::darkGrey.brighter (0.4f) },
        { true, false, onColour },
        { true, true, onColour.brighter (0.4f) },
    };

    test_support::ScopedMouseOver mouse;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("ticked ") + (c.ticked ? "yes" : "no") + ", hovered " +
                      (c.hovered ? "yes" : "no"));
        auto row = makeRow (true, true);
        row->setToggleState (c.ticked, juce::dontSendNotification);
        mouse.moveTo (c.hovered ? row.get() : nullptr);

        const auto image = test_support::paintToImage (*row);
        // Trimming 40 pixels from each side keeps the check on the centred text and away from the
        // row's edges.
        const auto textArea = row->getLocalBounds().reduced (40, 0);
        EXPECT_TRUE (atoms_testing::anyPixelNear (image, textArea, c.expected));
        if (! c.hovered) // the hover fill itself is dark grey
        {
            EXPECT_FALSE (
                atoms_testing::anyPixelNear (image, textArea, c.ticked ? Palette::darkGrey : onColour));
        }
        // The pixel at (5, 12) lies at the left edge at mid-height, clear of the text, so it shows
        // only the hover fill or nothing.
        EXPECT_TRUE (test_support::pixelNear (
            image, 5, 12, c.hovered ? Palette::darkGrey : juce::Colours::transparentBlack))
            << "the hover fill";
    }
}

TEST_F (PopupMenuButtonTest, ATickedRowPrefersItsOwnOnColour)
{
    auto row = makeRow (true, true);
    row->setToggleState (true, juce::dontSendNotification);
    // A colour set on the row itself must win over the look and feel's on-colour.
    row->setColour (juce::TextButton::textColourOnId, Palette::orange);

    EXPECT_TRUE (atoms_testing::anyPixelNear (test_support::paintToImage (*row), row->getLocalBounds(),
                                              Palette::orange));
}

TEST_F (PopupMenuButtonTest, HoverFillRoundsOnlyTheMenusOuterCorners)
{
    test_support::ScopedMouseOver mouse;

    for (const auto isFirst : { false, true })
        for (const auto isLast : { false, true })
        {
            SCOPED_TRACE (juce::String ("first ") + (isFirst ? "yes" : "no") + ", last " +
                          (isLast ? "yes" : "no"));
            auto row = makeRow (isFirst, isLast);
            mouse.moveTo (row.get());
            // At scale 2 the 200 x 25 row paints into 400 x 50 pixels, so right is 399 and bottom
            // is 49.
            const auto image = test_support::paintToImage (*row, 2.0f);
            const auto right = image.getWidth() - 1, bottom = image.getHeight() - 1;

            // A corner of radius 2 leaves the outermost pixel nearly empty; a square one fills it (the
            // right edge only to 0xfd, as JUCE rasterises it).
            const auto cornerIsSquare = [&] (int x, int y)
            { return image.getPixelAt (x, y).getAlpha() > 0xc0; };
            // A first row rounds its top corners and a last row its bottom ones; a single row,
            // both first and last, rounds all four.
            EXPECT_EQ (cornerIsSquare (0, 0), ! isFirst);
            EXPECT_EQ (cornerIsSquare (right, 0), ! isFirst);
            EXPECT_EQ (cornerIsSquare (0, bottom), ! isLast);
            EXPECT_EQ (cornerIsSquare (right, bottom), ! isLast);
        }
}
