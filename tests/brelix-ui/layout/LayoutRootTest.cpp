/*
 * Tests LayoutRoot, which attaches to a target component, puts a layout component in front of the
 * target's children and keeps a content section tree sized to the target. The tests check
 * attaching and detaching, that the target's size reaches the tree only while attached, and the
 * background box that resetContent and setBackgroundColour put on the content root. They also
 * check detaching with a reset. Each test declares the target before the root, so the root is
 * destroyed before its target.
 */
#include "brelix-ui/layout/LayoutRoot.h"

#include "brelix-ui/widgets/ColoredBox.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::LayoutRoot;

// The sibling is added before the root is built, so the layout component must land after it in
// child order. No resize follows the construction, so attaching itself gives the layout component
// the target's 120 x 80.
TEST (LayoutRoot, AttachingPutsAClickThroughLayoutComponentInFrontOfTheTargetsChildren)
{
    juce::Component target ("panel");
    juce::Component sibling;
    target.addAndMakeVisible (sibling);
    target.setSize (120, 80);

    LayoutRoot root (target);
    auto& layout = root.getLayoutComponent();

    EXPECT_EQ (layout.getParentComponent(), &target);
    // Index 1 means after the existing sibling, which puts the layout component in front of it in
    // paint order.
    EXPECT_EQ (target.getIndexOfChildComponent (&layout), 1);
    EXPECT_TRUE (layout.isVisible());
    // The name is the target's name with "::LayoutComponent" appended.
    EXPECT_EQ (layout.getName(), "panel::LayoutComponent");
    EXPECT_EQ (layout.getBounds(), juce::Rectangle<int> (0, 0, 120, 80));

    // Both flags start opposite to the expected values, so the checks prove that
    // getInterceptsMouseClicks wrote them: clicks pass through the layout component itself but
    // reach its children.
    bool clicksSelf = true, clicksChildren = false;
    layout.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_TRUE (clicksChildren);

    root.detachFromTarget();
    EXPECT_EQ (layout.getParentComponent(), nullptr);
    EXPECT_EQ (root.getTarget(), nullptr);

    // No longer listening: the target's size no longer reaches the tree.
    target.setSize (300, 200);
    EXPECT_EQ (layout.getBounds(), juce::Rectangle<int> (0, 0, 120, 80));
}

TEST (LayoutRoot, TheTreeFollowsTheTargetsSize)
{
    juce::Component target;
    LayoutRoot root (target);
    // resetContent builds the default content checked below: a content root bound to a component,
    // holding a section named "Content".
    root.resetContent();

    // All four rectangles below must equal the whole target, so neither the content root, its
    // component nor the Content section takes any margin or padding off the 300 x 200.
    target.setSize (300, 200);

    const juce::Rectangle<int> whole (0, 0, 300, 200);
    EXPECT_EQ (root.getLayoutComponent().getBounds(), whole);
    auto* contentRoot = root.getContentRoot();
    ASSERT_NE (contentRoot, nullptr);
    EXPECT_EQ (contentRoot->getBounds(), whole);
    ASSERT_NE (contentRoot->getComponent(), nullptr);
    EXPECT_EQ (contentRoot->getComponent()->getBounds(), whole);
    ASSERT_NE (contentRoot->findSection ("Content"), nullptr);
    EXPECT_EQ (contentRoot->findSection ("Content")->getBounds(), whole);

    // The default background dims what lies behind it.
    const auto image = test_support::paintToImage (root.getLayoutComponent());
    // The centre pixel must be near black with alpha 0xb2, so whatever lies behind the layout
    // component shows through dimmed.
    EXPECT_TRUE (test_support::pixelNear (image, 150, 100, juce::Colour (0xb2000000)));
}

TEST (LayoutRoot, BackgroundColourReplacesOnlyItsOwnBox)
{
    juce::Component target;
    target.setSize (50, 50);
    LayoutRoot root (target);
    root.resetContent();
    auto* contentRoot = root.getContentRoot();
    ASSERT_NE (contentRoot, nullptr);

    // A SafePointer turns null when its component is deleted, which is how the checks below see
    // that setBackgroundColour threw the old box away.
    juce::Component::SafePointer<juce::Component> defaultBox (contentRoot->getComponent());
    ASSERT_NE (dynamic_cast<brelix::ColoredBox*> (defaultBox.getComponent()), nullptr);

    // A colour replaces the default box with a new ColoredBox that carries that colour as its
    // background.
    root.setBackgroundColour (juce::Colours::red);
    EXPECT_EQ (defaultBox, nullptr);
    auto* redBox = contentRoot->getComponent();
    ASSERT_NE (redBox, nullptr);
    EXPECT_EQ (redBox->findColour (brelix::ColoredBox::backgroundColourId), juce::Colours::red);

    juce::Component::SafePointer<juce::Component> red (redBox);
    // A transparent colour leaves no box at all: the red box is deleted and the content root is
    // left without a component.
    root.setBackgroundColour (juce::Colours::transparentBlack);
    EXPECT_EQ (red, nullptr);
    EXPECT_EQ (contentRoot->getComponent(), nullptr);

    // A component of the caller's there is taken off, never deleted.
    juce::Component::SafePointer<juce::Component> callers (new juce::Component());
    // Passing false binds the caller's component without handing it over. setBackgroundColour then
    // only unparents it and puts a new box in its place, so the test deletes it itself.
    contentRoot->setComponent (callers.getComponent(), false);
    root.setBackgroundColour (juce::Colours::blue);
    ASSERT_NE (callers, nullptr);
    EXPECT_EQ (callers->getParentComponent(), nullptr);
    EXPECT_NE (contentRoot->getComponent(), callers.getComponent());
    delete callers.getComponent();
}

TEST (LayoutRoot, DetachingWithResetLeavesOnlyContent)
{
    juce::Component target;
    LayoutRoot root (target);
    // Unlike the tests above, resetContent is not called here, yet the content root already exists
    // right after construction.
    auto* contentRoot = root.getContentRoot();
    ASSERT_NE (contentRoot, nullptr);
    contentRoot->addSection ("Leftover");

    // With true, detaching also resets the content: the target loses every child, and the extra
    // "Leftover" section goes, leaving only the "Content" section.
    root.detachFromTarget (true);

    EXPECT_EQ (target.getNumChildComponents(), 0);
    ASSERT_EQ (contentRoot->getSections().size(), 1);
    EXPECT_EQ (contentRoot->getSections()[0]->getName(), "Content");
}
} // namespace
