#include "brelix-ui/widgets/CyclingTextButton.h"

namespace brelix
{
CyclingTextButton::CyclingTextButton (juce::StringArray t, int width)
    : texts (std::move (t)), fixedWidth (width)
{
    setButtonText (texts[0]);
}

void CyclingTextButton::setIndex (int index)
{
    if (index < 0 || index >= texts.size() || index == currentIndex)
        return;

    currentIndex = index;
    setButtonText (texts[index]);
    listeners.call ([this] (Listener& l) { l.indexChanged (*this); });
}

int CyclingTextButton::getRequiredWidth()
{
    // Room for the button's rounded ends around the text.
    constexpr int padding = 16;

    const auto font = getLookAndFeel().getTextButtonFont (*this, getHeight());
    int widest = 0;

    for (const auto& text : texts)
        widest = juce::jmax (widest, (int)std::ceil (font.getStringWidthFloat (text)));

    return padding + widest;
}

void CyclingTextButton::clicked()
{
    // Without texts there is nothing to step through (and no count to wrap by).
    if (texts.isEmpty())
        return;

    setIndex ((currentIndex + 1) % texts.size());
}
} // namespace brelix
