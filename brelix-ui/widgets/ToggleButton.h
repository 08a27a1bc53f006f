#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix::Components
{
/** An on/off button whose drawing is a replaceable plain function. Its two texts travel to that
    function as the component properties "brx::OnTextId" and "brx::OffTextId", so any painter can
    show them without knowing this class.
*/
class ToggleButton : public juce::Button
{
public:
    using PaintFunction = void (*) (juce::Graphics&, juce::Button&);

    /** The button is named with the on text and toggles its state when clicked. */
    ToggleButton (const juce::String& onText, const juce::String& offText);

    void setTexts (const juce::String& onText, const juce::String& offText);

    /** A translucent white background, with an amber square in the middle while on. */
    static void paintDefault (juce::Graphics& g, juce::Button& button);

    PaintFunction paintFunction = &paintDefault;

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButton)
};
} // namespace brelix::Components
