#include "editor/spectrum/SplitFrequencyBackground.h"

#include "Processor.h"
#include "editor/Editor.h"
#include "editor/spectrum/SpectralView.h"

namespace
{
const juce::Colour lowBandTint { 0xff202329 };
const juce::Colour highBandTint { 0xff252223 };
// Bypass takes some of the colour out of both tints.
constexpr float bypassedSaturation = 0.7f;

juce::Colour desaturate (juce::Colour c)
{
    return c.withSaturation (std::min (1.0f, c.getSaturation() * bypassedSaturation));
}
} // namespace

SplitFrequencyBackground::SplitFrequencyBackground (Editor& editor)
    : bypassValue (editor.getProcessor().getBypassValue()),
      bypassCallback (bypassValue, [this] (const bool&) { repaint(); }),
      splitFrequency (editor.getProcessor().getSplitFrequencyParameter()),
      attachment (splitFrequency, [this] (float) { repaint(); })
{
    setOpaque (true);
    setBufferedToImage (true);
}

SplitFrequencyBackground::~SplitFrequencyBackground() = default;

void SplitFrequencyBackground::paint (juce::Graphics& g)
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto x = SpectralView::xOfFrequency (splitFrequency.get(), w);
    const auto bypassed = static_cast<bool> (bypassValue.getValue());

    // Paths rather than rectangles, so that a fractional split is anti-aliased.
    const auto fillArea = [&g, bypassed] (juce::Rectangle<float> area, juce::Colour colour)
    {
        juce::Path path;
        path.addRectangle (area);
        g.setColour (bypassed ? desaturate (colour) : colour);
        g.fillPath (path);
    };

    // The image an opaque component is buffered to starts uninitialised: the high band's tint covers
    // every pixel, and the low band's is laid over it.
    g.fillAll (bypassed ? desaturate (highBandTint) : highBandTint);
    fillArea ({ 0.0f, 0.0f, std::max (x, 0.0f), h }, lowBandTint);
}
