#include "brelix-ui/widgets/TextButtonRow.h"

namespace brelix
{
TextButtonRow::TextButtonRow (std::unique_ptr<juce::Component> main, juce::StringArray buttonTexts,
                              int buttonFixedWidth)
    : mainComponent (std::move (main)), button (std::move (buttonTexts), buttonFixedWidth)
{
    jassert (mainComponent != nullptr);
    addAndMakeVisible (*mainComponent);
    addAndMakeVisible (button);
}

void TextButtonRow::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    // The button's font follows its height, so it gets the row's height before it is measured.
    button.setSize (button.getWidth(), height);
    const auto buttonWidth = button.getFixedWidth() >= 1 ? button.getFixedWidth() : button.getRequiredWidth();
    const auto shownWidth = juce::jmin (width, buttonWidth);

    mainComponent->setBounds (0, 0, juce::jmax (width - buttonWidth, 0), height);
    button.setBounds (width - shownWidth, 0, shownWidth, height);
}
} // namespace brelix
