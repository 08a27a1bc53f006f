#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The colour of the first id in the list that the component itself or the look-and-feel that
    applies to it specifies; the fallback when none does.

    Parents' own colours are not consulted, so a widget's looks cannot leak in from whatever panel
    it happens to sit in. An empty pointer consults JUCE's default look-and-feel only.
*/
juce::Colour findColourWithFallbacks (juce::Component::SafePointer<juce::Component> component,
                                      const juce::Array<int>& colourIds, juce::Colour fallback);
