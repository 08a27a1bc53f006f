/*
 * Checks that a HoverImageEffect set with setHoverImageEffect multiplies every painted alpha by
 * its factor and by the component's own alpha. This holds at scales 1 and 2 and for opaque
 * components as well. A component also keeps the first effect and factor it was given.
 */
#include "brelix-ui/overlays/HoverImageEffect.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
struct Filled : juce::Component
{
    // A uniform fill of an opaque colour, so every pixel's alpha is 255 before the effect.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3060c0)); }
};

TEST (HoverImageEffect, ScalesEveryAlphaByTheFactorAndTheComponentsAlpha)
{
    struct Case
    {
        float factor, componentAlpha;
        bool opaque;
    };

    for (const auto& c :
         { Case { 0.5f, 1.0f, false }, Case { 0.3f, 0.5f, false }, Case { 0.5f, 1.0f, true } })
    {
        SCOPED_TRACE (juce::String (c.factor) + " alpha " + juce::String (c.componentAlpha) +
                      (c.opaque ? " opaque" : ""));
        // Painted inside a parent, as only then does the component's own alpha reach the effect.
        juce::Component parent;
        parent.setBounds (0, 0, 20, 10);
        Filled component;
        parent.addAndMakeVisible (component);
        component.setBounds (0, 0, 20, 10);
        component.setOpaque (c.opaque);
        component.setAlpha (c.componentAlpha);
        brelix::setHoverImageEffect (component, c.factor);

        for (const auto scale : { 1.0f, 2.0f })
        {
            const auto image = test_support::paintToImage (parent, scale);
            // For factor 0.3 and component alpha 0.5, 255 × 0.15 = 38.25, which rounds to 38; the
            // check allows a difference of 2.
            const auto expectedAlpha = juce::roundToInt (255.0f * c.factor * c.componentAlpha);

            // One pixel near each of two opposite corners, so both ends of the area are checked at
            // each scale.
            for (const auto& p :
                 { juce::Point<int> (1, 1), juce::Point<int> (image.getWidth() - 2, image.getHeight() - 2) })
            {
                EXPECT_NEAR (image.getPixelAt (p.x, p.y).getAlpha(), expectedAlpha, 2);
                // Unpremultiplying a faint pixel loses a little of its colour.
                EXPECT_TRUE (test_support::pixelNear (
                    image, p.x, p.y, juce::Colour (0xff3060c0).withAlpha ((juce::uint8)expectedAlpha), 6));
            }
        }
    }
}

TEST (HoverImageEffect, TheFirstFactorStaysForTheComponent)
{
    juce::Component component;
    brelix::setHoverImageEffect (component, 0.4f);
    auto* first = dynamic_cast<brelix::HoverImageEffect*> (component.getComponentEffect());
    ASSERT_NE (first, nullptr);

    // After the effect is cleared and set again with 0.8, the component must get back the same
    // first object, still at 0.4, not a new effect.
    component.setComponentEffect (nullptr);
    brelix::setHoverImageEffect (component, 0.8f);

    EXPECT_EQ (component.getComponentEffect(), first);
    EXPECT_FLOAT_EQ (first->getFactor(), 0.4f);
}
} // namespace
