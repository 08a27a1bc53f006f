#pragma once

#include "brelix-ui/drawing/Icon.h"

namespace brelix
{
/** True when the colour id is specified on the component or any of its parents, or else in the
    look-and-feel that applies to the component. */
bool isColourAvailable (const juce::Component& component, int colourId);

/** A button that shows one icon while its toggle state is off and one while it is on, tinted by
    the colour ids below when they are available, else in the icons' own colours. */
class IconButton : public juce::Button
{
public:
    enum ColourIds
    {
        iconColourId = 0x4000100,
        iconOnColourId = 0x4000101,
        iconHighlightedColourId = 0x4000102,
        iconOnHighlightedColourId = 0x4000103
    };

    /** Which parts of an icon the tint replaces; any other value acts as fillAndStroke. */
    enum ColouringMode : int
    {
        fill = 0,
        stroke = 1,
        fillAndStroke = 2
    };

    struct Icons
    {
        Icon offIcon;
        /** When empty, setIcons fills it with a copy of the off icon. */
        std::optional<Icon> onIcon {};
        /** juce::RectanglePlacement flags for drawing into the button's bounds. */
        int placement = juce::RectanglePlacement::centred;
        /** A ColouringMode; also used while on when colouringModeOn is empty. */
        int colouringModeOff = fill;
        std::optional<int> colouringModeOn {};
    };

    IconButton();

    void setIcons (Icons newIcons);

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
    void colourChanged() override;

private:
    std::optional<Icons> icons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
};
} // namespace brelix
