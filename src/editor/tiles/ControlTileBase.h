#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the control tiles in the editor's bottom row: a dark background whose outer corners
    are rounder at the row's ends, and an active flag that the tiles show by greying their controls
    (they are inactive while the plug-in is bypassed). */
class ControlTileBase : public juce::Component
{
public:
    /** Corner styles: the row's right end, its left end, and a tile between them. */
    enum CornerStyle
    {
        rightEnd = 1,
        leftEnd = 2,
        inner = 3
    };

    /** Any style other than rightEnd and leftEnd draws as inner. */
    explicit ControlTileBase (int cornerStyle);

    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return active; }

    void paint (juce::Graphics& g) override;

    /** The tile's background path for its size and corner style. */
    static juce::Path makeBackgroundPath (int cornerStyle, juce::Rectangle<float> bounds);

    static constexpr juce::uint32 backgroundColour = 0xff292b2e;

protected:
    /** Called by setActive when the flag changes; tiles recolour their children here. */
    virtual void activeStateChanged() {}

    int getCornerStyle() const noexcept { return cornerStyle; }

private:
    const int cornerStyle;
    bool active = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlTileBase)
};
