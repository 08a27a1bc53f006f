/*
 * Parses SVG text into an owned drawable, recolours its visible fills and strokes by walking
 * composites recursively, and draws it through a placement transform. Copies go through
 * createCopy, so each Icon owns its own drawable. Every operation first checks for a null
 * drawable, so text that failed to parse makes an icon that does nothing. Each draw rewrites the
 * drawable's transform, so the drawable keeps the transform of the last draw.
 */
#include "brelix-ui/drawing/Icon.h"

namespace brelix
{
namespace
{
std::unique_ptr<juce::Drawable> parseSvg (const char* svgText)
{
    // Only text whose root element is svg reaches the SVG parser; other or unparseable text yields
    // a null drawable.
    if (const auto svg = juce::parseXMLIfTagMatches (juce::String::fromUTF8 (svgText), "svg"))
        return juce::Drawable::createFromSVG (*svg);

    return nullptr;
}

std::unique_ptr<juce::Drawable> copyOf (const std::unique_ptr<juce::Drawable>& drawable)
{
    return drawable != nullptr ? drawable->createCopy() : nullptr;
}

// Invisible means a transparent colour or a gradient whose stops are all transparent.
bool isVisible (const juce::FillType& fill)
{
    return ! fill.isInvisible();
}
} // namespace

void recolourDrawable (juce::Drawable& drawable, juce::Colour fillColour, juce::Colour strokeColour)
{
    // Each branch handles one kind of drawable; a kind matched by no branch is left unchanged.
    if (auto* shape = dynamic_cast<juce::DrawableShape*> (&drawable))
    {
        if (isVisible (shape->getFill()))
            shape->setFill (fillColour);

        if (isVisible (shape->getStrokeFill()))
            shape->setStrokeFill (strokeColour);
    }
    else if (auto* text = dynamic_cast<juce::DrawableText*> (&drawable))
    {
        text->setColour (fillColour);
    }
    else if (auto* image = dynamic_cast<juce::DrawableImage*> (&drawable))
    {
        image->setOverlayColour (fillColour);
    }
    else if (auto* composite = dynamic_cast<juce::DrawableComposite*> (&drawable))
    {
        // Children that are not drawables are skipped; each drawable child gets the same colour
        // pair, at any depth of nesting.
        for (auto* child : composite->getChildren())
            if (auto* childDrawable = dynamic_cast<juce::Drawable*> (child))
                recolourDrawable (*childDrawable, fillColour, strokeColour);
    }
}

Icon::Icon (const char* svgText, const std::optional<juce::Colour>& colour) : drawable (parseSvg (svgText))
{
    if (colour.has_value())
        recolour (*colour);
}

Icon::Icon (const char* svgText, juce::Colour colour) : Icon (svgText, std::optional<juce::Colour> (colour))
{
}

Icon::Icon (std::unique_ptr<juce::Drawable> d) : drawable (std::move (d)) {}

Icon::Icon (const Icon& other) : drawable (copyOf (other.drawable)), scale (other.scale) {}

Icon& Icon::operator= (const Icon& other)
{
    // Self-assignment is skipped, avoiding a needless copy of the drawable.
    if (this != &other)
    {
        drawable = copyOf (other.drawable);
        scale = other.scale;
    }

    return *this;
}

Icon Icon::clone() const
{
    return Icon (*this);
}

void Icon::recolour (juce::Colour fillColour, juce::Colour strokeColour)
{
    if (drawable != nullptr)
        recolourDrawable (*drawable, fillColour, strokeColour);
}

void Icon::recolour (juce::Colour colour)
{
    recolour (colour, colour);
}

void Icon::draw (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement)
{
    if (drawable == nullptr)
        return;

    constexpr auto resizeLimitingFlags =
        juce::RectanglePlacement::onlyReduceInSize | juce::RectanglePlacement::onlyIncreaseInSize;

    // The extra scale applies only when the placement limits resizing; e.g. with scale 0.5 and
    // onlyReduceInSize, an icon fitted to fill a 40x40 area ends up 20x20 about the area's centre.
    const auto scaling =
        (placement.getFlags() & resizeLimitingFlags) != 0
            ? juce::AffineTransform::scale (scale, scale, area.getCentreX(), area.getCentreY())
            : juce::AffineTransform();

    // The fit maps the drawable's own bounds into the area first, and the optional scaling
    // follows, so its centre is in area coordinates.
    const auto transform =
        placement.getTransformToFit (drawable->getDrawableBounds(), area).followedBy (scaling);

    // An empty area or a zero scale leaves nothing to see, and JUCE refuses a singular transform
    // for a component (which a drawable is).
    if (transform.isSingularity())
        return;

    drawable->setTransform (transform);
    // The transform was set on the drawable itself, so drawing changes the icon's state; opacity 1
    // draws it fully opaque.
    drawable->draw (g, 1.0f);
}
} // namespace brelix
