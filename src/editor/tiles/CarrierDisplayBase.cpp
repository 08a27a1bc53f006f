#include "editor/tiles/CarrierDisplayBase.h"

namespace
{
void fillBox (juce::Graphics& g, int x, int y, int width, int height, juce::Colour colour)
{
    constexpr float corner = 4.0f;

    juce::Path box;
    box.addRoundedRectangle (
        juce::Rectangle<int> (x, y, juce::jmax (0, width), juce::jmax (0, height)).toFloat(), corner);
    g.setColour (colour);
    g.fillPath (box);
}
} // namespace

CarrierDisplayBase::CarrierDisplayBase (brelix::Icon active, brelix::Icon inactive)
    : activeIcon (std::move (active)), inactiveIcon (std::move (inactive))
{
    setActive (true);
    addAndMakeVisible (picture);
    picture.setInterceptsMouseClicks (false, false);
}

void CarrierDisplayBase::setActive (bool shouldBeActive)
{
    setAlpha (shouldBeActive ? 1.0f : inactiveAlpha);
    picture.setIcon ((shouldBeActive ? activeIcon : inactiveIcon).clone(), false);
}

void CarrierDisplayBase::paint (juce::Graphics& g)
{
    constexpr juce::uint32 boxColour = 0xff202224;
    const int w = getWidth(), h = getHeight();

    // A faint shadow one pixel down and right, then a darker rim that the box leaves at its top and
    // left edges: the box looks recessed.
    fillBox (g, 1, 1, w - 1, h - 1, juce::Colour (0x33202224));
    fillBox (g, 0, 0, w - 1, h - 1, juce::Colour (boxColour).darker (0.05f));
    fillBox (g, 1, 1, w - 2, h - 2, juce::Colour (boxColour));
}

void CarrierDisplayBase::resized()
{
    picture.setBounds (getLocalBounds());
}
