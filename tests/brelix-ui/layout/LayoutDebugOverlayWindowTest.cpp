#include "brelix-ui/layout/LayoutDebugOverlay.h"

#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Layout::Section;

// The overlay asks the window system where the mouse is, so it paints on a display only.
TEST (LayoutDebugOverlayWindow, OutlinesSectionsWhileOnAndLabelsTheOneUnderTheMouse)
{
    juce::Component window;
    window.setBounds (100, 100, 240, 160);
    window.addToDesktop (0);
    window.setVisible (true);

    juce::Component host;
    window.addAndMakeVisible (host);
    Section root ("root");
    root.setComponent (&host);
    auto* top = root.addSection ("Top");
    top->setHeight (60);
    root.addSection ("Bottom");
    host.setBounds (window.getLocalBounds());

    brelix::Layout::LayoutDebugOverlay overlay (root, host);
    host.addAndMakeVisible (overlay);
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return overlay.getWidth() == 240; }));

    juce::Desktop::setMousePosition ({ 100 + 120, 100 + 45 }); // over Top
    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (overlay)));

    overlay.getSwitch().setToggleState (true, juce::dontSendNotification);
    const auto image = test_support::paintToImage (overlay);
    test_support::saveSnapshot (image, "LayoutDebugOverlay");
    test_support::saveSnapshot (test_support::paintToImage (overlay, 2.0f), "LayoutDebugOverlay@2");

    // The hovered Top is outlined three pixels thick.
    for (const auto y : { 57, 59 })
        EXPECT_GT (image.getPixelAt (200, y).getAlpha(), 200) << y;
    EXPECT_EQ (image.getPixelAt (200, 56).getAlpha(), 0);

    // Bottom (60 to 160) is outlined over its whole height: nothing inside it, its lower edge on
    // the overlay's last row.
    for (const auto y : { 70, 99, 100, 130, 156 })
        EXPECT_EQ (image.getPixelAt (120, y).getAlpha(), 0) << y;
    EXPECT_GT (image.getPixelAt (120, 159).getAlpha(), 200);

    // The label sits above the mouse, on black at half opacity, and ends there.
    EXPECT_GE (image.getPixelAt (236, 2).getAlpha(), 0x7f);
    EXPECT_EQ (image.getPixelAt (236, 50).getAlpha(), 0);
}
} // namespace
