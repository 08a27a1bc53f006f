/*
 * Checks the label helpers. getLabelTextWidth gives the rounded-up width of a text in the label's
 * font plus its left and right borders, using the label's own text by default. setupLabel resets
 * the border and minimum horizontal scale and applies a font or text colour only when one is
 * given. LabelWithoutTextEditorPopup opens an editor whose popup menu is disabled.
 */
#include "brelix-ui/widgets/LabelFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (LabelFunctions, TextWidthIsTheRoundedUpFontWidthPlusTheSideBorders)
{
    juce::Label label ({}, "Own text");
    label.setFont (juce::Font (17.0f));
    // BorderSize takes top, left, bottom, right, so the side borders are 5 and 11.
    label.setBorderSize ({ 3, 5, 7, 11 });

    // An empty text has no width, leaving only the side borders, 5 + 11 = 16.
    EXPECT_EQ (brelix::getLabelTextWidth (label, juce::String()), 5 + 11);

    const auto expectedFor = [&] (const juce::String& text)
    { return (int)std::ceil (label.getFont().getStringWidthFloat (text)) + 5 + 11; };

    ASSERT_GT (label.getFont().getStringWidthFloat ("Own text"), 0.0f);
    // Without a text argument, the label's own text is measured.
    EXPECT_EQ (brelix::getLabelTextWidth (label), expectedFor ("Own text"));
    EXPECT_EQ (brelix::getLabelTextWidth (label, juce::String ("Other, longer text")),
               expectedFor ("Other, longer text"));
}

TEST (LabelFunctions, SetupResetsBorderAndScaleAndAppliesOnlyWhatIsGiven)
{
    // Gives each label non-default border, scale and font, so any reset or change by setupLabel
    // shows.
    const auto makeLabel = []
    {
        auto label = std::make_unique<juce::Label>();
        label->setBorderSize ({ 1, 2, 3, 4 });
        label->setMinimumHorizontalScale (0.5f);
        label->setFont (juce::Font (11.0f));
        return label;
    };

    {
        auto label = makeLabel();
        // With neither font nor colour, the font is kept and no text colour is set.
        brelix::setupLabel (*label);
        EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (0));
        EXPECT_EQ (label->getMinimumHorizontalScale(), 1.0f);
        EXPECT_EQ (label->getFont().getHeight(), 11.0f);
        EXPECT_FALSE (label->isColourSpecified (juce::Label::textColourId));
    }
    {
        auto label = makeLabel();
        brelix::setupLabel (*label, juce::Font (23.0f, juce::Font::bold));
        EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (0));
        EXPECT_EQ (label->getFont().getHeight(), 23.0f);
        EXPECT_TRUE (label->getFont().isBold());
        EXPECT_FALSE (label->isColourSpecified (juce::Label::textColourId));
    }
    {
        auto label = makeLabel();
        // A colour alone sets the text colour and leaves the font at 11.
        brelix::setupLabel (*label, std::nullopt, juce::Colour (0xff336699));
        EXPECT_EQ (label->getMinimumHorizontalScale(), 1.0f);
        EXPECT_EQ (label->getFont().getHeight(), 11.0f);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff336699));
    }
}

TEST (LabelFunctions, LabelWithoutPopupGivesItsEditorNoMenu)
{
    brelix::LabelWithoutTextEditorPopup label ("name", "text");
    // The plain label is the control, showing that a default editor does have the menu.
    juce::Label plainLabel ("name", "text");
    label.setSize (100, 20);
    plainLabel.setSize (100, 20);

    label.showEditor();
    plainLabel.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    ASSERT_NE (plainLabel.getCurrentTextEditor(), nullptr);

    EXPECT_FALSE (label.getCurrentTextEditor()->isPopupMenuEnabled());
    EXPECT_TRUE (plainLabel.getCurrentTextEditor()->isPopupMenuEnabled());
    EXPECT_EQ (label.getCurrentTextEditor()->getText(), "text");

    // Both editors are closed before their labels go out of scope.
    label.hideEditor (true);
    plainLabel.hideEditor (true);
}
