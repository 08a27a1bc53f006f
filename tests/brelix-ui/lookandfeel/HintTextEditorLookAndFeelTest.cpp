/*
 * Paints HintTextEditorLookAndFeel's text editor background for a hint and for an empty hint, each
 * unhovered and hovered, and checks the outline colour, the rounded corners and where the hint's
 * ink falls.
 */
#include "brelix-ui/lookandfeel/HintTextEditorLookAndFeel.h"
#include "support/ComponentPixels.h"
#include "support/ScopedMouseOver.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>

using test_support::pixelNear;

TEST (HintTextEditorLookAndFeel, BoxHighlightedByHoverWithTheHintInItsTopLeftCorner)
{
    const test_support::StyledLooks looks;
    const juce::Colour text (0xffffff00);
    test_support::ScopedMouseOver mouse;

    for (const auto& hint : { juce::String ("Search"), juce::String() })
        for (const auto hovered : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "hint '" << hint << "', hovered " << hovered);
            // Each case gets a fresh look-and-feel because the hint is fixed at construction.
            brelix::HintTextEditorLookAndFeel lf (hint);
            looks.applyTo (lf.getDrawHelpers());

            juce::TextEditor editor;
            // The ink search below looks for this colour, so the hint is expected to be drawn in
            // the editor's text colour.
            editor.setColour (juce::TextEditor::textColourId, text);
            editor.setSize (120, 30);
            mouse.moveTo (hovered ? &editor : nullptr);

            juce::Image image (juce::Image::ARGB, 120, 30, true);
            {
                juce::Graphics g (image);
                lf.fillTextEditorBackground (g, 120, 30, editor);
            }
            test_support::saveSnapshot (image, "Hint_" + hint + juce::String ((int)hovered));

            EXPECT_TRUE (pixelNear (image, 60, 29, hovered ? looks.on.outlineHighlighted : looks.on.outline));
            // No joined edge: every corner round.
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
            EXPECT_EQ (image.getPixelAt (119, 29).getAlpha(), 0);

            const auto ink = test_support::colourBounds (image, text);

            // An empty hint must leave no ink at all.
            if (hint.isEmpty())
            {
                EXPECT_TRUE (ink.isEmpty());
                continue;
            }

            // The hint must start 4 to 6 px from the left and no higher than y = 5. It must end
            // within one default font height plus a pixel below that, and span its measured string
            // width to within 3 px.
            const juce::Font font;
            ASSERT_FALSE (ink.isEmpty());
            EXPECT_GE (ink.getX(), 4);
            EXPECT_LE (ink.getX(), 6);
            EXPECT_GE (ink.getY(), 5);
            EXPECT_LE (ink.getBottom(), 5 + (int)std::ceil (font.getHeight()) + 1);
            EXPECT_NEAR ((float)ink.getWidth(), font.getStringWidthFloat (hint), 3.0f);
        }
}
