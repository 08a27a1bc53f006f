/*
 * Tests DropShadower, a component that sits as the sibling directly behind a target and paints its
 * shadow. Its bounds are the target's parent-space bounds, transform included, shifted by the
 * shadow offset and grown by the radius. The Scene fixture gives a parent with a sibling and a
 * target, plus a second parent for reparenting. The tests check bounds arithmetic, ignoring of
 * clicks, following bounds, visibility, child order and parent changes, and painting either the
 * rectangle or a shape function's path.
 */
#include "brelix-ui/overlays/DropShadower.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
using brelix::DropShadower;

// Parent of 300x200 holding a sibling and a target at (50, 60) of 100x40. otherParent is used only
// when reparenting.
struct Scene
{
    Scene()
    {
        parent.setBounds (0, 0, 300, 200);
        parent.addAndMakeVisible (sibling);
        parent.addAndMakeVisible (target);
        target.setBounds (50, 60, 100, 40);
    }

    bool isDirectlyBehindTarget (const juce::Component& shadower) const
    {
        const auto* p = target.getParentComponent();
        return p != nullptr && shadower.getParentComponent() == p &&
               p->getIndexOfChildComponent (&shadower) + 1 == p->getIndexOfChildComponent (&target);
    }

    juce::Component parent, otherParent, sibling, target;
};

TEST (DropShadower, CoversTheTargetMovedByTheOffsetAndGrownByTheRadius)
{
    struct Case
    {
        const char* name;
        juce::Point<int> offset;
        int radius;
        juce::AffineTransform transform;
        juce::Rectangle<int> expected;
    };

    const Case cases[] = {
        { "plain", {}, 4, {}, { 46, 56, 108, 48 } },
        { "offset", { 3, 5 }, 10, {}, { 43, 55, 120, 60 } },
        { "no radius", { -2, 1 }, 0, {}, { 48, 61, 100, 40 } },
        // Scaled about the parent's origin, the target covers (100, 120, 200, 80).
        { "transformed", {}, 4, juce::AffineTransform::scale (2.0f), { 96, 116, 208, 88 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Scene scene;
        scene.target.setTransform (c.transform);
        DropShadower shadower (scene.target, juce::DropShadow (juce::Colours::black, c.radius, c.offset));

        EXPECT_EQ (shadower.getBounds(), c.expected);
        EXPECT_TRUE (scene.isDirectlyBehindTarget (shadower));
        auto clicks = true, childClicks = true;
        shadower.getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks || childClicks);
    }
}

TEST (DropShadower, FollowsTheTargetsBoundsVisibilityAndParent)
{
    Scene scene;
    DropShadower shadower (scene.target, juce::DropShadow (juce::Colours::black, 5, { 2, 3 }));
    ASSERT_TRUE (shadower.isVisible());

    scene.target.setBounds (10, 20, 60, 30);
    // With offset (2, 3) and radius 5, (10, 20, 60, 30) becomes (7, 18, 70, 40).
    EXPECT_EQ (shadower.getBounds(), juce::Rectangle<int> (7, 18, 70, 40));

    scene.target.setVisible (false);
    EXPECT_FALSE (shadower.isVisible());
    scene.target.setVisible (true);
    EXPECT_TRUE (shadower.isVisible());

    // Reordering the parent's children keeps the shadow directly behind.
    scene.target.toFront (false);
    EXPECT_TRUE (scene.isDirectlyBehindTarget (shadower));
    scene.sibling.toFront (false);
    EXPECT_TRUE (scene.isDirectlyBehindTarget (shadower));

    scene.otherParent.setBounds (0, 0, 200, 200);
    juce::Component otherChild;
    scene.otherParent.addAndMakeVisible (otherChild);
    scene.otherParent.addAndMakeVisible (scene.target);
    // The shadower leaves the old parent and joins the new one. Its bounds are unchanged because
    // the target's bounds did not change.
    EXPECT_EQ (scene.parent.getIndexOfChildComponent (&shadower), -1);
    EXPECT_TRUE (scene.isDirectlyBehindTarget (shadower));
    EXPECT_EQ (shadower.getBounds(), juce::Rectangle<int> (7, 18, 70, 40));

    // The new parent's order is watched.
    scene.target.toBehind (&otherChild);
    EXPECT_TRUE (scene.isDirectlyBehindTarget (shadower));
}

TEST (DropShadower, PaintsTheShadowOfTheRectangleOrOfTheShape)
{
    const auto colour = juce::Colour (0xff102030);

    for (const auto withShape : { false, true })
    {
        SCOPED_TRACE (withShape ? "shape" : "rectangle");
        Scene scene;
        // A default-constructed (empty) ShapeFunction means the target's rectangle is shadowed.
        DropShadower::ShapeFunction shape;

        if (withShape)
            shape = [] (const juce::Component&)
            {
                juce::Path path;
                path.addRectangle (0.0f, 0.0f, 20.0f, 20.0f);
                return path;
            };

        DropShadower shadower (scene.target, juce::DropShadow (colour, 4, {}), shape);

        for (const auto scale : { 1.0f, 2.0f })
        {
            const auto image = test_support::paintToImage (scene.parent, scale);
            test_support::saveSnapshot (image, juce::String ("DropShadower_") +
                                                   (withShape ? "shape_" : "rect_") +
                                                   juce::String (scale, 0));
            // Maps a logical coordinate to an image pixel at the current paint scale.
            const auto at = [scale] (int x) { return juce::roundToInt ((float)x * scale); };

            // Inside the shaped corner the shadow is solid; beyond the radius there is none.
            EXPECT_TRUE (test_support::pixelNear (image, at (60), at (70), colour, 8));
            EXPECT_TRUE (test_support::pixelNear (image, at (40), at (50), juce::Colours::transparentBlack));
            // Pixel (100, 80) is inside the target but outside the 20x20 square, so it is shadowed
            // only in the rectangle case.
            EXPECT_TRUE (test_support::pixelNear (image, at (100), at (80),
                                                  withShape ? juce::Colours::transparentBlack : colour, 8));
        }
    }
}
} // namespace
