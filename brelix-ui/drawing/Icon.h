#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace brelix
{
/** Replaces the colours of every visible fill and stroke in the drawable (recursively through
    composites) by the fill and stroke colour; text takes the fill colour, and so does an image's
    overlay. Fills and strokes that are invisible stay so, so unfilled outlines stay unfilled. */
void recolourDrawable (juce::Drawable& drawable, juce::Colour fillColour, juce::Colour strokeColour);

/** A pictogram: one owned drawable, usually parsed from SVG text, and a scale.

    Copies are deep. Recolouring and drawing change the icon's own drawable; a null drawable (SVG
    text that did not parse) recolours, copies and draws as nothing.
*/
class Icon
{
public:
    /** Parses the null-terminated UTF-8 SVG text and, when a colour is given, recolours the
        drawable's fills and strokes with it. */
    explicit Icon (const char* svgText, const std::optional<juce::Colour>& colour = std::nullopt);
    Icon (const char* svgText, juce::Colour colour);
    explicit Icon (std::unique_ptr<juce::Drawable> drawable);

    Icon (const Icon& other);
    Icon& operator= (const Icon& other);
    Icon (Icon&&) noexcept = default;
    Icon& operator= (Icon&&) noexcept = default;
    ~Icon() = default;

    /** A deep copy. */
    Icon clone() const;

    void recolour (juce::Colour fillColour, juce::Colour strokeColour);
    void recolour (juce::Colour colour);

    /** Draws the drawable into the area by the placement. When the placement limits resizing
        (onlyReduceInSize or onlyIncreaseInSize), the result is also scaled by `scale` about the
        area's centre. Sets the drawable's transform. */
    void draw (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement);

    std::unique_ptr<juce::Drawable> drawable;
    /** Applied only when drawn with a placement that limits resizing. */
    float scale = 1.0f;
};
} // namespace brelix
