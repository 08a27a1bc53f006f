#pragma once

#include "brelix-ui/lookandfeel/ToolkitTypefaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace brelix
{
/** The toolkit's default font: typeface "Roboto", style "Regular", height 18. */
juce::Font getDefaultFont();

/** The toolkit's look-and-feel: typefaces by weight name, dialog icons and title layout, the panel
    and dialog background, a few plain widget drawings and the popup-menu options of toolkit combo
    boxes. Panels and dialogs find it by dynamic type. Message thread only.
*/
class brxLookAndFeel : public juce::LookAndFeel_V3
{
public:
    enum ColourIds
    {
        /** Background of the toolkit's notices (drawn translucent). */
        noticeBackgroundColourId = 0xfee
    };

    static constexpr juce::uint32 panelTopArgb = 0xff333333;
    static constexpr juce::uint32 panelBottomArgb = 0xff333333;
    static constexpr juce::uint32 whiteArgb = 0xffffffff;
    static constexpr juce::uint32 blackArgb = 0xff000000;
    static constexpr juce::uint32 shadeArgb = 0xff171817;

    brxLookAndFeel();
    ~brxLookAndFeel() override;

    /** For the typeface names "Roboto" and the default sans-serif placeholder, the toolkit's
        typeface of the style's weight ("thin", "light", "medium", "bold", ignoring case; any other
        style is regular); other names go to the base class. */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    //==============================================================================
    // Dialogs. Kinds 0, 1, 2 and 4 have an icon (information, warning, error, question); other
    // kinds have none. Icons are bitmaps at twice their display size.

    juce::Image getDialogIcon (int kind) const;

    /** Where a dialog of the given kind lays out its title, right of the icon. */
    juce::Rectangle<int> getDialogTitleArea (const juce::Component& dialog, int kind) const;

    /** Draws the dialog's icon and title, centring the shorter of the two on the taller; returns
        the area the title was drawn in. */
    juce::Rectangle<float> drawDialogTitle (juce::Graphics& g, const juce::Component& dialog, int kind,
                                            const juce::AttributedString& title) const;

    //==============================================================================
    // Panels and shapes.

    static void fillPanelBackground (juce::Graphics& g, int width, int height);
    static void drawPanelOutline (juce::Graphics& g, int width, int height);
    void drawPanel (juce::Graphics& g, int width, int height) const;
    void drawPanel (juce::Graphics& g, const juce::Component& component) const;

    static juce::Path createRoundedRectPath (juce::Rectangle<float> area, float cornerSize = 6.0f);

    /** A 1-pixel rounded outline around the component, lighter when highlighted, lightest when down. */
    static void drawRoundedOutline (juce::Graphics& g, const juce::Component& component, bool isHighlighted,
                                    bool isDown);
    static juce::Colour getRoundedOutlineColour (bool isDown, bool isHighlighted);

    /** Shadows along the inside of the top, right and left edges, as of a recessed area. */
    static void drawRecessShading (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

    //==============================================================================
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;

    /** Options that show a combo box's popup inside the given parent, in a HiddenLayer over the side
        of the box with more room, opening towards the middle of the box's top-level component. With
        no parent (or a null one) the popup goes into that top-level component. */
    static juce::PopupMenu::Options
    applyCommonOptionsForComboBoxPopupMenu (const juce::ComboBox& box, const juce::Label& label,
                                            juce::PopupMenu::Options options,
                                            std::optional<juce::Component*> parent);

private:
    ToolkitTypefaces typefaces;
    juce::Image informationIcon, warningIcon, errorIcon, questionIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (brxLookAndFeel)
};
} // namespace brelix
