/*
 * Supplies the toolkit's look-and-feel. Dialog icons are drawn once at construction into
 * double-resolution bitmaps and later picked by kind, and the dialog title is laid out so the icon
 * and text are centred on each other. It also draws gradient panels and rounded outlines with
 * recess shading for buttons and text editors, places combo-box text and popups, and routes
 * toolkit font names to its own typefaces. The anonymous helpers build the icon bitmaps and the
 * shapes the shading fills, and the outline-drawing methods share createRoundedRectPath and the
 * fixed corner sizes.
 */
#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"

#include "brelix-ui/overlays/HiddenLayer.h"
#include "brelix-ui/animation/MouseOver.h"

#include <cmath>
#include <functional>

namespace brelix
{
namespace
{
// Display size of the dialog icons; their bitmaps have twice as many pixels.
constexpr int dialogIconDisplaySize = 32;
constexpr float panelCornerSize = 6.0f;
constexpr float outlineCornerSize = 4.0f;

/** A blank bitmap for an icon and a context scaled to draw it in display units. */
struct IconCanvas
{
    // The bitmap is 64 pixels square and the 2x transform lets icon code draw in a 32-unit space.
    // g must be declared after image so the image exists when g is built on it.
    IconCanvas()
        : image (juce::Image::ARGB, 2 * dialogIconDisplaySize, 2 * dialogIconDisplaySize, true), g (image)
    {
        g.addTransform (juce::AffineTransform::scale (2.0f));
    }

    juce::Image image;
    juce::Graphics g;
};

juce::Image makeCircleIcon (juce::Colour background, const std::function<void (juce::Graphics&)>& drawSymbol)
{
    IconCanvas canvas;
    canvas.g.setColour (background);
    // A 30-unit circle inset by 1 unit from each canvas edge; the symbol is drawn afterwards so it
    // lies on top.
    canvas.g.fillEllipse (1.0f, 1.0f, 30.0f, 30.0f);
    drawSymbol (canvas.g);
    return canvas.image;
}

juce::Image makeInformationIcon()
{
    return makeCircleIcon (juce::Colour (0xff3d8fd6),
                           [] (juce::Graphics& g)
                           {
                               g.setColour (juce::Colours::white);
                               g.fillEllipse (13.75f, 6.75f, 4.5f, 4.5f);
                               g.fillRoundedRectangle (14.0f, 13.0f, 4.0f, 13.0f, 1.5f);
                           });
}

juce::Image makeErrorIcon()
{
    return makeCircleIcon (juce::Colour (0xffd94141),
                           [] (juce::Graphics& g)
                           {
                               juce::Path cross;
                               cross.startNewSubPath (10.5f, 10.5f);
                               cross.lineTo (21.5f, 21.5f);
                               cross.startNewSubPath (21.5f, 10.5f);
                               cross.lineTo (10.5f, 21.5f);
                               g.setColour (juce::Colours::white);
                               g.strokePath (cross, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved,
                                                                          juce::PathStrokeType::rounded));
                           });
}

juce::Image makeQuestionIcon()
{
    return makeCircleIcon (juce::Colour (0xff5c8a5c),
                           [] (juce::Graphics& g)
                           {
                               // A hook: most of a circle from the upper left round to below the centre.
                               juce::Path hook;
                               hook.addCentredArc (16.0f, 12.0f, 5.0f, 5.0f, 0.0f, -1.3f, 2.6f, true);
                               hook.lineTo (16.0f, 19.5f);
                               g.setColour (juce::Colours::white);
                               g.strokePath (hook, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved,
                                                                         juce::PathStrokeType::rounded));
                               g.fillEllipse (13.75f, 22.75f, 4.5f, 4.5f);
                           });
}

juce::Image makeWarningIcon()
{
    IconCanvas canvas;
    juce::Path triangle;
    triangle.addTriangle (16.0f, 2.0f, 31.0f, 29.0f, 1.0f, 29.0f);
    canvas.g.setColour (juce::Colour (0xffe8a317));
    canvas.g.fillPath (triangle.createPathWithRoundedCorners (3.0f));
    canvas.g.setColour (juce::Colour (0xff333333));
    // The bar and dot of the mark are filled in a dark colour over the filled triangle.
    canvas.g.fillRoundedRectangle (14.25f, 10.0f, 3.5f, 11.0f, 1.5f);
    canvas.g.fillEllipse (14.0f, 22.5f, 4.0f, 4.0f);
    return canvas.image;
}

// Rounds the corners between the given points while the path is still open, then closes it. The
// closing segment's ends therefore stay sharp. In drawRecessShading this gives a band with rounded
// top corners and a straight bottom. It dereferences begin(), so it needs at least one point.
juce::Path roundedOpenShape (std::initializer_list<juce::Point<float>> points, float cornerSize)
{
    juce::Path path;
    path.startNewSubPath (*points.begin());

    for (auto p = points.begin() + 1; p != points.end(); ++p)
        path.lineTo (*p);

    auto rounded = path.createPathWithRoundedCorners (cornerSize);
    rounded.closeSubPath();
    return rounded;
}

// createPathWithRoundedCorners keeps each rounding within half of the adjoining edges, so narrow
// strips such as the 3-unit side shades still get usable corners.
juce::Path roundedRectangleShape (juce::Rectangle<float> r, float cornerSize)
{
    juce::Path path;
    path.addRectangle (r);
    return path.createPathWithRoundedCorners (cornerSize);
}
} // namespace

juce::Font getDefaultFont()
{
    return juce::Font ("Roboto", "Regular", 18.0f);
}

// Each icon is drawn once here, and getDialogIcon hands back these stored images.
brxLookAndFeel::brxLookAndFeel()
    : informationIcon (makeInformationIcon()), warningIcon (makeWarningIcon()), errorIcon (makeErrorIcon()),
      questionIcon (makeQuestionIcon())
{
    // Widgets ask for this colour; JUCE asserts on a colour that no look-and-feel sets.
    setColour (noticeBackgroundColourId, juce::Colour (whiteArgb));
}

brxLookAndFeel::~brxLookAndFeel() = default;

juce::Typeface::Ptr brxLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto& name = font.getTypefaceName();

    // Fonts whose names are not toolkit names fall back to the JUCE V3 look-and-feel. Toolkit
    // names get a typeface chosen only by the font's style.
    if (! ToolkitTypefaces::isToolkitFontName (name))
        return juce::LookAndFeel_V3::getTypefaceForFont (font);

    return typefaces.forStyle (font.getTypefaceStyle());
}

//==============================================================================
juce::Image brxLookAndFeel::getDialogIcon (int kind) const
{
    // Kinds map to the four stored icons. Any other kind, 3 included, gives a null image, whose
    // width of 0 the title code uses as "no icon".
    switch (kind)
    {
        case 0:
            return informationIcon;
        case 1:
            return warningIcon;
        case 2:
            return errorIcon;
        case 4:
            return questionIcon;
        default:
            return {};
    }
}

juce::Rectangle<int> brxLookAndFeel::getDialogTitleArea (const juce::Component& dialog, int kind) const
{
    // Half the bitmap width is the icon's display width. For a 64-pixel icon and a 300 by 120
    // dialog: x 55, y 10, width 260 - 32 - 3 = 225, height 100. With no icon the title starts at x
    // 23.
    const auto halfIconWidth = getDialogIcon (kind).getWidth() / 2;
    return { halfIconWidth + 23, 10,
             juce::jmax (juce::jmax (dialog.getWidth() - 40, 0) - halfIconWidth - 3, 0),
             juce::jmax (dialog.getHeight() - 20, 0) };
}

juce::Rectangle<float> brxLookAndFeel::drawDialogTitle (juce::Graphics& g, const juce::Component& dialog,
                                                        int kind, const juce::AttributedString& title) const
{
    const auto icon = getDialogIcon (kind);
    const auto iconWidth = (float)icon.getWidth() * 0.5f;
    const auto iconHeight = (float)icon.getHeight() * 0.5f;

    // available is the dialog width less 20, at least 20. For a 300-wide dialog with a 32-unit
    // icon, available is 280 and layoutWidth is 280 - (42 + 20) = 218.
    const auto available = (float)(juce::jmax (dialog.getWidth() - 40, 0) + 20);
    const auto availableHeight = (float)juce::jmax (dialog.getHeight() - 20, 0);
    const auto layoutWidth = juce::jmax (available - (std::round (iconWidth + 10.0f) + 20.0f), 0.0f);

    // createLayout moves the lines so the leftmost starts at 0 and sizes the layout to their box.
    juce::TextLayout layout;
    // The very large height lets the title wrap to as many lines as it needs; textHeight is then
    // measured from the result.
    layout.createLayout (title, layoutWidth, 10000000.0f);
    const auto textHeight = layout.getHeight();

    // Whichever of icon and title is shorter is centred on the other.
    const auto offset = std::round (std::abs (iconHeight * 0.5f - textHeight * 0.5f));
    const auto titleX = iconWidth + 20.0f;
    const auto titleWidth = juce::jmax (available - titleX, 0.0f);

    float iconY;
    juce::Rectangle<float> area;

    // For a 32-unit icon and a 50-unit title, offset is round(|16 - 25|) = 9, so the icon moves to
    // y 19 and the title stays at y 10. For a 20-unit title, offset is 6, the icon stays at y 10
    // and the title moves to y 16.
    if (textHeight > iconHeight)
    {
        iconY = offset + 10.0f;
        area = { titleX, 10.0f, titleWidth, juce::jmin (availableHeight, textHeight) };
    }
    else
    {
        iconY = 10.0f;
        // The title height is capped by its own height and by the room left in the dialog below
        // its shifted top, and is never negative.
        area = { titleX, offset + 10.0f, titleWidth,
                 juce::jmin (juce::jmax (availableHeight + 10.0f - (offset + 10.0f), 0.0f), textHeight) };
    }

    if (icon.isValid() && ! g.isClipEmpty())
        g.drawImageTransformed (icon, juce::AffineTransform::scale (0.5f).translated (20.0f, iconY));

    layout.draw (g, area);
    return area;
}

//==============================================================================
void brxLookAndFeel::fillPanelBackground (juce::Graphics& g, int width, int height)
{
    // A vertical gradient from the top colour at y 0 to the bottom colour at the panel's height,
    // clipped to the rounded panel shape.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (panelTopArgb), 0.0f,
                                                       juce::Colour (panelBottomArgb), (float)height));
    g.fillPath (createRoundedRectPath ({ 0.0f, 0.0f, (float)width, (float)height }, panelCornerSize));
}

void brxLookAndFeel::drawPanelOutline (juce::Graphics& g, int width, int height)
{
    // The path is inset by half a pixel and shrunk by one, so a stroke centred on it stays inside
    // the bounds; sizes under one pixel clamp to zero.
    const auto path = createRoundedRectPath (
        { 0.5f, 0.5f, (float)juce::jmax (width - 1, 0), (float)juce::jmax (height - 1, 0) }, panelCornerSize);

    // Returns before setting the gradient when there is nothing to draw into or no path to stroke.
    if (g.isClipEmpty() || path.isEmpty())
        return;

    // A lit top edge fading into a dark bottom edge.
    const auto top = juce::Colour (panelTopArgb).withBrightness (0.5f);
    const auto bottom = juce::Colour (panelBottomArgb).withBrightness (0.1f);
    g.setGradientFill (juce::ColourGradient::vertical (top, 0.0f, bottom, (float)height));
    g.strokePath (path, juce::PathStrokeType (0.5f, juce::PathStrokeType::curved));
}

// The background is filled first so the outline stroke lies over its edge.
void brxLookAndFeel::drawPanel (juce::Graphics& g, int width, int height) const
{
    fillPanelBackground (g, width, height);
    drawPanelOutline (g, width, height);
}

void brxLookAndFeel::drawPanel (juce::Graphics& g, const juce::Component& component) const
{
    drawPanel (g, component.getWidth(), component.getHeight());
}

juce::Path brxLookAndFeel::createRoundedRectPath (juce::Rectangle<float> area, float cornerSize)
{
    juce::Path path;
    path.addRoundedRectangle (area, cornerSize);
    return path;
}

// The pressed state wins: a pressed button gets the pressed colour whether or not it is
// highlighted.
juce::Colour brxLookAndFeel::getRoundedOutlineColour (bool isDown, bool isHighlighted)
{
    if (isDown)
        return juce::Colour (0xfff1f1f1);

    return juce::Colour (isHighlighted ? 0xffa5a5a5 : 0xff666666);
}

void brxLookAndFeel::drawRoundedOutline (juce::Graphics& g, const juce::Component& component,
                                         bool isHighlighted, bool isDown)
{
    // A 1-unit stroke centred on a path inset by half a pixel covers the component's outermost
    // ring of pixels.
    const auto path = createRoundedRectPath ({ 0.5f, 0.5f, (float)juce::jmax (component.getWidth() - 1, 0),
                                               (float)juce::jmax (component.getHeight() - 1, 0) },
                                             outlineCornerSize);
    g.setColour (getRoundedOutlineColour (isDown, isHighlighted));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void brxLookAndFeel::drawRecessShading (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
{
    // Shadow depths in pixels: along the top edge, and along each side.
    constexpr float topDepth = 5.0f;
    constexpr float sideDepth = 3.0f;

    // The shading uses the area inset by half a pixel, like the outlines. The side strips start
    // one unit below the top and are two units shorter. A zero side height ends the drawing after
    // the top shadow.
    const auto x = area.getX() + 0.5f;
    const auto y = area.getY() + 0.5f;
    const auto w = juce::jmax (area.getWidth() - 1.0f, 0.0f);
    const auto h = juce::jmax (area.getHeight() - 1.0f, 0.0f);
    const auto sideHeight = juce::jmax (h - 2.0f, 0.0f);
    const auto shade = juce::Colour (shadeArgb);
    const auto clear = juce::Colour (blackArgb).withAlpha ((juce::uint8)0);

    // The top shadow fades from alpha 0x99 at the top edge to clear topDepth (5) units down,
    // inside the band with rounded top corners.
    g.setGradientFill (
        juce::ColourGradient::vertical (shade.withAlpha ((juce::uint8)0x99), y, clear, y + topDepth));
    g.fillPath (roundedOpenShape ({ { x, y + topDepth }, { x, y }, { x + w, y }, { x + w, y + topDepth } },
                                  cornerSize));

    if (sideHeight <= 0.0f)
        return;

    // The right strip is clear sideDepth units in from the edge and darkens to alpha 0x33 at the
    // right edge. The left strip below mirrors it with 0.2 alpha at the left edge.
    g.setGradientFill (juce::ColourGradient::horizontal (clear, x + w - sideDepth,
                                                         shade.withAlpha ((juce::uint8)0x33), x + w));
    g.fillPath (roundedRectangleShape ({ x + w - sideDepth, y + 1.0f, sideDepth, sideHeight }, cornerSize));

    g.setGradientFill (juce::ColourGradient::horizontal (shade.withAlpha (0.2f), x, clear, x + sideDepth));
    g.fillPath (roundedRectangleShape ({ x, y + 1.0f, sideDepth, sideHeight }, cornerSize));
}

//==============================================================================
void brxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto textHeight = juce::jmax (box.getHeight() - 1, 0);
    // Room for the arrow at the right end, as wide as the combo-box font is tall.
    const auto arrowWidth = (int)(0.8 * textHeight);
    // The label gets the width left of the arrow, never negative. A 100 by 25 box gives textHeight
    // 24, arrowWidth 19, and a label 81 wide at y 1.
    label.setBounds (0, 1, box.getWidth() - juce::jmin (box.getWidth(), arrowWidth), textHeight);
    label.setFont (getComboBoxFont (box));
    label.setColour (juce::Label::textColourId, findColour (juce::Label::textColourId));
}

juce::Font brxLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The font height is 80% of the box height, e.g. 20 for a 25-pixel box.
    return juce::Font (0.8f * (float)box.getHeight());
}

juce::Label* brxLookAndFeel::createComboBoxTextBox (juce::ComboBox&)
{
    auto* label = new juce::Label();
    // With no border, the bounds set in positionComboBoxText are the text's own bounds.
    label->setBorderSize (juce::BorderSize<int> (0));
    return label;
}

void brxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool, bool isHighlighted, bool isTicked, bool,
                                        const juce::String& text, const juce::String&,
                                        const juce::Drawable* icon, const juce::Colour*)
{
    // The inner area is inset 4 pixels on each side and clamped at zero for items under 8 pixels.
    const juce::Rectangle<int> inner (area.getX() + 4, area.getY() + 4, juce::jmax (area.getWidth() - 8, 0),
                                      juce::jmax (area.getHeight() - 8, 0));
    // Ticked items share the highlighted text colour. No tick mark is drawn, so that colour is the
    // only sign of the ticked item.
    g.setColour (findColour (isHighlighted || isTicked ? juce::PopupMenu::highlightedTextColourId
                                                       : juce::PopupMenu::textColourId));

    auto textArea = inner;

    if (icon != nullptr)
    {
        const auto side = juce::jmin (inner.getWidth(), inner.getHeight());
        // The icon takes a square as wide as the inner area's shorter side, centred and only ever
        // shrunk. A further 4 pixels separate it from the text.
        icon->drawWithin (g, textArea.removeFromLeft (side).toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        textArea.removeFromLeft (4);
    }

    const auto start = textArea.getX();
    const auto remaining = textArea.getWidth();

    if (isSeparator)
    {
        if (start < remaining)
            g.fillRect (start, juce::roundToInt ((float)inner.getHeight() * 0.5f), remaining - start, 1);

        return;
    }

    g.setFont (getPopupMenuFont());
    // The text is drawn without an ellipsis. The unnamed parameters (active state, sub-menu,
    // shortcut text, text colour) are not used.
    g.drawText (text, juce::Rectangle<int> (start, inner.getY(), remaining, inner.getHeight()),
                juce::Justification::centredLeft, false);
}

void brxLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                           bool isHighlighted, bool isDown)
{
    // The colour argument is ignored. The look is the state's outline colour plus recess shading
    // just inside the 1-pixel outline.
    drawRoundedOutline (g, button, isHighlighted, isDown);
    drawRecessShading (g,
                       { 1.0f, 1.0f, (float)juce::jmax (button.getWidth() - 2, 0),
                         (float)juce::jmax (button.getHeight() - 2, 0) },
                       outlineCornerSize);
}

void brxLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                            juce::TextEditor& editor)
{
    // The highlight is whatever isMouseOverComponent returns for the editor. The down state is
    // always false, so editors never take the pressed colour.
    drawRoundedOutline (g, editor, isMouseOverComponent (editor), false);
    drawRecessShading (g, { 1.0f, 1.0f, (float)juce::jmax (width - 2, 0), (float)juce::jmax (height - 2, 0) },
                       outlineCornerSize);
}

//==============================================================================
juce::PopupMenu::Options
brxLookAndFeel::applyCommonOptionsForComboBoxPopupMenu (const juce::ComboBox& box, const juce::Label&,
                                                        juce::PopupMenu::Options options,
                                                        std::optional<juce::Component*> parent)
{
    // A nullopt parent and a parent holding nullptr both take the else branch.
    if (auto* parentComponent = parent.value_or (nullptr))
    {
        // The layer is built on the parent and then becomes the menu's parent component, so the
        // menu is placed within the layer's bounds.
        auto* layer = new HiddenLayer (*parentComponent);

        // Cover the side of the box with more room, from the box's edge to the parent's edge.
        const auto boxArea = parentComponent->getLocalArea (nullptr, box.getScreenBounds());
        const auto parentHeight = parentComponent->getHeight();
        const auto above = boxArea.getY();
        const auto below = parentHeight - boxArea.getBottom();

        // A box at y 300 to 320 in a 400-high parent has 300 above and 80 below, so the layer
        // spans y 0 to 320 and covers the box too. With the box at y 50 to 70, the layer spans y
        // 70 to 400.
        const auto area = above > below
                              ? juce::Rectangle<int> (0, 0, parentComponent->getWidth(),
                                                      juce::jmax (parentHeight - below, 0))
                              : juce::Rectangle<int> (0, boxArea.getBottom(), parentComponent->getWidth(),
                                                      juce::jmax (parentHeight - boxArea.getBottom(), 0));

        // The layer is expanded on every side by the popup-menu border size of the box's
        // look-and-feel.
        layer->setBounds (area.expanded (box.getLookAndFeel().getPopupMenuBorderSize()));
        options = options.withParentComponent (layer);
    }
    else
    {
        options = options.withParentComponent (nullptr);
    }

    auto* top = box.getTopLevelComponent();
    const auto centreY = [] (const juce::Component& c)
    {
        const auto bounds = c.getScreenBounds();
        return bounds.getY() + bounds.getHeight() / 2;
    };

    // Compares screen centres: a box whose centre is at or above the centre of its top-level
    // component opens downwards, otherwise upwards.
    options = options.withPreferredPopupDirection (centreY (*top) >= centreY (box)
                                                       ? juce::PopupMenu::Options::PopupDirection::downwards
                                                       : juce::PopupMenu::Options::PopupDirection::upwards);

    // Only the else branch leaves no parent here, and it then falls back to the box's top-level
    // component.
    if (options.getParentComponent() == nullptr)
        options = options.withParentComponent (top);

    return options;
}
} // namespace brelix
