#pragma once

#include "brelix-ui/lookandfeel/StyledLookAndFeel.h"
#include "brelix-ui/layout/EditableComboBox.h"

#include <optional>

namespace brelix
{
/** Draws one combo box, its popup menu and, for an EditableComboBox, the popup's buttons from the
    DrawHelpers style, so that box and open menu join seamlessly: the box's edge toward the menu is
    square and the menu's edge toward the box has neither corners nor outline. The text box lets
    clicks through to the box.

    Colours come from the owner, the combo box this look-and-feel serves (or from the look-and-feel
    itself without one); the owner's screen position tells where its open menu lies. Message thread
    only.
*/
class ComboBoxLookAndFeel : public StyledLookAndFeel, public EditableComboBox::LookAndFeelMethods
{
public:
    enum ColourIds
    {
        /** The add button's face while adding. */
        addButtonActiveColourId = 0xfedcba1,
        /** The delete button's face while deleting, and an item's delete button under the mouse. */
        deleteButtonActiveColourId = 0xfedcba2
    };

    /** Where the open menu lies: popupBelow or popupAbove the box. */
    using PopupDirection = std::optional<bool>;
    static constexpr bool popupBelow = false;
    static constexpr bool popupAbove = true;

    /** The combo box's text: never the target of a click, which goes to the box beneath. */
    class MouseTransparentLabel : public juce::Label
    {
    public:
        bool hitTest (int x, int y) override;
    };

    /** The three faces of an editable combo box's popup buttons. */
    enum class ButtonKind
    {
        add = 0,
        remove = 1,
        removeItem = 2
    };

    /** Where a popup button draws its face, and which of its bottom corners are rounded (the top
        ones never are). */
    struct ButtonGeometry
    {
        juce::Rectangle<float> area;
        bool roundBottomLeft = false;
        bool roundBottomRight = false;
    };

    /** The owner may be null; it must outlive this look-and-feel's use. */
    explicit ComboBoxLookAndFeel (juce::Component* owner);
    ~ComboBoxLookAndFeel() override;

    /** Connected-edge flags added to those drawComboBox works out, for boxes joined to neighbours. */
    void setExtraCornerFlags (int flags) noexcept { extraCornerFlags = flags; }
    int getExtraCornerFlags() const noexcept { return extraCornerFlags; }

    /** The border positionComboBoxText gives the text box. */
    void setTextBorder (juce::BorderSize<int> border) noexcept { textBorder = border; }
    juce::BorderSize<int> getTextBorder() const noexcept { return textBorder; }

    /** The box's font; without one the font follows the box's height. */
    void setFont (std::optional<juce::Font> newFont) { font = std::move (newFont); }

    //==============================================================================
    // Decisions shared by the drawing and its tests.

    /** The direction of a menu that does not overlap the owner; none for one that does. */
    static PopupDirection computePopupDirection (juce::Rectangle<int> ownerScreenBounds,
                                                 juce::Rectangle<int> menuScreenBounds);

    /** The box's connected edges: the one toward its open menu (when the side is known), plus the
        extra flags. */
    static int computeConnectedFlags (bool popupOpen, PopupDirection direction, int extraFlags);

    /** The arrow points up only while the menu is open below the box. */
    static bool isArrowPointingDown (bool popupOpen, PopupDirection direction);

    /** The menu's outline, rounded with the corner radius: with a known direction an open path
        whose side toward the box lies one pixel beyond the menu, so neither outline nor corners
        appear there; else the whole rectangle. */
    static juce::Path createPopupBackgroundPath (int width, int height, PopupDirection direction,
                                                 float cornerRadius);

    static ButtonGeometry computeButtonGeometry (ButtonKind kind, int width, int height,
                                                 bool popupIsBelowBox);

    //==============================================================================
    /** Where the owner's menu lies now: the topmost modal component when it is a menu window. */
    PopupDirection getPopupDirection() const;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box,
                                                             juce::Label& label) override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    void drawAddButton (juce::Graphics& g, juce::Button& button) override;
    void drawDeleteButton (juce::Graphics& g, juce::Button& button) override;
    void drawItemDeleteButton (juce::Graphics& g, juce::Button& button) override;

private:
    juce::Colour findOwnerColour (int colourId) const;
    void drawPopupButton (juce::Graphics& g, juce::Button& button, ButtonKind kind);

    juce::Component* owner;
    int extraCornerFlags = 0;
    // Keeps the text clear of the rounded left edge and its outline.
    juce::BorderSize<int> textBorder { 0, 5, 0, 0 };
    std::optional<juce::Font> font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboBoxLookAndFeel)
};
} // namespace brelix
