/*
 * Tests LayoutDebugOverlay's static text helpers and the overlay as a component laid over a
 * watched one. rectangleToString writes a width or height of 999999 as "~". describeSection gives
 * the path below the root, the bounds and the limits. collectSections lists sections depth-first
 * with parents before children. The overlay itself takes the watched component's size, paints
 * nothing while off, ignores mouse clicks and keeps its bounds once the watched component is
 * deleted.
 */
#include "brelix-ui/layout/LayoutDebugOverlay.h"

#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::LayoutDebugOverlay;
using brelix::Layout::Section;

TEST (LayoutDebugOverlay, RectangleTextWritesUnlimitedSidesAsTilde)
{
    const struct
    {
        juce::Rectangle<int> rectangle;
        const char* text;
    } cases[] = {
        { { 0, 0, 999999, 40 }, "0, 0, ~, 40" },
        { { 5, -3, 20, 999999 }, "5, -3, 20, ~" },
        { { 1, 2, 999998, 0 }, "1, 2, 999998, 0" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LayoutDebugOverlay::rectangleToString (c.rectangle), c.text);
}

TEST (LayoutDebugOverlay, LabelOfADefaultLeafGivesPathBoundsAndLimits)
{
    Section root ("root");
    auto* leaf = root.addSection ("Panel")->addSection ("Leaf");
    leaf->setBounds ({ 10, 20, 30, 40 });

    // The path leaves out the root; a fresh leaf's minimum is all zeros and its maximum width and
    // height are unlimited.
    EXPECT_EQ (LayoutDebugOverlay::describeSection (*leaf),
               "Panel/Leaf\n10, 20, 30, 40 | min 0, 0, 0, 0 | max 0, 0, ~, ~\n");
}

TEST (LayoutDebugOverlay, SectionsAreListedParentsFirst)
{
    Section root ("root");
    auto* a = root.addSection ("A");
    auto* a1 = a->addSection ("A1");
    auto* b = root.addSection ("B");

    juce::Array<Section*> list;
    LayoutDebugOverlay::collectSections (root, list);

    EXPECT_EQ (list, (juce::Array<Section*> { &root, a, a1, b }));
}

TEST (LayoutDebugOverlay, FollowsTheWatchedComponentAndDrawsNothingWhileOff)
{
    Section root ("root");
    auto watched = std::make_unique<juce::Component>();
    root.setComponent (watched.get());
    root.addSection ("A");
    watched->setSize (160, 90);

    LayoutDebugOverlay overlay (root, *watched);
    // The overlay picks up the watched size asynchronously, so messages are pumped until its width
    // reaches 160.
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return overlay.getWidth() == 160; }));
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 160, 90));
    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (overlay)));

    bool clicksSelf = true, clicksChildren = true;
    overlay.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    // Neither the overlay nor its children take clicks, so clicks reach the components beneath it.
    EXPECT_FALSE (clicksSelf || clicksChildren);

    // Once the watched component is gone the overlay keeps its last bounds.
    watched.reset();
    // Messages are pumped for a while after the deletion; the overlay must keep its last bounds
    // throughout.
    test_support::dispatchMessagesUntil ([] { return false; }, 250);
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 160, 90));
}
} // namespace
