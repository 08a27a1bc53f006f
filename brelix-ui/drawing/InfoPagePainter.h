#pragma once

#include "brelix-ui/drawing/ImageSequence.h"

namespace brelix
{
/** An information page (an about box, say): a main text and a footer, laid out by the page's owner
    and painted by an InfoPagePainter. */
class InfoPage : public juce::Component
{
public:
    InfoPage();
    ~InfoPage() override;

    juce::TextLayout& getMainText() noexcept { return mainText; }
    const juce::TextLayout& getMainText() const noexcept { return mainText; }
    juce::TextLayout& getFooter() noexcept { return footer; }
    const juce::TextLayout& getFooter() const noexcept { return footer; }

private:
    juce::TextLayout mainText, footer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPage)
};

/** Paints an InfoPage inside a 30-pixel margin: the main text at the top left, a picture (the first
    frame of an image sequence) at the top right, the footer at the bottom and the logo at the bottom
    right, one line of text above the bottom. Message thread only.
*/
class InfoPagePainter
{
public:
    /** The sequence may be null (no picture) and is not owned; the font's height sets how far the
        logo is lifted. A null logo is left out. */
    InfoPagePainter (juce::Font font, ImageSequence* picture, std::unique_ptr<juce::Drawable> logo);
    ~InfoPagePainter();

    void paintInfoPage (juce::Graphics& g, const InfoPage& page, int unused) const;

private:
    juce::Font font;
    ImageSequence* sequence;
    std::unique_ptr<juce::Drawable> logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPagePainter)
};
} // namespace brelix
