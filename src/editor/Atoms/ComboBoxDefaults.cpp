/*
 * Builds the default combo box text in the TextStyles entry, coloured by whether an item is shown,
 * brightened under the mouse and aligned right.
 */
#include "editor/Atoms/ComboBoxDefaults.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"

namespace Atoms
{
juce::AttributedString ComboBoxDefaults::buildText (const juce::String& text, bool isItem, bool isMouseOver)
{
    constexpr float hoverBrightening = 0.4f;
    constexpr int comboBoxTextStyle = 5;

    auto colour = isItem ? Palette::textGrey : Palette::darkGrey;

    if (isMouseOver)
        colour = colour.brighter (hoverBrightening);

    juce::AttributedString result;
    result.append (text, TextStyles::get()[comboBoxTextStyle], colour);
    result.setJustification (juce::Justification::centredRight);
    return result;
}
} // namespace Atoms
