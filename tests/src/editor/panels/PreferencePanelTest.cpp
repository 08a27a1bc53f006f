/*
 * Tests for the preferences panel. Each test opens an editor, builds a panel over it and finds the
 * panel's controls among its direct children by type and child order. Each click through
 * triggerClick is followed by a dispatch of pending messages, so that changes passed through the
 * message loop have reached the model and the controls before they are checked. At a 570 by 540
 * panel the tests cover the size button's save and clear cycle, the toggles' two-way link to their
 * properties, and the layout's sizes, spacing and text fit.
 */
#include "editor/panels/PreferencePanel.h"

#include "src/editor/EditorTesting.h"
#include "editor/TextStyles.h"

#include <algorithm>

namespace
{
using PreferencePanelTest = test_support::EditorFixture;

// Collects the parent's direct children that are of Type, in child order. Grandchildren are not
// searched, and the vector is empty when nothing matches.
template <typename Type>
std::vector<Type*> childrenOfType (juce::Component& parent)
{
    std::vector<Type*> found;

    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<Type*> (child))
            found.push_back (typed);

    return found;
}

struct Controls
{
    // Picks each control by its position among the children of its type, so this depends on the
    // order the panel adds them, with the gate toggle before the tooltip toggle. at() throws if
    // there are fewer than expected. The pointers belong to the panel and must not be used after
    // it is gone.
    explicit Controls (PreferencePanel& panel)
    {
        const auto toggles = childrenOfType<brelix::Components::ToggleButton> (panel);
        const auto buttons = childrenOfType<PanelBase::PanelButton> (panel);
        gate = toggles.at (0);
        tooltips = toggles.at (1);
        // The frame's Close button comes first.
        size = buttons.at (1);
    }

    brelix::Components::ToggleButton* gate;
    brelix::Components::ToggleButton* tooltips;
    PanelBase::PanelButton* size;
};

TEST_F (PreferencePanelTest, SizeButtonSavesAndClearsTheDefaultHeight)
{
    // The editor is first set to 700 high, so a Save click has a known height to store; the
    // model's default must start empty.
    openEditor().setEditorHeight (700);
    PreferencePanel panel (*editor);
    panel.setBounds (0, 0, 570, 540);
    Controls controls (panel);
    auto& defaultHeight = processor->getModel().customDefaultEditorHeight;
    ASSERT_FALSE (defaultHeight.get().has_value());

    EXPECT_EQ (controls.size->getButtonText(), "Save");
    EXPECT_FALSE (controls.size->isColourSpecified (juce::TextButton::textColourOnId));

    // The first click stores the current height, turns the text to Clear and sets a text colour;
    // the second click undoes all three.
    controls.size->triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_EQ (defaultHeight.get(), std::optional<int> (700));
    EXPECT_EQ (controls.size->getButtonText(), "Clear");
    EXPECT_EQ (controls.size->findColour (juce::TextButton::textColourOnId), juce::Colour (0xffffb000));

    controls.size->triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_FALSE (defaultHeight.get().has_value());
    EXPECT_EQ (controls.size->getButtonText(), "Save");
    EXPECT_FALSE (controls.size->isColourSpecified (juce::TextButton::textColourOnId));
}

TEST_F (PreferencePanelTest, TogglesReadAndWriteTheirProperties)
{
    openEditor();
    PreferencePanel panel (*editor);
    Controls controls (panel);
    auto gate = processor->getSideChainGateEnabledValue();
    auto& tooltips = processor->getModel().tooltipWindow;

    // Each toggle starts from whatever value it is bound to, and each click is then checked as a
    // flip of that starting state.
    EXPECT_EQ (controls.gate->getToggleState(), static_cast<bool> (gate.getValue()));
    EXPECT_EQ (controls.tooltips->getToggleState(), tooltips.get());

    const bool gateBefore = gate.getValue();
    const bool tooltipsBefore = tooltips.get();
    controls.gate->triggerClick();
    controls.tooltips->triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_EQ (static_cast<bool> (gate.getValue()), ! gateBefore);
    EXPECT_EQ (tooltips.get(), ! tooltipsBefore);

    // Changes made elsewhere show while the panel is open.
    tooltips.setValue (tooltipsBefore);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (controls.tooltips->getToggleState(), tooltipsBefore);
}

TEST_F (PreferencePanelTest, RowsPutSquareTogglesAfterTheLabels)
{
    openEditor();
    PreferencePanel panel (*editor);
    panel.setBounds (0, 0, 570, 540);
    Controls controls (panel);

    const auto side = 0.68f * TextStyles::get()[9].getHeight();

    for (auto* toggle : { controls.gate, controls.tooltips })
    {
        EXPECT_NEAR (toggle->getWidth(), side, 1.0f);
        EXPECT_EQ (toggle->getWidth(), toggle->getHeight());
    }

    // Rows keep their 30-unit pitch where the text fits in it: the tooltip row is three rows below
    // the gate row plus what the two-line description needs beyond one row.
    const auto descriptionExtra = 2.0f * TextStyles::get()[10].getHeight() - 30.0f;
    EXPECT_NEAR (controls.tooltips->getBounds().getCentreY() - controls.gate->getBounds().getCentreY(),
                 90.0f + juce::jmax (0.0f, descriptionExtra), 1.0f);
    EXPECT_NEAR (controls.size->getBounds().getCentreY() - controls.tooltips->getBounds().getCentreY(), 60,
                 1);
    EXPECT_EQ (controls.size->getHeight(), 22);
}

TEST_F (PreferencePanelTest, EveryTextGetsTheSpaceItsFontNeeds)
{
    openEditor();
    PreferencePanel panel (*editor);
    panel.setBounds (0, 0, 570, 540);
    Controls controls (panel);

    // The panel's own labels in their order from top to bottom; the frame's title and footer aside.
    std::vector<juce::Label*> rows;
    // Dropping the title and the footer, found by their text, leaves the four row labels. The
    // stable sort by y keeps child order for any labels at the same height.
    for (auto* label : childrenOfType<juce::Label> (panel))
        if (label->getText() != "PREFERENCES" && ! label->getText().contains ("Brelix"))
            rows.push_back (label);
    ASSERT_EQ (rows.size(), 4u);
    std::stable_sort (rows.begin(), rows.end(), [] (auto* a, auto* b) { return a->getY() < b->getY(); });
    EXPECT_EQ (rows[1]->getText(),
               "Prevents unwanted noise in some DAWs,\nwhen no sidechain signal is present.");
    EXPECT_EQ (rows[3]->getText(), "Use current UI size as default for new instances (global)");

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& label = *rows[i];
        SCOPED_TRACE (label.getText());
        const auto lines = juce::StringArray::fromLines (label.getText());
        const auto font = label.getFont();

        // Each label must be tall enough for its font times its line count, wide enough for its
        // widest line, and must start no higher than the previous row's bottom.
        EXPECT_GE (label.getHeight(), font.getHeight() * (float)lines.size());

        for (const auto& line : lines)
            EXPECT_GE (label.getWidth(), font.getStringWidthFloat (line));

        if (i > 0)
        {
            EXPECT_GE (label.getY(), rows[i - 1]->getBottom()) << "rows keep their order without overlapping";
        }
    }

    // The size button fits either of its texts in the panels' button font, with half its height of
    // padding at each side, whichever it shows; it stays inside the content's side margin.
    const auto& buttonFont = TextStyles::get()[7];

    for (const auto* text : { "Save", "Clear" })
    {
        SCOPED_TRACE (text);
        ASSERT_EQ (controls.size->getButtonText(), text);
        // resized() is called again so the layout follows the text now shown. The button needs
        // half its height of padding on each side, and its right edge must stay within 520, which
        // is the 570 width less the 50 margin.
        panel.resized();
        EXPECT_GE (controls.size->getWidth(),
                   buttonFont.getStringWidthFloat (text) + (float)controls.size->getHeight());
        EXPECT_GT (controls.size->getX(), rows[3]->getRight());
        EXPECT_LE (controls.size->getRight(), 570 - 50);
        // This click turns Save into Clear for the next pass; the click on the second pass clears
        // the stored height again.
        controls.size->triggerClick();
        test_support::dispatchPendingMessages();
    }
}
} // namespace
