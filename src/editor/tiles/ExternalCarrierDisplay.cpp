/*
 * Draws the sidechain carrier display: the base recessed box and picture, a faint horizontal
 * midline, and a small dot meter in the lower-left corner. The meter repaints on a 100 ms timer,
 * reading the processor's sidechain level at each paint, converting it to decibels and lighting
 * dots from the left. The carrier-enabled value sets the meter's enabled state, which switches lit
 * dots from yellow to grey.
 */
#include "editor/tiles/ExternalCarrierDisplay.h"

#include "Processor.h"
#include "editor/Editor.h"
#include "editor/Palette.h"

#include <BinaryData.h>

#include <cmath>

ExternalCarrierDisplay::LevelSegmentMeterView::LevelSegmentMeterView (Editor& editorToUse)
    : editor (&editorToUse)
{
    constexpr int repaintIntervalMs = 100;
    startTimer (repaintIntervalMs);
}

void ExternalCarrierDisplay::LevelSegmentMeterView::timerCallback()
{
    repaint();
}

void ExternalCarrierDisplay::LevelSegmentMeterView::paint (juce::Graphics& g)
{
    const float level = editor->getProcessor().getSideChainLevel();
    // A level of zero or below has no logarithm, so it goes straight to the floor, as does
    // anything quieter than floorDecibels; levels at or above 0 dB light every dot.
    const float decibels =
        level > 0.0f ? juce::jmax (20.0f * std::log10 (level), floorDecibels) : floorDecibels;
    const float proportion = juce::NormalisableRange<float> (floorDecibels, 0.0f).convertTo0to1 (decibels);

    const float w = (float)getWidth(), h = (float)getHeight();
    const float segmentWidth = w / (float)numSegments;
    const auto lit = isEnabled() ? Palette::yellow : Palette::meterGrey;
    const juce::Colour unlit (0xff2a2c2e);
    constexpr float dotSize = 3.0f;

    for (int i = 0; i < numSegments; ++i)
    {
        // Dot i lights when the level's share of the width passes the dot's left edge. Example: at
        // -27 dB the proportion is 0.5; dots 0 to 2 light, and dot 3 stays unlit because 0.5 times
        // the width equals its left edge exactly.
        g.setColour (w * proportion > segmentWidth * (float)i ? lit : unlit);
        g.fillEllipse (segmentWidth * ((float)i + 0.5f) - dotSize / 2.0f, h / 2.0f - dotSize / 2.0f, dotSize,
                       dotSize);
    }
}

//==============================================================================
ExternalCarrierDisplay::ExternalCarrierDisplay (Editor& editor)
    : CarrierDisplayBase (brelix::Icon (BinaryData::wave_svg), brelix::Icon (BinaryData::wave_inactive_svg)),
      enabledCallback (editor.getProcessor().getCarrierEnabledValue(),
                       [this] (const bool& enabled) { meter.setEnabled (enabled); }),
      meter (editor)
{
    addAndMakeVisible (meter);
    // Sets the meter's enabled state from the carrier-enabled value at once instead of waiting for
    // its first change.
    enabledCallback.triggerAsyncCall();
}

void ExternalCarrierDisplay::paint (juce::Graphics& g)
{
    CarrierDisplayBase::paint (g);

    const float w = (float)getWidth(), h = (float)getHeight();
    g.setColour (juce::Colour (0x1aa1a2a3));
    g.drawLine (0.0f, h / 2.0f, w, h / 2.0f, 1.0f);
}

void ExternalCarrierDisplay::resized()
{
    CarrierDisplayBase::resized();

    // The meter sits in the bottom-left corner, 5 pixels in, a quarter of the inner width wide, and
    // at most 10 pixels high, shrinking to nothing in a display too low for it.
    constexpr int inset = 5;
    constexpr int maximumHeight = 10;
    const int w = getWidth(), h = getHeight();
    const int meterHeight = juce::jmin (maximumHeight, juce::jmax (0, h - 2 * inset));
    // Example: a 100 by 40 display gives a 22 by 10 meter placed at (5, 25).
    const int meterWidth = w > 2 * inset ? (w - 2 * inset) / 4 : 0;
    meter.setBounds (inset, h - inset - meterHeight, meterWidth, meterHeight);
}
