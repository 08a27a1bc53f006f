#include "editor/panels/PanelBase.h"

#include "editor/Palette.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"

namespace
{
using PanelBaseWindowTest = test_support::EditorLookAndFeelFixture;

class EmptyPanel : public PanelBase
{
public:
    EmptyPanel() : PanelBase (true) {}

protected:
    void layoutContent (juce::Rectangle<int>) override {}
};

// The drop shadow is drawn only for a panel that is on screen.
TEST_F (PanelBaseWindowTest, ShadowFallsAroundAShownPanelAndGoesWithIt)
{
    const juce::Colour contentColour (0xff3b3e3f);
    juce::Component window;
    window.setBounds (100, 100, 912, 600);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&window] { return window.isShowing(); }));

    brelix::OverlayPlacer::Options options;
    options.closeMode = 0;
    options.coordinatesFunction = [] (juce::Component&) { return juce::Rectangle<int> (171, 30, 570, 540); };
    options.paintFunction = [contentColour] (brelix::OverlayPlacer::Container&, juce::Graphics& g)
    { g.fillAll (contentColour); };
    const auto container =
        brelix::OverlayPlacer::place (std::make_unique<EmptyPanel>(), window, std::move (options));
    ASSERT_NE (container, nullptr);
    const int childrenWithoutShadow = 1;
    EXPECT_GT (container->getNumChildComponents(), childrenWithoutShadow);

    const auto image = test_support::paintToImage (window);
    test_support::saveSnapshot (image, "PanelBase_window_shadow");

    // Just below the panel's middle the shadow (offset 3 down) darkens the background by a few
    // levels (it is black at alpha 0.15, spread over 20 units); far from the panel it does not.
    const auto below = image.getPixelAt (171 + 285, 30 + 540 + 1);
    EXPECT_LT (below.getBrightness(), contentColour.getBrightness() - 3.0f / 255.0f) << below.toString();
    EXPECT_TRUE (test_support::pixelNear (image, 40, 300, contentColour, 1));

    container->exit (false);
    EXPECT_EQ (container, nullptr);
    EXPECT_EQ (window.getNumChildComponents(), 0);
}
} // namespace
