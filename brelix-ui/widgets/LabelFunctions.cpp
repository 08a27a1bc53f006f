/*
 * Provides helpers that set up labels for fixed layouts and measure the width a text needs, plus a
 * label whose editor has its context menu turned off.
 */
#include "brelix-ui/widgets/LabelFunctions.h"

#include "brelix-ui/core/ApproximatelyEqual.h"

#include <cmath>
#include <limits>

namespace brelix
{
void setupLabel (juce::Label& label, const std::optional<juce::Font>& font,
                 const std::optional<juce::Colour>& colour)
{
    // Both setters repaint only on a change.
    label.setBorderSize (juce::BorderSize<int> (0));

    // The scale is written only when it is not already about 1.
    if (! approximatelyEqualWithin (label.getMinimumHorizontalScale(), 1.0f,
                                    std::numeric_limits<float>::min(), std::numeric_limits<float>::epsilon()))
        label.setMinimumHorizontalScale (1.0f);

    if (font.has_value())
        label.setFont (*font);

    if (colour.has_value())
        label.setColour (juce::Label::textColourId, *colour);
}

int getLabelTextWidth (const juce::Label& label, const std::optional<juce::String>& text)
{
    // The label's own font is used even when another text is given. For example, 40.2 px of text
    // with a 2 px border on each side gives 41 + 2 + 2 = 45.
    const auto textWidth = label.getFont().getStringWidthFloat (text.value_or (label.getText()));
    const auto border = label.getBorderSize();
    return (int)std::ceil (textWidth) + border.getLeft() + border.getRight();
}

juce::TextEditor* LabelWithoutTextEditorPopup::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    // The base class creates the editor; only its popup menu setting is changed here.
    editor->setPopupMenuEnabled (false);
    return editor;
}
} // namespace brelix
