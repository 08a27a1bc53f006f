#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The editor's look-and-feel: every font name maps to one of the embedded typefaces, tooltips get
    a shadowed dark box, and a few JUCE widget colours are set. Everything else is LookAndFeel_V4's. */
class VeskarLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VeskarLookAndFeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

private:
    enum Face
    {
        nunitoSansRegular,
        nunitoSansItalic,
        redHatDisplayRegular,
        redHatDisplay600,
        redHatDisplay400,
        numFaces
    };

    std::array<juce::Typeface::Ptr, numFaces> typefaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeskarLookAndFeel)
};
