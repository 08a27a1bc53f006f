/*
 * Places a picture, a logo, a footer and the main text inside fixed margins of an InfoPage and
 * paints them in that order, so later items draw over earlier ones. Each item is clamped so that
 * it does not exceed the content area.
 */
#include "brelix-ui/drawing/InfoPagePainter.h"

namespace brelix
{
InfoPage::InfoPage() = default;
InfoPage::~InfoPage() = default;

InfoPagePainter::InfoPagePainter (juce::Font fontToUse, ImageSequence* picture,
                                  std::unique_ptr<juce::Drawable> logoToDraw)
    : font (std::move (fontToUse)), sequence (picture), logo (std::move (logoToDraw))
{
}

InfoPagePainter::~InfoPagePainter() = default;

void InfoPagePainter::paintInfoPage (juce::Graphics& g, const InfoPage& page, int) const
{
    constexpr int margin = 30;
    constexpr int top = 20;
    // The logo never grows beyond its design size.
    constexpr int logoWidth = 101;
    constexpr int logoHeight = 41;

    // Content sizes are clamped at 0 for pages smaller than the margins; e.g. a 400x300 page gives
    // a 340x260 content area whose right edge is at 370 and bottom at 280.
    const auto contentWidth = juce::jmax (page.getWidth() - 2 * margin, 0);
    const auto contentHeight = juce::jmax (page.getHeight() - 2 * top, 0);
    const auto right = contentWidth + margin;
    const auto bottom = contentHeight + top;

    if (sequence != nullptr)
    {
        // The sequence's bounds are at twice the display size.
        const auto bounds = sequence->getBounds();
        // Halving turns the sequence's bounds into display size; e.g. 200-pixel-wide frames take
        // 100 pixels, flush with the content's right edge.
        const auto pictureWidth = juce::jmin (contentWidth, bounds.getWidth() / 2);
        sequence->drawFirstFrame (g, 0,
                                  juce::Rectangle<int> (right - pictureWidth, top, pictureWidth,
                                                        juce::jmax (bounds.getHeight() / 2, 0))
                                      .toFloat());
    }

    if (logo != nullptr)
    {
        const auto width = juce::jmin (contentWidth, logoWidth);
        const auto height = juce::jmin (contentHeight, logoHeight);
        // Width and height are clamped separately, and the logo's bottom sits one font height
        // above the content bottom; the drawable is centred within this area.
        const juce::Rectangle<float> logoArea (
            (float)(right - width), (float)(bottom - height) - font.getHeight(), (float)width, (float)height);
        logo->drawWithin (g, logoArea, juce::RectanglePlacement::centred, 1.0f);
    }

    const auto& footer = page.getFooter();
    // The footer keeps its laid-out height unless the content is shorter, and its bottom meets the
    // content bottom.
    const auto footerHeight = juce::jmin ((float)contentHeight, footer.getHeight());
    footer.draw (g, { (float)margin, (float)bottom - footerHeight, (float)contentWidth, footerHeight });

    const auto& mainText = page.getMainText();
    mainText.draw (g, { (float)margin, (float)top, (float)contentWidth,
                        juce::jmin ((float)contentHeight, mainText.getHeight()) });
}
} // namespace brelix
