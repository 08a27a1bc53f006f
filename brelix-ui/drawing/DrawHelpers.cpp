/*
 * Paints button-like shapes from a stack of configurations, each holding an on and an off Look
 * with colours, corner radius, shadow width and outline thickness. The const painters read the top
 * entry through getLook, and a ScopedConfiguration pushes a copy of it so that setLook changes
 * last only for that scope. The other helpers take their sizes and colours as arguments: path
 * builders for rounded, connected-edge and text shapes, plus fills, fading edge gradients and a
 * stroke kept inside a path's bounds. paintSwitch and paintToggle use these with colours and style
 * properties read from the button through ButtonStyle and the ColourRole id sets.
 */
#include "brelix-ui/drawing/DrawHelpers.h"

#include "brelix-ui/lookandfeel/ColourLookup.h"
#include "brelix-ui/animation/MouseOver.h"
#include "brelix-ui/lookandfeel/StyleIdentifiers.h"

namespace brelix
{
namespace
{
// Scales the brightness of the six colour fields only; cornerRadius, shadowWidth and
// outlineThickness are kept as they are.
DrawHelpers::Look withMultipliedBrightness (DrawHelpers::Look look, float amount)
{
    for (auto* colour : { &look.background, &look.topShadow, &look.sideShadow, &look.outline,
                          &look.outlineHighlighted, &look.outlineDown })
        *colour = colour->withMultipliedBrightness (amount);

    return look;
}

DrawHelpers::Configuration createDefaultConfiguration()
{
    DrawHelpers::Look on;
    on.background = juce::Colour (0xff3a3a3a);
    // The toolkit's shade colour, strong from the top and faint from the sides, as light from above.
    on.topShadow = juce::Colour (0x99171817);
    on.sideShadow = juce::Colour (0x66171817);
    // Outline greys from dim to bright for normal, highlighted and down.
    on.outline = juce::Colour (0xff666666);
    on.outlineHighlighted = juce::Colour (0xffa5a5a5);
    on.outlineDown = juce::Colour (0xfff1f1f1);
    on.cornerRadius = 4.0f;
    on.shadowWidth = 5.0f;
    on.outlineThickness = 1.0f;

    // The off look is the on look at half brightness, with the same sizes.
    return { on, withMultipliedBrightness (on, 0.5f) };
}

/** Colour ids of one painted role: the base id (0 for none), the id used while on and the id used
    while off, and the colour when none of them is set. */
struct ColourRole
{
    // base is skipped when 0, so a role such as knobRole is looked up by its on and off ids alone.
    int base, on, off;
    juce::Colour fallback;
};

const ColourRole backgroundRole { 0x200001, 0x200101, 0x200106, juce::Colour (0x00ffffff) };
const ColourRole outlineRole { 0x200002, 0x200102, 0x200107, juce::Colour (0xff9c9c9c) };
// Shares the base id with outlineRole but has its own on and off ids, which paintToggle uses while
// the mouse is over the button.
const ColourRole hoverOutlineRole { 0x200002, 0x200103, 0x200108, juce::Colour (0xff9c9c9c) };
const ColourRole shadowRole { 0x200003, 0x200104, 0x200109, juce::Colour (0xff171817) };
const ColourRole knobRole { 0, 0x200201, 0x200202, juce::Colour (0xffffffff) };
const ColourRole textRole { 0x200000, 0x200100, 0x200105, juce::Colour (0xffffffff) };

/** What both switch painters read from the button: its state, colours and style properties. */
class ButtonStyle
{
public:
    // The toggle state and the dimming are read once here, so a ButtonStyle reflects the button as
    // it was at construction.
    explicit ButtonStyle (juce::Button& b)
        : button (b), on (b.getToggleState()),
          dimming (b.isEnabled() ? 1.0f : 0.5f) // isEnabled sees the parents too
    {
    }

    /** The role's colour, the state's own id first, then the on id, then the base id; dimmed while
        the button is disabled. */
    juce::Colour colour (const ColourRole& role) const
    {
        // Lookup order, traced: while off the ids are off, on, base; while on they are on, base; a
        // base of 0 is left out. For outlineRole off, findColourWithFallbacks gets 0x200107,
        // 0x200102, 0x200002 and the fallback.
        juce::Array<int> ids;

        if (! on)
            ids.add (role.off);

        ids.add (role.on);

        if (role.base != 0)
            ids.add (role.base);

        // The dimming applies to whatever colour is found, the fallback included.
        return findColourWithFallbacks (&button, ids, role.fallback).withMultipliedBrightness (dimming);
    }

    float number (const juce::Identifier& id) const
    {
        // A missing property reads as 0, which turns the corner radius and shadow width off.
        return (float)button.getProperties().getWithDefault (id, 0.0);
    }

    juce::String text (const juce::Identifier& id) const { return button.getProperties()[id].toString(); }

    juce::Font font (float height) const
    {
        // Both the font name and the typeface name come from the button's properties.
        return juce::Font (text (brx::FontNameId), text (brx::FontTypefaceNameId), height);
    }

    juce::Button& button;
    const bool on;

private:
    const float dimming;
};

juce::ColourGradient fadingGradient (juce::Colour colour, juce::Point<float> from, juce::Point<float> to)
{
    // Fades linearly (not radially) from the colour at from to the same colour fully transparent
    // at to.
    return juce::ColourGradient (colour, from, colour.withAlpha ((juce::uint8)0), to, false);
}
} // namespace

//==============================================================================
DrawHelpers::ScopedConfiguration::ScopedConfiguration (DrawHelpers& h) : helpers (&h)
{
    // Pushes a copy of the current top, so setLook inside the scope edits the copy and the outer
    // configuration stays untouched.
    helpers->stack.push_back (helpers->stack.back());
}

DrawHelpers::ScopedConfiguration::~ScopedConfiguration()
{
    // Never pops the last entry, so getLook always has a configuration to read.
    if (helpers->stack.size() > 1)
        helpers->stack.pop_back();
}

// The stack starts with exactly one entry, the default configuration.
DrawHelpers::DrawHelpers() : stack { createDefaultConfiguration() } {}

DrawHelpers::Look DrawHelpers::getLook (bool on) const
{
    // Returns a copy of the top configuration's look for that state.
    return on ? stack.back().on : stack.back().off;
}

// Writes the top entry only, so the change is undone when the enclosing ScopedConfiguration ends.
void DrawHelpers::setLook (bool on, const Look& look)
{
    (on ? stack.back().on : stack.back().off) = look;
}

//==============================================================================
juce::Path DrawHelpers::createRoundedRectanglePath (float x, float y, float width, float height,
                                                    float topLeftRadius, float topRightRadius,
                                                    float bottomRightRadius, float bottomLeftRadius)
{
    using juce::MathConstants;

    // Corners go clockwise from the top-left, each arc rotated a further quarter turn. Each later
    // corner continues the sub-path, so the join draws the straight edge between corners. Example:
    // x=0, y=0, 10 by 10, all radii 2: arc centres (2,2), (8,2), (8,8), (2,8).
    juce::Path path;

    // A sharp first corner only starts the sub-path; the others add a line to their corner point.
    if (topLeftRadius > 0.0f)
        addCorner (path, { x + topLeftRadius, y + topLeftRadius }, topLeftRadius, 0.0f, true);
    else
        path.startNewSubPath (x + topLeftRadius, y + topLeftRadius);

    addCorner (path, { x + width - topRightRadius, y + topRightRadius }, topRightRadius,
               MathConstants<float>::halfPi, false);
    addCorner (path, { x + width - bottomRightRadius, y + height - bottomRightRadius }, bottomRightRadius,
               MathConstants<float>::pi, false);
    addCorner (path, { x + bottomLeftRadius, y + height - bottomLeftRadius }, bottomLeftRadius,
               1.5f * MathConstants<float>::pi, false);

    // Closing joins the bottom-left arc's end to the first point, which draws the left edge.
    path.closeSubPath();
    return path;
}

juce::Path DrawHelpers::createConnectedRectanglePath (juce::Rectangle<float> area, int connectedEdgeFlags,
                                                      bool on) const
{
    const auto left = (connectedEdgeFlags & juce::Button::ConnectedOnLeft) != 0;
    const auto right = (connectedEdgeFlags & juce::Button::ConnectedOnRight) != 0;
    const auto top = (connectedEdgeFlags & juce::Button::ConnectedOnTop) != 0;
    const auto bottom = (connectedEdgeFlags & juce::Button::ConnectedOnBottom) != 0;
    // The corner radius comes from the on or off look, so the two states may round differently.
    const auto corner = getLook (on).cornerRadius;

    juce::Path path;
    // A corner is rounded only when neither edge meeting there is connected: ConnectedOnLeft
    // squares the top-left and bottom-left corners and leaves the right ones rounded.
    path.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, corner,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return path;
}

void DrawHelpers::addCorner (juce::Path& path, juce::Point<float> centre, float radius, float rotation,
                             bool startNewSubPath)
{
    using juce::MathConstants;

    // A radius at or below zero takes the branch below, which makes the corner the single point
    // centre.
    if (radius > 0.0f)
    {
        // From nine to twelve o'clock: the top-left quarter, before the rotation.
        path.addCentredArc (centre.x, centre.y, radius, radius, rotation, 1.5f * MathConstants<float>::pi,
                            MathConstants<float>::twoPi, startNewSubPath);
        return;
    }

    // A sharp corner is just its point: the sub-path starts there when asked, and the line to it
    // joins it to the previous corner.
    if (startNewSubPath)
        path.startNewSubPath (centre);

    path.lineTo (centre);
}

juce::Path DrawHelpers::createTextPath (const juce::String& text, const juce::Font& font,
                                        juce::Rectangle<float> target, int justificationFlags)
{
    // No width limit: the whole line is laid out, and scaled down below when it is too big.
    constexpr auto unlimitedWidth = 1.0e9f;

    juce::GlyphArrangement glyphs;
    // Laid out at the origin on one line; the glyph outlines, not the font's ascent, give the
    // bounds used for fitting and placing.
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, unlimitedWidth, false);

    juce::Path path;
    glyphs.createPath (path);

    auto bounds = path.getBounds();

    // Only shrinks, never enlarges. Example: bounds 200 by 20 in a 100 by 20 target give ratio
    // max(2, 1) = 2, so the path becomes 100 by 10.
    if (bounds.getWidth() > target.getWidth() || bounds.getHeight() > target.getHeight())
    {
        const auto ratio =
            juce::jmax (bounds.getWidth() / target.getWidth(), bounds.getHeight() / target.getHeight());
        path.applyTransform (juce::AffineTransform::scale (1.0f / ratio));
        // Scaling is about the origin, so the bounds move and are measured again before placing.
        bounds = path.getBounds();
    }

    const juce::Justification justification (justificationFlags);
    // right takes precedence over left and bottom over top; with neither flag on an axis the text
    // is centred on it.
    const auto x = justification.testFlags (juce::Justification::right)
                       ? target.getRight() - bounds.getWidth()
                   : justification.testFlags (juce::Justification::left)
                       ? target.getX()
                       : target.getCentreX() - bounds.getWidth() * 0.5f;
    const auto y = justification.testFlags (juce::Justification::bottom)
                       ? target.getBottom() - bounds.getHeight()
                   : justification.testFlags (juce::Justification::top)
                       ? target.getY()
                       : target.getCentreY() - bounds.getHeight() * 0.5f;

    // Moves the bounds' top-left corner to (x, y).
    path.applyTransform (juce::AffineTransform::translation (x - bounds.getX(), y - bounds.getY()));
    return path;
}

//==============================================================================
void DrawHelpers::fillWithLook (juce::Graphics& g, const juce::Path& path, bool on) const
{
    g.setColour (getLook (on).background);
    g.fillPath (path);
}

juce::Colour DrawHelpers::getOutlineColour (bool down, bool highlighted, bool on) const
{
    const auto look = getLook (on);
    // down takes precedence over highlighted.
    return down ? look.outlineDown : highlighted ? look.outlineHighlighted : look.outline;
}

void DrawHelpers::strokeInside (juce::Graphics& g, const juce::Path& path, const juce::FillType& fill,
                                float thickness)
{
    // The path itself is left unchanged; the shrinking is passed to strokePath as a transform.
    const auto bounds = path.getBounds();

    // Half a pixel in on every side, so a one-pixel stroke lies on whole pixels inside the bounds.
    const auto shrink = [] (float size)
    { return size > 0.0f ? juce::jmax (size - 1.0f, 0.0f) / size : 1.0f; };
    // Example: a path 10 wide at bx scales by 9/10 and moves 0.5 right, so its edges run from bx +
    // 0.5 to bx + 9.5 and a one-pixel stroke centred there covers bx to bx + 10. A size of 1 or
    // less shrinks to a point; a size of 0 is left as it is.
    const auto transform = juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                               .scaled (shrink (bounds.getWidth()), shrink (bounds.getHeight()))
                               .translated (bounds.getX() + 0.5f, bounds.getY() + 0.5f);

    g.setFillType (fill);
    g.strokePath (path,
                  juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                  transform);
}

void DrawHelpers::drawInnerOutline (juce::Graphics& g, const juce::Path& path, bool down, bool highlighted,
                                    bool on) const
{
    strokeInside (g, path, getOutlineColour (down, highlighted, on), getLook (on).outlineThickness);
}

void DrawHelpers::fillEdgeGradient (juce::Graphics& g, const juce::Path& path, int edge, float width,
                                    juce::Colour colour)
{
    // A gradient whose two ends meet has no direction (JUCE would divide by its zero length).
    if (width <= 0.0f)
        return;

    // The whole path is filled each time; past the gradient's far end the colour stays
    // transparent, so only the band near the edge shows.
    const auto bounds = path.getBounds();

    switch (edge)
    {
        case juce::Justification::left:
            // Left and top fades start at coordinate 0 and end width past the bounds' near edge.
            // Right and bottom run from the bounds' width or height inward: a path 40 wide with
            // width 5 fades from x 40 to 35.
            g.setGradientFill (fadingGradient (colour, { 0.0f, 0.0f }, { bounds.getX() + width, 0.0f }));
            break;
        case juce::Justification::right:
            g.setGradientFill (
                fadingGradient (colour, { bounds.getWidth(), 0.0f }, { bounds.getWidth() - width, 0.0f }));
            break;
        case juce::Justification::top:
            g.setGradientFill (fadingGradient (colour, { 0.0f, 0.0f }, { 0.0f, bounds.getY() + width }));
            break;
        case juce::Justification::bottom:
            g.setGradientFill (
                fadingGradient (colour, { 0.0f, bounds.getHeight() }, { 0.0f, bounds.getHeight() - width }));
            break;
        default:
            // Any other edge value paints nothing.
            return;
    }

    g.fillPath (path);
}

void DrawHelpers::fillEdgeShadow (juce::Graphics& g, const juce::Path& path, int edge, bool on) const
{
    const auto look = getLook (on);
    // The top edge uses topShadow and every other edge sideShadow; the width is the look's
    // shadowWidth.
    fillEdgeGradient (g, path, edge, look.shadowWidth,
                      edge == juce::Justification::top ? look.topShadow : look.sideShadow);
}

void DrawHelpers::fillInnerShadow (juce::Graphics& g, const juce::Path& path, bool on) const
{
    // The bottom edge never gets a shadow.
    for (const auto edge :
         { juce::Justification::top, juce::Justification::left, juce::Justification::right })
        fillEdgeShadow (g, path, edge, on);
}

void DrawHelpers::drawButtonShape (juce::Graphics& g, juce::Rectangle<float> area, bool down,
                                   bool highlighted, bool on, int connectedEdgeFlags) const
{
    // Order matters: the fill goes first, the shadows over it and the outline last, on top of
    // both.
    const auto path = createConnectedRectanglePath (area, connectedEdgeFlags, on);
    fillWithLook (g, path, on);

    // A connected edge gets no shadow, so buttons placed side by side meet without a shadow at the
    // seam.
    if ((connectedEdgeFlags & juce::Button::ConnectedOnTop) == 0)
        fillEdgeShadow (g, path, juce::Justification::top, on);

    if ((connectedEdgeFlags & juce::Button::ConnectedOnLeft) == 0)
        fillEdgeShadow (g, path, juce::Justification::left, on);

    if ((connectedEdgeFlags & juce::Button::ConnectedOnRight) == 0)
        fillEdgeShadow (g, path, juce::Justification::right, on);

    drawInnerOutline (g, path, down, highlighted, on);
}

void DrawHelpers::drawButtonShape (juce::Graphics& g, juce::Rectangle<float> area, bool down,
                                   bool highlighted, int connectedEdgeFlags) const
{
    // Always painted with the on look.
    drawButtonShape (g, area, down, highlighted, true, connectedEdgeFlags);
}

void DrawHelpers::drawShadedRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area,
                                              float cornerSize, float outlineThickness,
                                              const juce::FillType& fill, const juce::FillType& outlineFill,
                                              float shadowWidth, juce::Colour shadowColour)
{
    if (area.isEmpty())
        return;

    juce::Path path;
    path.addRoundedRectangle (area, cornerSize);

    // A plain transparent colour is not filled; gradients and tiled images always are.
    if (fill.isGradient() || fill.isTiledImage() || ! fill.colour.isTransparent())
    {
        g.setFillType (fill);
        g.fillPath (path);
    }

    if (shadowWidth > 0.0f && shadowColour.getAlpha() != 0)
    {
        const auto bounds = path.getBounds();
        // The sides use half the top's alpha: an alpha of 200 gives 100.
        const auto sideColour = shadowColour.withAlpha (
            (juce::uint8)juce::jmin (255, juce::roundToInt (shadowColour.getAlpha() * 0.5f)));

        // As in fillEdgeGradient, the fades start at coordinate 0, with the top at full strength,
        // both sides at half and no shadow at the bottom.
        g.setGradientFill (
            fadingGradient (shadowColour, { 0.0f, 0.0f }, { 0.0f, bounds.getY() + shadowWidth }));
        g.fillPath (path);
        g.setGradientFill (
            fadingGradient (sideColour, { 0.0f, 0.0f }, { bounds.getX() + shadowWidth, 0.0f }));
        g.fillPath (path);
        g.setGradientFill (fadingGradient (sideColour, { bounds.getWidth(), 0.0f },
                                           { bounds.getWidth() - shadowWidth, 0.0f }));
        g.fillPath (path);
    }

    // The outline is skipped when its fill equals the body's, as with paintSwitch's knob.
    if (outlineThickness > 0.0f && outlineFill != fill)
        strokeInside (g, path, outlineFill, outlineThickness);
}

void DrawHelpers::drawTriangle (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour,
                                float scale, float baseHeight, bool pointingDown)
{
    juce::Path triangle;
    // A unit-wide triangle with its apex at the top centre; baseHeight sets its proportions.
    triangle.addTriangle (0.5f, 0.0f, 0.0f, baseHeight, 1.0f, baseHeight);

    if (pointingDown)
        triangle.applyTransform (juce::AffineTransform::verticalFlip (baseHeight));

    // Fitted to the area with its proportions kept and centred; the scale that follows shrinks or
    // grows it about its own centre.
    triangle.applyTransform (triangle.getTransformToScaleToFit (area, true, juce::Justification::centred));

    const auto centre = triangle.getBounds().getCentre();
    triangle.applyTransform (juce::AffineTransform::scale (scale, scale, centre.x, centre.y));

    g.setColour (colour);
    g.fillPath (triangle);
}

void DrawHelpers::drawImageCentred (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
{
    auto size = image.getBounds();

    // Halves the size until it fits, so images are only reduced, by powers of two. Example: 100 by
    // 60 in a 40 by 40 area becomes 50 by 30, then 25 by 15.
    while (size.getWidth() > area.getWidth() || size.getHeight() > area.getHeight())
        size = { size.getX() / 2, size.getY() / 2, size.getWidth() / 2, size.getHeight() / 2 };

    drawImageWithin (g, image, size.toFloat().withCentre (area.getCentre()),
                     juce::RectanglePlacement::centred);
}

void DrawHelpers::drawImageWithin (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area,
                                   juce::RectanglePlacement placement)
{
    // The saved state restores the caller's resampling quality afterwards.
    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    const auto destination = area.toNearestInt();
    // With the final true, the current brush fills the image's alpha channel instead of the
    // image's own colours.
    g.drawImageWithin (image, destination.getX(), destination.getY(), destination.getWidth(),
                       destination.getHeight(), placement, true);
}

//==============================================================================
void DrawHelpers::paintSwitch (juce::Graphics& g, juce::Button& button)
{
    const ButtonStyle style (button);
    const auto w = (float)button.getWidth();
    const auto h = (float)button.getHeight();
    // A missing radius property gives square corners.
    const auto cornerRadius = style.number (brx::roundedOutlineCornerRadiusInPx);

    // A track 0.4 of the height wide, and a knob inset by 2 pixels that is 0.4 of the track high.
    const auto trackWidth = juce::jmin (w, 0.4f * h);
    // The track is a vertical bar at the left edge, 0.4 of the height wide but never wider than
    // the button.
    drawShadedRoundedRectangle (g, { 0.0f, 0.0f, trackWidth, h }, cornerRadius, 1.0f,
                                style.colour (backgroundRole), style.colour (outlineRole),
                                style.number (brx::ShadowWidthInPxId), style.colour (shadowRole));

    const auto travel = juce::jmax (h - 4.0f, 0.0f);
    const auto knobHeight = juce::jmin ((float)juce::roundToInt (0.4f * travel), travel);
    // On puts the knob 2 pixels from the top and off 2 pixels from the bottom. Example: h = 30
    // gives travel 26, knobHeight round(10.4) = 10, and knobY 2 when on or 18 when off.
    const auto knobY = style.on ? 2.0f : travel + 2.0f - knobHeight;
    const auto knobColour = style.colour (knobRole);
    // The knob's corners follow the track's, 2 pixels further in; a negative size would make JUCE's
    // rounded rectangle loop outside the knob.
    drawShadedRoundedRectangle (g, { 2.0f, knobY, juce::jmax (trackWidth - 4.0f, 0.0f), knobHeight },
                                juce::jmax (cornerRadius - 2.0f, 0.0f), 1.0f, knobColour, knobColour, 0.0f,
                                {});

    // A button no wider than it is high gets no captions.
    if (h >= w)
        return;

    // Captions beside the track, 5 pixels away, the on text in the top and the off text in the bottom 0.4.
    const auto font = style.font (h * 0.5f);
    // Example: w = 100, h = 30 gives trackWidth 12, gap 5, captions from x 17 and 83 wide, 12
    // high: the on text at y 0 to 12, the off text at 18 to 30. The font is 15 high, so
    // createTextPath shrinks each text to fit its 12-pixel box.
    const auto gap = juce::jmin (w - trackWidth, 5.0f);
    const auto captionX = trackWidth + gap;
    const auto captionWidth = w - trackWidth - gap;
    const auto captionHeight = juce::jmax (0.4f * h, 0.0f);

    g.setColour (style.colour (textRole));
    g.fillPath (createTextPath (style.text (brx::OnTextId), font,
                                { captionX, 0.0f, captionWidth, captionHeight },
                                juce::Justification::left | juce::Justification::top));
    g.fillPath (createTextPath (style.text (brx::OffTextId), font,
                                { captionX, 0.6f * h, captionWidth, captionHeight },
                                juce::Justification::left | juce::Justification::bottom));
}

void DrawHelpers::paintToggle (juce::Graphics& g, juce::Button& button)
{
    const ButtonStyle style (button);
    const auto bounds = button.getLocalBounds();
    // The hover ids are chosen while isMouseOverComponent reports the button.
    const auto& outline = isMouseOverComponent (button) ? hoverOutlineRole : outlineRole;

    drawShadedRoundedRectangle (g, bounds.toFloat(), style.number (brx::roundedOutlineCornerRadiusInPx), 1.0f,
                                style.colour (backgroundRole), style.colour (outline),
                                style.number (brx::ShadowWidthInPxId), style.colour (shadowRole));

    // The text is picked by state; if that state's text is empty, only the body is painted.
    const auto text = style.text (style.on ? brx::OnTextId : brx::OffTextId);

    if (text.isEmpty())
        return;

    g.setColour (style.colour (textRole));
    g.setFont (style.font ((float)bounds.getHeight() * 0.5f));
    // Unlike paintSwitch, the text is drawn with drawFittedText on one line instead of as a path.
    g.drawFittedText (text, bounds, juce::Justification::centred, 1);
}
} // namespace brelix
