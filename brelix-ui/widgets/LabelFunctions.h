#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace brelix
{
/** Gives the label no border and no horizontal squeezing of its text, then applies the font and the
    text colour (juce::Label::textColourId) when given. */
void setupLabel (juce::Label& label, const std::optional<juce::Font>& font = {},
                 const std::optional<juce::Colour>& colour = {});

/** The width in whole pixels that the label needs for the text (its own text when none is given) in
    its font, including its left and right border. */
int getLabelTextWidth (const juce::Label& label, const std::optional<juce::String>& text = {});

/** A label whose text editor shows no right-click menu. */
class LabelWithoutTextEditorPopup : public juce::Label
{
public:
    using juce::Label::Label;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelWithoutTextEditorPopup)
};
} // namespace brelix
