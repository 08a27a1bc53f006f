/*
 * Tests Panel: where show places it on its target, how dragging keeps it inside its parent, that a
 * non-modal panel swallows keys without effect, and that it deletes itself after its target is
 * hidden or deleted. Panels are created with new and watched through a SafePointer, which becomes
 * null once the panel deletes itself.
 */
#include "brelix-ui/overlays/Panel.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Panel;

TEST (Panel, ShowsCentredOnTheAreaOrItsTargetAtTheTop)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::Rectangle<int> expected;
    };

    // With an empty area, the 200 x 150 panel is centred on the 400 x 300 target at (100, 75);
    // otherwise it is centred on the area, at (10 - 50, 20 - 45) = (-40, -25); for a 31 x 11 area
    // the halves -84.5 and -69.5 round down to (-85, -70).
    const Case cases[] = {
        { "on the target", {}, { 100, 75, 200, 150 } },
        { "on an area", { 10, 20, 100, 60 }, { -40, -25, 200, 150 } },
        { "on an odd area", { 0, 0, 31, 11 }, { -85, -70, 200, 150 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component target, sibling;
        target.setSize (400, 300);
        target.addAndMakeVisible (sibling);

        juce::Component::SafePointer<Panel> panel (new Panel (&target));
        panel->setDefaultSize (200, 150);
        panel->show (c.area);

        EXPECT_EQ (panel->getBounds(), c.expected);
        EXPECT_EQ (panel->getParentComponent(), &target);
        EXPECT_TRUE (panel->isVisible());
        EXPECT_TRUE (panel->isAlwaysOnTop());
        EXPECT_EQ (target.getChildren().getLast(), panel.getComponent());

        const auto image = test_support::paintToImage (*panel);
        // Samples the panel's fill at the centre of its own painted image.
        EXPECT_TRUE (test_support::pixelNear (image, 100, 75, juce::Colour (0xff333333)));

        delete panel.getComponent();
    }
}

TEST (Panel, DraggingKeepsItInsideItsParent)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> start;
        juce::Point<int> grab, mouseInParent;
        juce::Rectangle<int> expected;
    };

    // The top left corner follows the mouse minus the grab point, then is clamped: (60 - 5, 70 -
    // 5) = (55, 65); (285, 190) is clamped to (300 - 100, 200 - 50); a panel larger than the
    // parent is also cut down to 300 x 200 at the origin.
    const Case cases[] = {
        { "free", { 10, 10, 100, 50 }, { 5, 5 }, { 60, 70 }, { 55, 65, 100, 50 } },
        { "past the bottom right", { 10, 10, 100, 50 }, { 5, 5 }, { 290, 195 }, { 200, 150, 100, 50 } },
        { "past the top left", { 10, 10, 100, 50 }, { 50, 20 }, { 5, 5 }, { 0, 0, 100, 50 } },
        { "larger than the parent", { 0, 0, 400, 260 }, { 10, 10 }, { 150, 100 }, { 0, 0, 300, 200 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Component parent;
        parent.setSize (300, 200);
        Panel panel;
        parent.addAndMakeVisible (panel);
        panel.setBounds (c.start);

        const auto grab = c.grab.toFloat();
        panel.mouseDown (test_support::mouseEventOn (panel, grab, grab));
        // mouseEventOn takes positions in panel coordinates, so the point in the parent is shifted
        // by the panel's position.
        const auto mouse = (c.mouseInParent - panel.getPosition()).toFloat();
        panel.mouseDrag (test_support::mouseEventOn (panel, mouse, grab, true));

        EXPECT_EQ (panel.getBounds(), c.expected);
    }
}

TEST (Panel, EscapeOnANonModalPanelIsConsumedWithoutEffect)
{
    juce::Component target;
    target.setSize (400, 300);
    juce::Component::SafePointer<Panel> panel (new Panel (&target));
    panel->show();

    // Both Escape and another key are reported as handled, yet neither closes the panel.
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress ('a')));
    test_support::dispatchPendingMessages();

    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_FALSE (panel->isClosing());
    delete panel.getComponent();
}

TEST (Panel, GoesAwayWhenItsTargetIsHiddenOrDeleted)
{
    for (const auto deleteTarget : { false, true })
    {
        SCOPED_TRACE (deleteTarget ? "deleted" : "hidden");
        auto target = std::make_unique<juce::Component>();
        target->setSize (400, 300);
        target->setVisible (true);
        juce::Component::SafePointer<Panel> panel (new Panel (target.get()));
        panel->show();

        // Hiding the target and deleting it must lead to the same outcome.
        if (deleteTarget)
            target.reset();
        else
            target->setVisible (false);

        // The panel goes after the listener call, not inside it.
        ASSERT_NE (panel, nullptr);
        EXPECT_TRUE (panel->isClosing());
        test_support::dispatchPendingMessages();
        EXPECT_EQ (panel, nullptr);
    }
}
} // namespace
