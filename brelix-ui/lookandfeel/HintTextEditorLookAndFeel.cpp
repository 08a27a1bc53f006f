/*
 * Paints a text editor's background as a style box, lit while the mouse is over an enabled editor,
 * and then writes a fixed hint text in its top-left corner.
 */
#include "brelix-ui/lookandfeel/HintTextEditorLookAndFeel.h"

#include "brelix-ui/animation/MouseOver.h"

namespace brelix
{
HintTextEditorLookAndFeel::HintTextEditorLookAndFeel (juce::String h) : hint (std::move (h)) {}

void HintTextEditorLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                          juce::TextEditor& editor)
{
    const auto enabled = editor.isEnabled();
    drawStyleBox (g, { (float)width, (float)height }, false, enabled && isMouseOverComponent (editor, true),
                  enabled, 0);

    // An empty hint draws nothing beyond the box.
    if (hint.isEmpty())
        return;

    // Clear of the box's outline and top shadow.
    constexpr int hintOffsetX = 4, hintOffsetY = 5;

    // The saved state takes back the origin shift and the colour once the hint is drawn; the hint
    // is drawn whatever text the editor holds.
    const juce::Graphics::ScopedSaveState state (g);
    g.setOrigin (hintOffsetX, hintOffsetY);
    g.setColour (editor.findColour (juce::TextEditor::textColourId));
    g.drawText (hint, 0, 0, width, height, juce::Justification::topLeft);
}
} // namespace brelix
