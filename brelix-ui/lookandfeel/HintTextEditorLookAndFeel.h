#pragma once

#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"

namespace brelix
{
/** Draws a text editor as a style box with a hint text in its top-left corner. */
class HintTextEditorLookAndFeel : public StyledLookAndFeel
{
public:
    explicit HintTextEditorLookAndFeel (juce::String hint);

    void fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                   juce::TextEditor& editor) override;

private:
    juce::String hint;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HintTextEditorLookAndFeel)
};
} // namespace brelix
