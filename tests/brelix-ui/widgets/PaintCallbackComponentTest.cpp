/*
 * Checks that the component paints by calling its stored function with its local bounds, not its
 * bounds in a parent.
 */
#include "brelix-ui/widgets/PaintCallbackComponent.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

TEST (PaintCallbackComponent, PaintsThroughItsFunctionWithTheLocalBounds)
{
    juce::Rectangle<int> received;
    // Records the bounds it receives and fills only their left 10 pixels in red.
    brelix::PaintCallbackComponent component (
        [&] (juce::Graphics& g, juce::Rectangle<int> bounds)
        {
            received = bounds;
            g.setColour (juce::Colours::red);
            g.fillRect (bounds.removeFromLeft (10));
        });
    component.setBounds (40, 50, 30, 20);

    const auto image = test_support::paintToImage (component);

    EXPECT_EQ (received.toString(), juce::Rectangle<int> (0, 0, 30, 20).toString());
    // Ink exactly 10 by 20 at the origin shows the painting went only through the function, into
    // the local area.
    EXPECT_EQ (test_support::inkBounds (image).toString(), juce::Rectangle<int> (0, 0, 10, 20).toString());
}
