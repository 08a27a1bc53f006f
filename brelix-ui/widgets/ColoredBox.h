#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** A component filled with one colour, for example a section background of the layout engine.
    The colour lives under backgroundColourId, so a look-and-feel or setColour can change it later.
*/
class ColoredBox : public juce::Component
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x9000100
    };

    explicit ColoredBox (juce::Colour colour);

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColoredBox)
};
} // namespace brelix
