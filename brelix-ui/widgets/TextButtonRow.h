#pragma once

#include "brelix-ui/widgets/CyclingTextButton.h"

#include <memory>

namespace brelix
{
/** A component with a cycling text button at its right; the component takes the rest of the width. */
class TextButtonRow : public juce::Component
{
public:
    TextButtonRow (std::unique_ptr<juce::Component> mainComponent, juce::StringArray buttonTexts,
                   int buttonFixedWidth = 0);

    juce::Component& getMainComponent() { return *mainComponent; }
    CyclingTextButton& getButton() { return button; }

    void resized() override;

private:
    std::unique_ptr<juce::Component> mainComponent;
    CyclingTextButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextButtonRow)
};
} // namespace brelix
