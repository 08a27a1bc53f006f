/*
 * Tests DropShadowFX, which keeps a separate click-transparent "Shadow" component painted behind a
 * target. That component is a sibling in the target's parent, or its own desktop window when the
 * target is on the desktop. The Desktop fixture puts a real desktop window up holding two
 * full-size containers, with the target and a sibling in the first, and provides checks for
 * sibling order and for the number of shadows. The tests move, hide, resize, reorder and reparent
 * the target, and delete the shadow window behind the effect's back, expecting exactly one shadow
 * to stay directly behind the target each time.
 */
#include "brelix-ui/overlays/DropShadowFX.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::DropShadowFX;

// Builds a desktop window at (100, 100) of 500x400, two containers filling it, and a target at
// (10, 20) of 200x100 inside the first container.
struct Desktop
{
    Desktop()
    {
        window.setBounds (100, 100, 500, 400);
        window.addToDesktop (0);
        window.setVisible (true);
        for (auto* container : { &first, &second })
        {
            window.addAndMakeVisible (*container);
            container->setBounds (window.getLocalBounds());
        }
        first.addAndMakeVisible (sibling);
        first.addAndMakeVisible (target);
        target.setBounds (10, 20, 200, 100);
    }

    ~Desktop() { window.removeFromDesktop(); }

    // True only when the shadow shares the target's parent and its child index is exactly one
    // below the target's.
    static bool isDirectlyBehind (const juce::Component* shadow, const juce::Component& target)
    {
        const auto* parent = target.getParentComponent();
        return shadow != nullptr && parent != nullptr && shadow->getParentComponent() == parent &&
               parent->getIndexOfChildComponent (shadow) + 1 == parent->getIndexOfChildComponent (&target);
    }

    // Counts children named "Shadow", so duplicate shadow windows show up.
    static int countShadows (const juce::Component& parent)
    {
        auto count = 0;
        for (auto* child : parent.getChildren())
            count += child->getName() == "Shadow" ? 1 : 0;
        return count;
    }

    juce::Component window, first, second, sibling, target;
};

TEST (DropShadowFXWindow, KeepsOneShadowWindowDirectlyBehindTheShowingTarget)
{
    Desktop desktop;
    DropShadowFX effect (desktop.target);

    auto* shadow = effect.getShadowWindow();
    ASSERT_NE (shadow, nullptr);
    EXPECT_EQ (shadow->getName(), "Shadow");
    // The shadow grows the target by 40 on each side: (10, 20, 200, 100) becomes (-30, -20, 280,
    // 180). After the move below, (50, 60, 100, 30) becomes (10, 20, 180, 110) in the same way.
    EXPECT_EQ (shadow->getBounds(), juce::Rectangle<int> (-30, -20, 280, 180));
    EXPECT_TRUE (Desktop::isDirectlyBehind (shadow, desktop.target));
    auto clicks = true, childClicks = true;
    shadow->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);
    // Placing the window notifies the parent, which must not start another update that adds one more.
    EXPECT_EQ (Desktop::countShadows (desktop.first), 1);

    desktop.target.setBounds (50, 60, 100, 30);
    EXPECT_EQ (shadow->getBounds(), juce::Rectangle<int> (10, 20, 180, 110));

    // Bringing either sibling to the front must re-seat the shadow directly behind the target.
    desktop.sibling.toFront (false);
    EXPECT_TRUE (Desktop::isDirectlyBehind (effect.getShadowWindow(), desktop.target));
    desktop.target.toFront (false);
    EXPECT_TRUE (Desktop::isDirectlyBehind (effect.getShadowWindow(), desktop.target));

    const auto image = test_support::paintToImage (desktop.first);
    test_support::saveSnapshot (image, "DropShadowFX_1");
    test_support::saveSnapshot (test_support::paintToImage (desktop.first, 2.0f), "DropShadowFX_2");
    // Under the target's middle the shadow is solid; outside the blur it is clear.
    EXPECT_TRUE (test_support::pixelNear (image, 100, 75, juce::Colour (0x90000000), 8));
    EXPECT_TRUE (test_support::pixelNear (image, 40, 75, juce::Colours::transparentBlack));
}

TEST (DropShadowFXWindow, FollowsVisibilityParentAndAWindowDeletedElsewhere)
{
    Desktop desktop;
    DropShadowFX effect (desktop.target);
    ASSERT_NE (effect.getShadowWindow(), nullptr);

    // Hiding the target or giving it zero width removes the shadow window completely, not just
    // hides it.
    desktop.target.setVisible (false);
    EXPECT_EQ (effect.getShadowWindow(), nullptr);
    EXPECT_EQ (Desktop::countShadows (desktop.first), 0);
    desktop.target.setVisible (true);
    EXPECT_TRUE (Desktop::isDirectlyBehind (effect.getShadowWindow(), desktop.target));

    desktop.target.setSize (0, 50);
    EXPECT_EQ (effect.getShadowWindow(), nullptr);
    desktop.target.setSize (200, 100);
    ASSERT_NE (effect.getShadowWindow(), nullptr);

    // Moving the target to the second container takes the shadow with it and leaves none in the
    // first.
    desktop.second.addAndMakeVisible (desktop.target);
    EXPECT_EQ (Desktop::countShadows (desktop.first), 0);
    EXPECT_TRUE (Desktop::isDirectlyBehind (effect.getShadowWindow(), desktop.target));

    // The effect now watches the new parent's child order.
    juce::Component cover;
    desktop.second.addAndMakeVisible (cover);
    desktop.target.toBehind (&cover);
    EXPECT_TRUE (Desktop::isDirectlyBehind (effect.getShadowWindow(), desktop.target));

    // Removing the window from its parent is itself a change the effect sees.
    delete effect.getShadowWindow();
    EXPECT_EQ (Desktop::countShadows (desktop.second), 1);
    desktop.target.setTopLeftPosition (40, 40);
    EXPECT_TRUE (Desktop::isDirectlyBehind (effect.getShadowWindow(), desktop.target));
    // The replacement window again surrounds the target, now at (40, 40), by 40: (0, 0, 280, 180).
    EXPECT_EQ (effect.getShadowWindow()->getBounds(), juce::Rectangle<int> (0, 0, 280, 180));
}

TEST (DropShadowFXWindow, ADesktopTargetGetsATransparentWindowOnlyWhereTheSystemDrawsOne)
{
    Desktop desktop;
    juce::Component target;
    target.setBounds (300, 200, 120, 80);
    target.addToDesktop (0);
    target.setVisible (true);

    {
        DropShadowFX effect (target);
        auto* shadow = effect.getShadowWindow();
        ASSERT_EQ (shadow != nullptr, juce::Desktop::canUseSemiTransparentWindows());

        if (shadow != nullptr)
        {
            EXPECT_TRUE (shadow->isOnDesktop());
            // Screen bounds are again the target grown by 40: (300, 200, 120, 80) becomes (260,
            // 160, 200, 160).
            EXPECT_EQ (shadow->getScreenBounds(), juce::Rectangle<int> (260, 160, 200, 160));
        }
    }

    target.removeFromDesktop();
}
} // namespace
