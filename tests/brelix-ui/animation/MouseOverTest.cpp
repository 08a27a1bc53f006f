/*
 * Checks brelix::isMouseOverComponent while a ScopedMouseOver override places the mouse, and again
 * after the override is gone.
 */
#include "brelix-ui/animation/MouseOver.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

TEST (MouseOver, OverrideAnswersForTheComponentAndItsParentsOnlyWithChildrenIncluded)
{
    juce::Component parent, child, sibling;
    parent.addAndMakeVisible (child);
    parent.addAndMakeVisible (sibling);

    {
        test_support::ScopedMouseOver mouse;
        mouse.moveTo (&child);

        EXPECT_TRUE (brelix::isMouseOverComponent (child));
        // With children included, the parent counts as hovered through its child, but a sibling
        // does not.
        EXPECT_FALSE (brelix::isMouseOverComponent (sibling, true));
        EXPECT_FALSE (brelix::isMouseOverComponent (parent, false));
        EXPECT_TRUE (brelix::isMouseOverComponent (parent, true));

        // Moving to nullptr places the mouse over nothing.
        mouse.moveTo (nullptr);
        EXPECT_FALSE (brelix::isMouseOverComponent (child));
    }

    // Without the override JUCE answers, and headless it never sees the mouse over anything.
    EXPECT_FALSE (brelix::isMouseOverComponent (parent, true));
}
