/*
 * Draws a combo box, its popup menu and an editable combo box's popup buttons so that the box and
 * its open menu join. Each paint asks getPopupDirection where the menu lies; it reads the topmost
 * modal component and compares its screen bounds with the owner's. That direction decides the
 * box's connected edge, the arrow's direction, the menu's open outline and which corners of the
 * popup buttons are rounded. The static compute functions hold those decisions apart from any
 * Graphics, and colours go through findOwnerColour so the owner is asked first.
 */
#include "brelix-ui/lookandfeel/ComboBoxLookAndFeel.h"

#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"
#include "brelix-ui/animation/MouseOver.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace brelix
{
namespace
{
// The name JUCE gives its popup-menu window; EditablePopupMenu takes it too.
const juce::String menuWindowName ("menu");

// The arrow's size within the button area, and its height as a proportion of its base.
constexpr float arrowScale = 0.4f;
constexpr float arrowBaseHeight = 0.707f;

// The popup buttons' faces sit this much inside the rounding of the menu's own corners.
constexpr float buttonCornerReduction = 2.0f;
// Thickness in pixels of the strokes that make the plus and minus glyphs on the popup buttons.
constexpr float glyphThickness = 2.0f;
} // namespace

bool ComboBoxLookAndFeel::MouseTransparentLabel::hitTest (int, int)
{
    return false;
}

// Default active colours; findOwnerColour asks the owner first, so colours set on the owner for
// these ids take precedence.
ComboBoxLookAndFeel::ComboBoxLookAndFeel (juce::Component* ownerBox) : owner (ownerBox)
{
    setColour (addButtonActiveColourId, juce::Colour (0xff3d8fd6));
    setColour (deleteButtonActiveColourId, juce::Colour (0xffd64545));
    setColour (EditableComboBox::itemDeleteHighlightColourId, juce::Colour (0xffd64545));
}

ComboBoxLookAndFeel::~ComboBoxLookAndFeel() = default;

//==============================================================================
ComboBoxLookAndFeel::PopupDirection
ComboBoxLookAndFeel::computePopupDirection (juce::Rectangle<int> ownerScreenBounds,
                                            juce::Rectangle<int> menuScreenBounds)
{
    // A menu overlapping the box gives no direction, so the box keeps all its corners and the menu
    // is drawn as a closed rectangle.
    if (ownerScreenBounds.intersects (menuScreenBounds))
        return {};

    // Compares vertical centres: a box centred at y 100 and a menu centred at y 180 gives
    // popupBelow, and equal centres give popupAbove.
    return ownerScreenBounds.getCentreY() < menuScreenBounds.getCentreY() ? popupBelow : popupAbove;
}

int ComboBoxLookAndFeel::computeConnectedFlags (bool popupOpen, PopupDirection direction, int extraFlags)
{
    auto flags = extraFlags;

    // A closed popup or one of unknown side adds no edge; a menu above squares the box's top, one
    // below its bottom.
    if (popupOpen && direction.has_value())
        flags |= *direction == popupAbove ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnBottom;

    return flags;
}

bool ComboBoxLookAndFeel::isArrowPointingDown (bool popupOpen, PopupDirection direction)
{
    // Closed, open above and open with unknown direction all give true.
    return ! (popupOpen && direction == popupBelow);
}

juce::Path ComboBoxLookAndFeel::createPopupBackgroundPath (int width, int height, PopupDirection direction,
                                                           float cornerRadius)
{
    const auto w = (float)width;
    const auto h = (float)height;
    juce::Path outline;

    // The open path leaves out the side toward the box; its ends at y -1 lie just outside the
    // menu, so only the two far corners get rounded.
    if (direction == popupBelow)
    {
        outline.startNewSubPath (0.0f, -1.0f);
        outline.lineTo (0.0f, h);
        outline.lineTo (w, h);
        outline.lineTo (w, -1.0f);
    }
    else if (direction == popupAbove)
    {
        // The mirror case: the ends at h + 1 lie below the menu, leaving only the top corners
        // rounded.
        outline.startNewSubPath (0.0f, h + 1.0f);
        outline.lineTo (0.0f, 0.0f);
        outline.lineTo (w, 0.0f);
        outline.lineTo (w, h + 1.0f);
    }
    else
    {
        outline.addRectangle (0.0f, 0.0f, w, h);
    }

    return outline.createPathWithRoundedCorners (cornerRadius);
}

ComboBoxLookAndFeel::ButtonGeometry
ComboBoxLookAndFeel::computeButtonGeometry (ButtonKind kind, int width, int height, bool popupIsBelowBox)
{
    ButtonGeometry geometry;

    if (kind == ButtonKind::removeItem)
    {
        // The odd pixel of an odd size goes to both sides, keeping the face centred on whole pixels.
        const auto insetX = 2 + (width & 1);
        const auto insetY = 2 + (height & 1);
        // Width 21 gives insetX 3 and a 15-pixel face; width 20 gives 2 and 16. jmax turns a
        // button too small for the insets into an empty face rather than a negative size.
        geometry.area = juce::Rectangle<int> (insetX, insetY, juce::jmax (width - 2 * insetX, 0),
                                              juce::jmax (height - 2 * insetY, 0))
                            .toFloat();
        return geometry;
    }

    // Add and delete share the menu's bottom row, add on the left: 3 pixels from the menu's outer
    // edges and 1 pixel on either side of the middle, so 4 pixels narrower than the button. Below the
    // box the menu's bottom outline takes one more pixel row.
    const auto isAdd = kind == ButtonKind::add;
    // For a 40 by 24 button, add's face spans x 3 to 39 and delete's x 1 to 37, both 36 wide; with
    // the menu below, the face height is 24 - 2 - 1 = 21.
    const auto x = isAdd ? 3 : 1;
    const auto faceHeight = height - 2 - (popupIsBelowBox ? 1 : 0);
    geometry.area =
        juce::Rectangle<int> (x, 0, juce::jmax (width - 4, 0), juce::jmax (faceHeight, 0)).toFloat();
    // Below the box the menu's bottom corners are rounded, so add rounds its outer left corner and
    // delete its outer right; above the box the menu's bottom faces the box and has no corners to
    // follow.
    geometry.roundBottomLeft = popupIsBelowBox && isAdd;
    geometry.roundBottomRight = popupIsBelowBox && ! isAdd;
    return geometry;
}

//==============================================================================
ComboBoxLookAndFeel::PopupDirection ComboBoxLookAndFeel::getPopupDirection() const
{
    // Without an owner there are no screen bounds to compare against.
    if (owner == nullptr)
        return {};

    // Only the topmost modal component is checked, and only when it carries the menu window's
    // name; any other modal on top leaves the direction unknown.
    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);

    if (modal == nullptr || modal->getName() != menuWindowName)
        return {};

    return computePopupDirection (owner->getScreenBounds(), modal->getScreenBounds());
}

juce::Colour ComboBoxLookAndFeel::findOwnerColour (int colourId) const
{
    return owner != nullptr ? owner->findColour (colourId) : findColour (colourId);
}

//==============================================================================
void ComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX,
                                        int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    // The box counts as highlighted while the mouse is over it or while its popup is open, so it
    // stays lit while the menu is in use.
    const auto popupOpen = box.isPopupActive();
    const auto direction = getPopupDirection();
    const auto highlighted = isMouseOverComponent (box, true) || popupOpen;

    // The connected flags square the edge toward the open menu, together with any extra flags set
    // on this look-and-feel.
    drawStyleBox (g, { (float)width, (float)height }, false, highlighted, true,
                  computeConnectedFlags (popupOpen, direction, extraCornerFlags));

    const auto look = getLook (true);
    const auto colour = highlighted ? look.outlineHighlighted : look.outline;
    // The arrow area is offset by half a pixel and one pixel narrower and shorter than the button:
    // a button at x 80, 20 wide gives x 80.5 and width 19.
    const juce::Rectangle<float> arrowArea ((float)buttonX + 0.5f, (float)buttonY + 0.5f,
                                            (float)juce::jmax (buttonW - 1, 0),
                                            (float)juce::jmax (buttonH - 1, 0));
    DrawHelpers::drawTriangle (g, arrowArea, colour, arrowScale, arrowBaseHeight,
                               isArrowPointingDown (popupOpen, direction));

    // The separator sits on the button's left edge, at the same half-pixel offset as the arrow
    // area.
    const auto separatorX = (float)buttonX + 0.5f;
    g.setColour (colour);
    g.drawLine (separatorX, 0.0f, separatorX, (float)juce::jmax (buttonH - 1, 0), look.outlineThickness);
}

void ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A 25-pixel box gives a text height of 24 and leaves 19 pixels (0.8 × 24, truncated) for the
    // arrow; jmin keeps the label's width at 0 rather than negative on a box narrower than that.
    const auto textHeight = juce::jmax (box.getHeight() - 1, 0);
    // Room for the arrow at the right end.
    const auto arrowWidth = (int)(0.8 * textHeight);
    label.setBounds (0, 1, box.getWidth() - juce::jmin (box.getWidth(), arrowWidth), textHeight);
    label.setFont (getComboBoxFont (box));
    // The text colour comes from this look-and-feel's own table, not from the owner as the menu
    // colours do.
    label.setColour (juce::Label::textColourId, findColour (juce::Label::textColourId));
    // Repaints only on a change.
    label.setBorderSize (textBorder);
}

juce::Font ComboBoxLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // Without a set font, 80 % of the box height: a 25-pixel box gives a font 20 pixels high.
    return font.value_or (juce::Font (0.8f * (float)box.getHeight()));
}

juce::Label* ComboBoxLookAndFeel::createComboBoxTextBox (juce::ComboBox&)
{
    return new MouseTransparentLabel();
}

juce::PopupMenu::Options ComboBoxLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box,
                                                                              juce::Label& label)
{
    // The nearest plugin editor above the box becomes the popup's parent; with none the optional
    // holds null, which puts the popup into the box's top-level component.
    auto* editor = box.findParentComponentOfClass<juce::AudioProcessorEditor>();
    return brxLookAndFeel::applyCommonOptionsForComboBoxPopupMenu (
        box, label, juce::LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label),
        std::optional<juce::Component*> (editor));
}

//==============================================================================
void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& helpers = getDrawHelpers();
    // The direction is read afresh on each paint by the same modal check the box uses, so box and
    // menu agree on which edge joins.
    const auto path =
        createPopupBackgroundPath (width, height, getPopupDirection(), helpers.getLook (true).cornerRadius);

    g.setColour (findOwnerColour (juce::PopupMenu::backgroundColourId));
    g.fillPath (path);
    helpers.drawInnerOutline (g, path, false, true, true);
}

void ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool,
                                             bool isHighlighted, bool isTicked, bool,
                                             const juce::String& text, const juce::String&,
                                             const juce::Drawable*, const juce::Colour*)
{
    // Separators, the active flag, sub-menus, shortcut text, icons and the text colour argument
    // play no part; every item is drawn as centred text.
    if (isHighlighted)
    {
        // Inside the menu's side outlines.
        const auto inset = getLook (true).outlineThickness;
        g.setColour (findOwnerColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area.toFloat().reduced (inset, 0.0f));
    }

    g.setColour (findOwnerColour (isHighlighted ? juce::PopupMenu::highlightedTextColourId
                                                : juce::PopupMenu::textColourId));

    // A ticked item, the current selection in a combo box's menu, is shown in bold instead of with
    // a tick mark.
    if (isTicked)
        g.setFont (g.getCurrentFont().boldened());

    // Text too wide for the item ends in an ellipsis.
    g.drawText (text, area, juce::Justification::centred, true);
}

//==============================================================================
void ComboBoxLookAndFeel::drawAddButton (juce::Graphics& g, juce::Button& button)
{
    drawPopupButton (g, button, ButtonKind::add);
}

void ComboBoxLookAndFeel::drawDeleteButton (juce::Graphics& g, juce::Button& button)
{
    drawPopupButton (g, button, ButtonKind::remove);
}

void ComboBoxLookAndFeel::drawItemDeleteButton (juce::Graphics& g, juce::Button& button)
{
    drawPopupButton (g, button, ButtonKind::removeItem);
}

void ComboBoxLookAndFeel::drawPopupButton (juce::Graphics& g, juce::Button& button, ButtonKind kind)
{
    // A disabled button draws from the off look and never shows the mouse-over lightening.
    const auto enabled = button.isEnabled();
    const auto look = getLook (enabled);
    const auto overButton = enabled && isMouseOverComponent (button);

    auto colour = overButton ? lightened (look.background) : look.background;

    const auto* row = button.getParentComponent();
    // An item's delete button is active while the mouse is over its row, so it lights up as soon
    // as the row is hovered; add and delete are active while toggled on.
    const auto active = kind == ButtonKind::removeItem ? row != nullptr && isMouseOverComponent (*row, true)
                                                       : button.getToggleState();

    if (active)
    {
        colour =
            findOwnerColour (kind == ButtonKind::add ? addButtonActiveColourId : deleteButtonActiveColourId);

        // Over an item's own delete button the saturation rises by half, capped at 1: 0.6 becomes
        // 0.9 and 0.8 becomes 1.
        if (kind == ButtonKind::removeItem && overButton)
            colour = colour.withSaturation (juce::jmin (1.0f, colour.getSaturation() * 1.5f));
    }

    // White on an active delete face, black on add and on every inactive face.
    const auto glyphColour = active && kind != ButtonKind::add ? juce::Colours::white : juce::Colours::black;

    const auto geometry = computeButtonGeometry (kind, button.getWidth(), button.getHeight(),
                                                 getPopupDirection() == popupBelow);
    const auto& area = geometry.area;
    // The face radius is 2 pixels less than the look's and never negative: 6 gives 4, and 1 gives
    // 0.
    const auto radius = juce::jmax (look.cornerRadius - buttonCornerReduction, 0.0f);

    g.setColour (colour);
    // Only the bottom corners the geometry marks get the radius; all the others stay square.
    g.fillPath (DrawHelpers::createRoundedRectanglePath (
        area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0.0f, 0.0f,
        geometry.roundBottomRight ? radius : 0.0f, geometry.roundBottomLeft ? radius : 0.0f));

    // A plus sign for add, a minus sign for the others, 70 % as wide as the face's shorter side.
    const auto length = (float)(2 * (int)(0.35f * juce::jmin (area.getWidth(), area.getHeight())));
    // The length is doubled after truncation, so it is always even: a 36 by 21 face gives 0.35 ×
    // 21 = 7.35, truncated to 7, so a length of 14.
    const auto centre = area.getCentre();
    g.setColour (glyphColour);
    g.fillRect (juce::Rectangle<float> (length, glyphThickness).withCentre (centre));

    // The vertical stroke turns the minus into a plus for the add button only.
    if (kind == ButtonKind::add)
        g.fillRect (juce::Rectangle<float> (glyphThickness, length).withCentre (centre));
}
} // namespace brelix
