/*
 * Tests the Atoms combo box that holds its choice in a juce::Value named selection. It covers how
 * that value maps to an item index, how the ideal width comes from the built text plus the arrow,
 * and how a click opens a popup menu of the items whose choice writes the selection and calls
 * onChange. It also checks how placeholder, item and hover states paint, and that a referred Value
 * drives the box. The fixture puts a 200 x 30 box at (300, 20) in a host that can show popup
 * menus.
 */
#include "editor/Atoms/ComboBox.h"

#include "editor/EditorIdentifiers.h"
#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "src/editor/Atoms/AtomsTesting.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using atoms_testing::findMenu;

namespace
{
// The box is assumed to keep 20 pixels at its right for the arrow: the ideal width adds it, and
// textArea and arrowArea split the box there.
constexpr int arrowWidth = 20;

// Rounds up the float width in text style 5, the same measure the ideal width expectations use.
int textWidth (const juce::String& text)
{
    return (int)std::ceil (TextStyles::get()[5].getStringWidthFloat (text));
}

class ComboBoxTest : public test_support::EditorLookAndFeelFixture
{
protected:
    void SetUp() override
    {
        host.setSize (600, 400);
        host.addAndMakeVisible (box);
        box.setBounds (300, 20, 200, 30);
        box.setPlaceholderText ("Choose a preset");

        // Four items give valid indices 0 to 3, so 4 is the first index past the end.
        for (const auto* name : { "Default", "Robot", "Whisper", "Giant" })
            box.addItem (name);
    }

    void TearDown() override
    {
        // Escape closes any menu a test left open, and dispatching runs the menu's deletion, which
        // waits for the message loop.
        while (auto* menu = findMenu (host))
            menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

        test_support::dispatchPendingMessages();
    }

    juce::Image paintBox (float scale = 1.0f) { return test_support::paintToImage (box, scale); }

    juce::Rectangle<int> textArea() const { return box.getLocalBounds().withTrimmedRight (arrowWidth); }
    juce::Rectangle<int> arrowArea() const { return box.getLocalBounds().removeFromRight (arrowWidth); }

    atoms_testing::Host host;
    Atoms::ComboBox box;
};
} // namespace

TEST_F (ComboBoxTest, SelectedIndexIsAnIntegerSelectionNamingAnItem)
{
    struct Case
    {
        const char* name;
        juce::var value;
        std::optional<size_t> expected;
    };

    // Only an int or int64 var between 0 and 3 names an item. Strings, doubles and bools do not,
    // even when they hold an in-range number. For example, 1 << 33 is 8589934592, which is beyond
    // int, so it gives nullopt.
    const std::vector<Case> cases {
        { "int", 2, 2 },
        { "first", 0, 0 },
        { "int64", (juce::int64)3, 3 },
        { "void", juce::var(), std::nullopt },
        { "negative", -1, std::nullopt },
        { "one past the end", 4, std::nullopt },
        { "int64 beyond int", (juce::int64)1 << 33, std::nullopt },
        { "string", "1", std::nullopt },
        { "double", 1.0, std::nullopt },
        { "bool", true, std::nullopt },
    };

    for (const auto& c : cases)
    {
        box.selection = c.value;
        EXPECT_EQ (box.getSelectedIndex(), c.expected) << c.name;
    }
}

TEST_F (ComboBoxTest, SetSelectedIndexWritesAnIntOrVoid)
{
    box.setSelectedIndex (1);
    EXPECT_TRUE (box.selection.getValue().isInt());
    EXPECT_EQ ((int)box.selection.getValue(), 1);

    // Four items make 4 out of range, so this clears the selection to void rather than storing 4.
    box.setSelectedIndex (4);
    EXPECT_TRUE (box.selection.getValue().isVoid()) << "out of range";

    box.setSelectedIndex (2);
    box.setSelectedIndex (std::nullopt);
    EXPECT_TRUE (box.selection.getValue().isVoid());
}

TEST_F (ComboBoxTest, IdealWidthFitsTheWidestBuiltTextPlusTheArrow)
{
    Atoms::ComboBox empty;
    // With no items and no placeholder only the arrow counts, giving 20.
    EXPECT_EQ (empty.getIdealWidth(), arrowWidth);

    empty.setPlaceholderText ("Placeholder");
    EXPECT_EQ (empty.getIdealWidth(), textWidth ("Placeholder") + arrowWidth);

    int widest = textWidth ("Choose a preset");
    for (const auto* name : { "Default", "Robot", "Whisper", "Giant" })
        widest = std::max (widest, textWidth (name));
    EXPECT_EQ (box.getIdealWidth(), widest + arrowWidth);

    box.addItem ("A much longer preset name than the placeholder");
    EXPECT_EQ (box.getIdealWidth(),
               textWidth ("A much longer preset name than the placeholder") + arrowWidth);

    // The builder wraps each text, so the measure must follow what it returns rather than the raw
    // item text.
    box.setTextBuilder ([] (const juce::String& text, bool, bool)
                        { return juce::AttributedString ("Preset: " + text + " (factory)"); });
    EXPECT_EQ (box.getIdealWidth(),
               textWidth ("Preset: A much longer preset name than the placeholder (factory)") + arrowWidth)
        << "measures what the builder makes";

    // An empty builder falls back to the default, and the width returns to the longest item plus
    // the arrow.
    box.setTextBuilder ({});
    EXPECT_EQ (box.getIdealWidth(),
               textWidth ("A much longer preset name than the placeholder") + arrowWidth);
}

TEST_F (ComboBoxTest, AClickOpensTheItemsUnderTheBoxAndChoosingOneSelectsItAndTellsTheOwner)
{
    int changes = 0;
    // The check inside onChange proves the selection is written before the owner is told.
    box.onChange = [&]
    {
        ++changes;
        EXPECT_EQ (box.getSelectedIndex(), std::optional<size_t> (2))
            << "selected before the owner hears of it";
    };
    box.setSelectedIndex (1);

    box.mouseUp (test_support::mouseEventOn (box, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
    auto* menu = findMenu (host);
    ASSERT_NE (menu, nullptr);
    ASSERT_EQ (menu->getNumChildComponents(), 4);
    // The menu box hangs from the box's bottom-right corner with the box's width.
    EXPECT_EQ (menu->getBoxBounds().getTopRight(), box.getBounds().getBottomRight());
    EXPECT_EQ (menu->getBoxBounds().getWidth(), box.getWidth());

    for (int i = 0; i < 4; ++i)
    {
        auto& row = dynamic_cast<juce::Button&> (*menu->getChildComponent (i));
        EXPECT_EQ (row.getButtonText(), juce::StringArray ({ "Default", "Robot", "Whisper", "Giant" })[i]);
        // Only the selected row, index 1, is ticked and carries the initial-selected ID that the
        // menu's focus starts on.
        EXPECT_EQ (row.getToggleState(), i == 1);
        EXPECT_EQ (row.getComponentID() == EditorIdentifiers::popupItemInitialSelected.toString(), i == 1);
    }

    dynamic_cast<juce::Button&> (*menu->getChildComponent (2)).triggerClick();
    // Dispatching lets the click and the menu's deferred deletion run before the checks.
    test_support::dispatchPendingMessages();

    EXPECT_EQ (changes, 1);
    EXPECT_EQ (box.getSelectedIndex(), std::optional<size_t> (2));
    EXPECT_EQ (findMenu (host), nullptr);
}

TEST_F (ComboBoxTest, ASelectionThatNamesNoItemTicksNoRow)
{
    // A string "2" and -1 name no item, so no row is ticked. Escape closes each menu before the
    // next value opens another.
    for (const auto& value : { juce::var ("2"), juce::var (-1) })
    {
        box.selection = value;
        box.mouseUp (test_support::mouseEventOn (box, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
        auto* menu = findMenu (host);
        ASSERT_NE (menu, nullptr);

        for (auto* row : menu->getChildren())
            EXPECT_FALSE (dynamic_cast<juce::Button&> (*row).getToggleState()) << value.toString();

        menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    }
}

TEST_F (ComboBoxTest, ShowsThePlaceholderDarkAndAnItemLightWithTheArrowBrighterUnderTheMouse)
{
    test_support::ScopedMouseOver mouse;

    struct Case
    {
        juce::var selection;
        bool mouseOver;
        juce::Colour text, arrow;
    };

    // Void and the string "1" both show the dark placeholder. Int 1 shows the item light. Hover
    // brightens the text and turns the arrow icon grey.
    const std::vector<Case> cases {
        { juce::var(), false, Palette::darkGrey, Palette::darkGrey },
        { juce::var ("1"), false, Palette::darkGrey, Palette::darkGrey },
        { 1, false, Palette::textGrey, Palette::darkGrey },
        { 1, true, Palette::textGrey.brighter (0.4f), Palette::iconGrey },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.selection.toString() + (c.mouseOver ? ", mouse over" : ""));
        box.selection = c.selection;
        mouse.moveTo (c.mouseOver ? &box : nullptr);
        const auto image = paintBox();

        EXPECT_TRUE (atoms_testing::anyPixelNear (image, textArea(), c.text));
        EXPECT_TRUE (atoms_testing::anyPixelNear (image, arrowArea(), c.arrow));
        // The other grey must be absent from the text area, so placeholder and item colours cannot
        // both pass.
        EXPECT_FALSE (atoms_testing::anyPixelNear (
            image, textArea(), c.text == Palette::darkGrey ? Palette::textGrey : Palette::darkGrey));
    }

    // After the loop the selection is 1 ("Robot") with the mouse over the box. Right-aligned text
    // then starts near 200 - 20 - textWidth("Robot").
    const auto ink = test_support::inkBounds (paintBox());
    EXPECT_GE (ink.getRight(), box.getWidth() - arrowWidth / 2) << "the arrow sits at the right end";
    EXPECT_NEAR (test_support::inkBounds (paintBox(), 0).getX(),
                 box.getWidth() - arrowWidth - textWidth ("Robot"), 2)
        << "the text ends where the arrow begins";

    box.selection = 3;
    // Snapshots at 1x and 2x for the item, and at 2x for the placeholder, over the editor's
    // backdrop.
    atoms_testing::saveOnBackdrop (paintBox (1.0f), "ComboBox_item_x1");
    atoms_testing::saveOnBackdrop (paintBox (2.0f), "ComboBox_item_x2");
    box.selection = juce::var();
    atoms_testing::saveOnBackdrop (paintBox (2.0f), "ComboBox_placeholder_x2");
}

TEST_F (ComboBoxTest, AReferredSelectionDrivesTheBox)
{
    juce::Value owned (juce::var (0));
    // referTo makes the box share the owned Value, so reads follow it and writes reach it.
    box.selection.referTo (owned);
    EXPECT_EQ (box.getSelectedIndex(), std::optional<size_t> (0));

    owned = 3;
    EXPECT_EQ (box.getSelectedIndex(), std::optional<size_t> (3));

    box.setSelectedIndex (1);
    EXPECT_EQ ((int)owned.getValue(), 1) << "writes reach the owner's value";
}
