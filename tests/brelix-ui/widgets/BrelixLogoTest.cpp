/*
 * Checks that BrelixLogo takes ownership of a drawable as its child. On resize it transforms the
 * drawable to fit centred in the component, keeping the drawable's aspect ratio. It leaves the
 * drawable untransformed when the area is empty.
 */
#include "brelix-ui/widgets/BrelixLogo.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

TEST (BrelixLogo, FitsTheDrawableCentredKeepingItsProportions)
{
    // A 100 x 50 red block drawn from (10, 10).
    auto drawable = std::make_unique<juce::DrawablePath>();
    juce::Path block;
    block.addRectangle (10.0f, 10.0f, 100.0f, 50.0f);
    drawable->setPath (block);
    drawable->setFill (juce::Colours::red);
    auto* shown = drawable.get();

    brelix::BrelixLogo logo (std::move (drawable));
    EXPECT_EQ (shown->getParentComponent(), &logo);

    // Nothing is fitted into an empty area.
    logo.setSize (0, 0);
    EXPECT_TRUE (shown->getTransform().isIdentity());

    // 100 x 50 fitted into 200 x 200 scales by 2 to 200 x 100, centred vertically at y = (200 -
    // 100) / 2 = 50.
    logo.setSize (200, 200);
    const auto placed = shown->getDrawableBounds().transformedBy (shown->getTransform());
    EXPECT_NEAR (placed.getX(), 0.0f, 0.01f);
    EXPECT_NEAR (placed.getY(), 50.0f, 0.01f);
    EXPECT_NEAR (placed.getWidth(), 200.0f, 0.01f);
    EXPECT_NEAR (placed.getHeight(), 100.0f, 0.01f);

    const auto image = test_support::paintToImage (logo);
    EXPECT_EQ (test_support::inkBounds (image).toString(), juce::Rectangle<int> (0, 50, 200, 100).toString());
    // The component's centre lies inside the scaled block.
    EXPECT_TRUE (test_support::pixelNear (image, 100, 100, juce::Colours::red));
}
