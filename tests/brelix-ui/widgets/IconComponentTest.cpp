/*
 * Checks how IconComponent places an Icon. By default the SVG is drawn at its natural view-box
 * size times the icon's scale, about the component's centre. When fit is set, it fills the
 * component while keeping its proportions, and the scale is ignored. Nothing is drawn with no icon
 * or with an unparsable one.
 */
#include "brelix-ui/widgets/IconComponent.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto squareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">
  <rect x="0" y="0" width="20" height="20" fill="#20c040"/></svg>)";

// Compares all four edges within a tolerance, allowing for antialiased edges that shift the ink
// bounds by a pixel.
bool nearlyEqual (juce::Rectangle<int> a, juce::Rectangle<int> b, int tolerance)
{
    return std::abs (a.getX() - b.getX()) <= tolerance && std::abs (a.getY() - b.getY()) <= tolerance &&
           std::abs (a.getRight() - b.getRight()) <= tolerance &&
           std::abs (a.getBottom() - b.getBottom()) <= tolerance;
}
} // namespace

TEST (IconComponent, NaturalSizeTimesScaleAboutTheCentreOrFittedIgnoringScale)
{
    struct Case
    {
        bool fit;
        float scale;
        juce::Rectangle<int> expected; // at paint scale 1, in a 100 x 60 component
    };

    // The 20 x 20 view box is centred on (50, 30). At scale 1 that gives (40, 20, 20, 20). At 0.5
    // it gives 10 x 10 at (45, 25). Fitted, it becomes 60 x 60 at (20, 0), whatever the scale.
    for (const auto& [fit, scale, expected] :
         { Case { false, 1.0f, { 40, 20, 20, 20 } }, Case { false, 0.5f, { 45, 25, 10, 10 } },
           Case { true, 0.5f, { 20, 0, 60, 60 } } })
    {
        brelix::Icon icon (squareSvg);
        icon.scale = scale;
        brelix::IconComponent component;
        component.setSize (100, 60);
        component.setIcon (std::move (icon), fit);

        for (const auto paintScale : { 1, 2 })
        {
            const auto image = test_support::paintToImage (component, (float)paintScale);
            test_support::saveSnapshot (image, juce::String::formatted ("IconComponent_fit%d_scale%.1f_x%d",
                                                                        (int)fit, scale, paintScale));
            // At paint scale 2 every expected edge doubles.
            EXPECT_TRUE (nearlyEqual (test_support::inkBounds (image, 127), expected * paintScale, 1))
                << "fit " << fit << ", scale " << scale << ", paint scale " << paintScale << ": "
                << test_support::inkBounds (image, 127).toString();
        }
    }
}

TEST (IconComponent, PaintsNothingWithoutIconOrWithAnUnparsableOne)
{
    brelix::IconComponent component;
    component.setSize (40, 40);
    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (component)));

    component.setIcon (brelix::Icon ("<notsvg/>"), false);
    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (component)));
}
