/*
 * A look-and-feel that loads five embedded typefaces from BinaryData when it is constructed and
 * maps every requested font to one of them by typeface name and italic flag. getTooltipBounds
 * sizes a tooltip from the tooltip font, padding and the shadow's reach, then places it on
 * whichever side of the pointer faces the parent area's centre. drawTooltip removes the same
 * shadow extent to get back the box itself. The two therefore depend on sharing
 * Palette::tooltipShadowExtent and tooltipFont(). The constructor also sets a few TextEditor,
 * caret and Slider colours.
 */
#include "editor/VeskarLookAndFeel.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"

#include <BinaryData.h>

#include <limits>

namespace
{
// Builds a typeface from font data held in memory; the BinaryData size is passed on as size_t.
juce::Typeface::Ptr loadTypeface (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t)size);
}

// Text style 8 (Nunito Sans, 18). Sizing and drawing both use it, so the measured text fits the
// drawn box.
const juce::Font& tooltipFont()
{
    return TextStyles::get()[8];
}

const juce::Colour tooltipBackground { 0xff202224 };

// Room around the tooltip text inside its box, both sides together.
constexpr int tooltipTextPaddingX = 28;
constexpr int tooltipTextPaddingY = 12;
// Gaps between the pointer and the tooltip; the one to its right also clears the cursor's arrow.
constexpr int tooltipGapLeftOfPointer = 12;
constexpr int tooltipGapRightOfPointer = 24;
constexpr int tooltipGapVertical = 6;
} // namespace

VeskarLookAndFeel::VeskarLookAndFeel()
{
    // Every Face slot is filled here, before any font lookup can reach getTypefaceForFont.
    typefaces[nunitoSansRegular] =
        loadTypeface (BinaryData::NunitoSansRegular_ttf, BinaryData::NunitoSansRegular_ttfSize);
    typefaces[nunitoSansItalic] =
        loadTypeface (BinaryData::NunitoSansItalic_ttf, BinaryData::NunitoSansItalic_ttfSize);
    typefaces[redHatDisplayRegular] =
        loadTypeface (BinaryData::RedHatDisplayRegular_ttf, BinaryData::RedHatDisplayRegular_ttfSize);
    typefaces[redHatDisplay600] =
        loadTypeface (BinaryData::RedHatDisplay600_ttf, BinaryData::RedHatDisplay600_ttfSize);
    typefaces[redHatDisplay400] =
        loadTypeface (BinaryData::RedHatDisplay400_ttf, BinaryData::RedHatDisplay400_ttfSize);

    setColour (juce::TextEditor::backgroundColourId, Palette::editorGrey);
    setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::TextEditor::highlightColourId, Palette::white.withAlpha (0.2f));
    setColour (juce::CaretComponent::caretColourId, Palette::textGrey);
    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff3b3e3f));
    setColour (juce::Slider::textBoxTextColourId, Palette::iconGrey);
    setColour (juce::Slider::textBoxHighlightColourId, Palette::white.withAlpha (0.1f));
}

// "Red Hat Display 600" and "Red Hat Display 400" get their own faces, and any other "Red Hat
// Display…" name gets the regular one. Every other name, including an unknown one, falls back to
// Nunito Sans, italic or regular.
juce::Typeface::Ptr VeskarLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();

    if (name.startsWith ("Red Hat Display"))
    {
        if (name == "Red Hat Display 600")
            return typefaces[redHatDisplay600];
        if (name == "Red Hat Display 400")
            return typefaces[redHatDisplay400];
        return typefaces[redHatDisplayRegular];
    }

    return typefaces[font.isItalic() ? nunitoSansItalic : nunitoSansRegular];
}

juce::Rectangle<int> VeskarLookAndFeel::getTooltipBounds (const juce::String& tipText,
                                                          juce::Point<int> screenPos,
                                                          juce::Rectangle<int> parentArea)
{
    const auto& font = tooltipFont();
    const auto lines = juce::StringArray::fromLines (tipText);

    // The text width is that of the widest line, rounded up to whole pixels.
    int textWidth = 0;
    for (const auto& line : lines)
        textWidth = juce::jmax (textWidth, (int)std::ceil (font.getStringWidthFloat (line)));

    // Each line takes its font height rounded up: two lines at height 18 give 36.
    const int textHeight = (int)std::ceil (font.getHeight()) * lines.size();
    const auto& shadow = Palette::tooltipShadowExtent;

    // The shadow extent from Palette is 7 left, 3 right, 0 top and 10 bottom. So a 100 px wide,
    // two-line tip gives w = 100 + 28 + 10 = 138 and h = 36 + 12 + 10 = 58.
    const int w = textWidth + tooltipTextPaddingX + shadow.getLeftAndRight();
    const int h = textHeight + tooltipTextPaddingY + shadow.getTopAndBottom();

    // A pointer right of the parent's centre puts the box to its left, ending 12 px short of it.
    // With x = 500 and a centre of 400, x = 500 − 138 − 12 = 350; otherwise the box starts 24 px
    // right of the pointer.
    const int x = parentArea.getCentreX() < screenPos.x ? screenPos.x - w - tooltipGapLeftOfPointer
                                                        : screenPos.x + tooltipGapRightOfPointer;
    const int y = parentArea.getCentreY() < screenPos.y ? screenPos.y - h - tooltipGapVertical
                                                        : screenPos.y + tooltipGapVertical;

    // If the placement would leave the parent area, the box is moved back inside it.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void VeskarLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // Takes off the shadow's reach: a 138×58 component leaves a 128×48 box at (7, 0).
    const auto box = Palette::tooltipShadowExtent.subtractedFrom (juce::Rectangle<int> (width, height));

    // The shadow is drawn first so the background fill covers its part under the box.
    Palette::tooltipShadow.drawForRectangle (g, box);

    g.setColour (tooltipBackground);
    g.fillRect (box);

    g.setColour (Palette::iconGrey);
    // A 1 px outline drawn just inside the box's edge.
    g.drawRect (box, 1);

    g.setFont (tooltipFont());
    g.setColour (Palette::textGrey);
    // As many lines as the text needs; 0 leaves the squashing of a too-long line to JUCE's default.
    g.drawFittedText (text, box, juce::Justification::centred, std::numeric_limits<int>::max(), 0.0f);
}
