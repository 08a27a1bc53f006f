#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Atoms
{
/** The look of an Atoms::ComboBox's text that owners get unless they install their own builder. */
struct ComboBoxDefaults
{
    /** The text in the combo-box font, right-aligned: light grey for a chosen item, dark grey for
        the placeholder, both brighter under the mouse. */
    static juce::AttributedString buildText (const juce::String& text, bool isItem, bool isMouseOver);
};
} // namespace Atoms
