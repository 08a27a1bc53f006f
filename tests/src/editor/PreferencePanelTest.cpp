/*
 * Drives the preference panel through its child controls and checks them against the processor's
 * model. The Controls helper finds the two toggles and the size button by type and child order.
 * Each test clicks them, drains the message queue, and reads the model back. The size button
 * switches between saving the current editor height as the default and clearing it. The toggles
 * mirror the side-chain gate value and the tooltip setting in both directions, and the layout test
 * checks sizes and row spacing at a fixed panel size.
 */
#include "editor/PreferencePanel.h"

#include "EditorTesting.h"
#include "editor/TextStyles.h"

namespace
{
using PreferencePanelTest = test_support::EditorFixture;

// Collects only direct children that dynamic_cast to Type, in child order, and returns an empty
// vector when none match.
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
    // Relies on child order: the first toggle is the gate and the second the tooltips. at() throws
    // if the panel has fewer children of a type than expected.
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
    // The editor height set here is the value the Save click should store as the default.
    openEditor().setEditorHeight (700);
    PreferencePanel panel (*editor);
    panel.setBounds (0, 0, 570, 540);
    Controls controls (panel);
    auto& defaultHeight = processor->getModel().customDefaultEditorHeight;
    ASSERT_FALSE (defaultHeight.get().has_value());

    // With no default stored, the button offers Save and has no text colour of its own. After
    // saving, it offers Clear in amber.
    EXPECT_EQ (controls.size->getButtonText(), "Save");
    EXPECT_FALSE (controls.size->isColourSpecified (juce::TextButton::textColourOnId));

    controls.size->triggerClick();
    // A click may apply its change through the message queue, so the queue is drained before the
    // model is read.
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

    EXPECT_EQ (controls.gate->getToggleState(), static_cast<bool> (gate.getValue()));
    EXPECT_EQ (controls.tooltips->getToggleState(), tooltips.get());

    // Recording the starting states lets the test hold whichever way the defaults lie.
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

    // The toggle side is 0.68 of text style 9's height, and EXPECT_NEAR allows a pixel for
    // rounding.
    const auto side = 0.68f * TextStyles::get()[9].getHeight();

    for (auto* toggle : { controls.gate, controls.tooltips })
    {
        EXPECT_NEAR (toggle->getWidth(), side, 1.0f);
        EXPECT_EQ (toggle->getWidth(), toggle->getHeight());
    }

    // Each row is 30 high: the tooltip row is three rows below the gate row, the size row two more.
    EXPECT_NEAR (controls.tooltips->getBounds().getCentreY() - controls.gate->getBounds().getCentreY(), 90,
                 1);
    EXPECT_NEAR (controls.size->getBounds().getCentreY() - controls.tooltips->getBounds().getCentreY(), 60,
                 1);
    // The size row asks for 475 of the 470 units between the side margins, so it shrinks a little.
    EXPECT_NEAR (controls.size->getWidth(), 60, 1);
    EXPECT_EQ (controls.size->getHeight(), 22);
}
} // namespace
