/*
 * Tests ComboBoxLookAndFeel, which draws an EditableComboBox and its popup so that the box and an
 * open menu look joined. The static decisions are checked first: a popup direction from screen
 * bounds, connected edges and arrow direction from that direction and the open state, and the
 * faces and rounded corners of the add, remove and item delete buttons. The fixture tests then
 * paint the box, menu background, items, button faces and a real EditablePopupMenu to images and
 * sample pixels. FakeMenu puts a modal component at chosen bounds, which changes how lf draws, so
 * an open menu can be placed without showing one.
 */
#include "brelix-ui/lookandfeel/ComboBoxLookAndFeel.h"

#include "brelix-ui/layout/EditablePopupMenu.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/ScopedMouseOver.h"
#include "support/StyledLooks.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace
{
using brelix::ComboBoxLookAndFeel;
using Kind = ComboBoxLookAndFeel::ButtonKind;
using test_support::pixelNear;

// A direction of std::nullopt means the menu lies neither wholly below nor wholly above the box.
constexpr auto below = ComboBoxLookAndFeel::popupBelow;
constexpr auto above = ComboBoxLookAndFeel::popupAbove;
// Expected at pixels left unpainted, such as the ones outside a rounded corner.
const juce::Colour clear = juce::Colours::transparentBlack;

/** A stand-in for an open menu window: a modal component named as JUCE names its menu windows, at
    the given position (components off the desktop have their bounds as screen bounds). */
class FakeMenu
{
public:
    // Modal without taking focus; it stays modal until the object is destroyed.
    explicit FakeMenu (juce::Rectangle<int> bounds)
    {
        menu.setBounds (bounds);
        menu.enterModalState (false);
    }

    // Leaves modal state, so the next case no longer sees a menu.
    ~FakeMenu() { menu.exitModalState (0); }

private:
    juce::Component menu { "menu" };
};

/** The box, with its look-and-feel serving it, and distinct popup colours. */
class ComboBoxLookAndFeelTest : public testing::Test
{
protected:
    // Each popup colour differs, so a sampled pixel shows which part of the drawing produced it.
    ComboBoxLookAndFeelTest()
    {
        looks.applyTo (lf.getDrawHelpers());
        box.setLookAndFeel (&lf);
        box.setColour (juce::PopupMenu::backgroundColourId, popupBackground);
        box.setColour (juce::PopupMenu::highlightedBackgroundColourId, highlightBackground);
        box.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
        box.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::yellow);
        box.setColour (ComboBoxLookAndFeel::addButtonActiveColourId, addActive);
        box.setColour (ComboBoxLookAndFeel::deleteButtonActiveColourId, deleteActive);
        box.addItem ("First", 1);
        box.addItem ("Second", 2);
        // Selecting an item gives the box some text to show.
        box.setSelectedId (1, juce::dontSendNotification);
        // The pixel coordinates in the tests assume this 120 by 24 box at the origin.
        box.setBounds (0, 0, 120, 24);
    }

    // Closes any popup flagged open by markPopupOpen and detaches lf before the members go away.
    ~ComboBoxLookAndFeelTest() override
    {
        box.hidePopup();
        box.setLookAndFeel (nullptr);
    }

    /** Marks the popup as open without showing one: the box's own popup request waits for the
        message loop, and goes nowhere once the box is gone. */
    void markPopupOpen() { box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }

    const juce::Colour popupBackground { 0xff304830 };
    const juce::Colour highlightBackground { 0xff806020 };
    const juce::Colour addActive { 0xff2060e0 };
    const juce::Colour deleteActive { 0xffe02020 };
    const test_support::StyledLooks looks;
    brelix::EditableComboBox box;
    // Declared after box, so box is constructed first and its address is valid when lf takes it.
    ComboBoxLookAndFeel lf { &box };
};

/** Whether the triangle of that colour in the area is wider at its top than at its bottom. */
bool isPointingDown (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
{
    // Takes the bounding box of pixels within 40 of the colour inside the area, then compares the
    // widths of its first and last rows.
    const auto triangle = test_support::colourBounds (image, colour, 40, area);
    const auto rowWidth = [&] (int y) {
        return test_support::colourBounds (image, colour, 40, { area.getX(), y, area.getWidth(), 1 })
            .getWidth();
    };

    // With no triangle both widths are zero and the result would read as pointing up, so a missing
    // arrow fails here.
    EXPECT_FALSE (triangle.isEmpty());
    return rowWidth (triangle.getY()) > rowWidth (triangle.getBottom() - 1);
}

/** Paints one look-and-feel drawing into a component-sized image. */
class DrawingComponent : public juce::Component
{
public:
    // Lets a test call one drawing method of lf and paint it through paintToImage like any other
    // component.
    explicit DrawingComponent (std::function<void (juce::Graphics&)> drawing) : draw (std::move (drawing)) {}
    void paint (juce::Graphics& g) override { draw (g); }

private:
    std::function<void (juce::Graphics&)> draw;
};
} // namespace

//==============================================================================
TEST (ComboBoxLookAndFeelDecisions, PopupDirectionFromScreenBounds)
{
    // The box ends at y 224, so a menu with its top at 224 touches it from below. A menu 80 high
    // starting at y 120 ends at 200 and touches from above. A menu starting at 223 overlaps by one
    // row and gets no direction.
    const juce::Rectangle<int> owner (100, 200, 120, 24);

    struct Case
    {
        const char* name;
        juce::Rectangle<int> menu;
        ComboBoxLookAndFeel::PopupDirection direction;
    } cases[] {
        { "touching below", { 100, 224, 120, 80 }, below },
        { "further below", { 90, 300, 140, 40 }, below },
        { "touching above", { 100, 120, 120, 80 }, above },
        { "overlapping the bottom edge", { 100, 223, 120, 80 }, std::nullopt },
        { "over the box", { 0, 0, 800, 600 }, std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (ComboBoxLookAndFeel::computePopupDirection (owner, c.menu), c.direction);
    }
}

TEST (ComboBoxLookAndFeelDecisions, ConnectedEdgeTowardTheOpenMenuAndArrowUpOnlyWhileOpenBelow)
{
    constexpr auto left = juce::Button::ConnectedOnLeft;
    constexpr auto top = juce::Button::ConnectedOnTop;
    constexpr auto bottom = juce::Button::ConnectedOnBottom;

    // A closed box keeps only the extra edges. An open one adds ConnectedOnBottom for a menu below
    // or ConnectedOnTop for one above, ORed with the extra edges, and adds nothing when the menu
    // overlaps. The arrow points up only while the box is open with the menu below.
    struct Case
    {
        bool open;
        ComboBoxLookAndFeel::PopupDirection direction;
        int extra, flags;
        bool arrowDown;
    } cases[] {
        { false, below, 0, 0, true },       { false, std::nullopt, left, left, true },
        { true, below, 0, bottom, false },  { true, above, 0, top, true },
        { true, std::nullopt, 0, 0, true }, { true, below, left, left | bottom, false },
        { true, above, top, top, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "open " << c.open << ", direction "
                                         << (c.direction ? (int)*c.direction : -1) << ", extra " << c.extra);
        EXPECT_EQ (ComboBoxLookAndFeel::computeConnectedFlags (c.open, c.direction, c.extra), c.flags);
        EXPECT_EQ (ComboBoxLookAndFeel::isArrowPointingDown (c.open, c.direction), c.arrowDown);
    }
}

TEST (ComboBoxLookAndFeelDecisions, PopupButtonGeometry)
{
    // From the table: an add button of 60 by 21 gets x 3 and width 56, with height 18 when the
    // popup is below and 19 otherwise; a remove button of 61 by 21 gets x 1 and width 57. Only
    // with the popup below is a bottom corner rounded: the left one for add, the right one for
    // remove. Sizes too small for the insets give zero width and height, never negative ones.
    struct Case
    {
        Kind kind;
        int width, height;
        bool popupBelow;
        juce::Rectangle<float> area;
        bool roundLeft, roundRight;
    } cases[] {
        { Kind::add, 60, 21, true, { 3, 0, 56, 18 }, true, false },
        { Kind::add, 60, 21, false, { 3, 0, 56, 19 }, false, false },
        { Kind::remove, 61, 21, true, { 1, 0, 57, 18 }, false, true },
        { Kind::remove, 61, 21, false, { 1, 0, 57, 19 }, false, false },
        { Kind::removeItem, 16, 16, true, { 2, 2, 12, 12 }, false, false },
        { Kind::removeItem, 17, 16, false, { 3, 2, 11, 12 }, false, false },
        { Kind::removeItem, 16, 15, false, { 2, 3, 12, 9 }, false, false },
        { Kind::add, 2, 1, true, { 3, 0, 0, 0 }, true, false },
        { Kind::removeItem, 3, 3, false, { 3, 3, 0, 0 }, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "kind " << (int)c.kind << ", " << c.width << " x " << c.height
                                         << ", below " << c.popupBelow);
        const auto geometry =
            ComboBoxLookAndFeel::computeButtonGeometry (c.kind, c.width, c.height, c.popupBelow);
        EXPECT_EQ (geometry.area, c.area);
        EXPECT_EQ (geometry.roundBottomLeft, c.roundLeft);
        EXPECT_EQ (geometry.roundBottomRight, c.roundRight);
    }
}

//==============================================================================
TEST_F (ComboBoxLookAndFeelTest, TextBoxLetsClicksThroughAndTakesFontAndBorder)
{
    // The box's text label ignores hits, so the box under it receives the mouse.
    std::unique_ptr<juce::Label> label (lf.createComboBoxTextBox (box));
    ASSERT_NE (dynamic_cast<ComboBoxLookAndFeel::MouseTransparentLabel*> (label.get()), nullptr);
    EXPECT_TRUE (label->getText().isEmpty());
    EXPECT_TRUE (label->getName().isEmpty());
    label->setBounds (0, 0, 50, 20);
    EXPECT_FALSE (label->hitTest (10, 10));

    // Clicks on the box's own text reach the box.
    box.setVisible (true);
    EXPECT_EQ (box.getComponentAt (10, 12), &box);

    // The default font is 80 % of the box's 24-pixel height, so 19.2.
    EXPECT_FLOAT_EQ (lf.getComboBoxFont (box).getHeight(), 0.8f * 24.0f);

    lf.setTextBorder ({ 1, 6, 2, 3 });
    lf.setFont (juce::Font (13.0f, juce::Font::bold));
    lf.setColour (juce::Label::textColourId, juce::Colours::orange);
    lf.positionComboBoxText (box, *label);

    // 23 pixels of text height, 18 of them (80 %) kept free for the arrow.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 1, 120 - 18, 23));
    // The label takes the border, font and text colour that were set on lf.
    EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (1, 6, 2, 3));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 13.0f);
    EXPECT_TRUE (label->getFont().isBold());
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::orange);

    // A zero-sized box must not give negative label dimensions; width and height stay at zero.
    box.setSize (0, 0);
    lf.positionComboBoxText (box, *label);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 1, 0, 0));
}

TEST_F (ComboBoxLookAndFeelTest, PopupOptionsPlaceTheMenuInsideTheEnclosingEditor)
{
    // A graph serves as a concrete AudioProcessor to build the editor on.
    juce::AudioProcessorGraph processor;
    struct Editor : juce::AudioProcessorEditor
    {
        explicit Editor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
    };

    // The popup's standard item height follows this label's 22-pixel height.
    juce::Label label;
    label.setSize (100, 22);

    {
        // Without an editor the popup goes into the box's top-level component, with no layer.
        juce::Component window;
        window.setSize (400, 300);
        window.addAndMakeVisible (box);

        // With no editor, the window itself is the menu's parent and gains no extra child; the
        // menu targets the box and is at least as wide as it.
        const auto loose = lf.getOptionsForComboBoxPopupMenu (box, label);
        EXPECT_EQ (loose.getParentComponent(), &window);
        EXPECT_EQ (window.getNumChildComponents(), 1);
        EXPECT_EQ (loose.getTargetComponent(), &box);
        EXPECT_EQ (loose.getMinimumWidth(), box.getWidth());
        EXPECT_EQ (loose.getStandardItemHeight(), 22);
    }

    {
        Editor editor (processor);
        editor.setSize (400, 300);
        juce::Component panel;
        editor.addAndMakeVisible (panel);
        panel.setBounds (10, 20, 300, 200);
        panel.addAndMakeVisible (box);

        // Inside an editor, the menu's parent is a component placed directly in the editor, not
        // the panel that holds the box.
        const auto inside = lf.getOptionsForComboBoxPopupMenu (box, label);
        ASSERT_NE (inside.getParentComponent(), nullptr);
        EXPECT_EQ (inside.getParentComponent()->getParentComponent(), &editor);
    }

    // The layer nobody used goes with the editor.
    test_support::dispatchPendingMessages();
}

TEST_F (ComboBoxLookAndFeelTest, BoxJoinsItsOpenMenuWithSquareCornersAndTurnsItsArrow)
{
    // The strip at the box's right end where the arrow is drawn.
    const juce::Rectangle<int> arrowArea (105, 4, 12, 16);

    struct Case
    {
        const char* name;
        bool open;
        std::optional<juce::Rectangle<int>> menu;
        bool hovered;
        bool squareTop, squareBottom, arrowDown;
    } cases[] {
        { "closed", false, std::nullopt, false, false, false, true },
        { "hovered", false, std::nullopt, true, false, false, true },
        { "open below", true, juce::Rectangle<int> (0, 24, 120, 80), false, false, true, false },
        { "open above", true, juce::Rectangle<int> (0, -80, 120, 80), false, true, false, true },
        { "open over the box", true, juce::Rectangle<int> (0, 10, 120, 80), false, false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test_support::ScopedMouseOver mouse;
        // Passing nullptr leaves the box unhovered.
        mouse.moveTo (c.hovered ? &box : nullptr);

        // The box's popup flag gives the open state, while the FakeMenu's position decides which
        // edge joins; the "open over the box" case is open with no direction, so both corners stay
        // round.
        if (c.open)
            markPopupOpen();
        else
            box.hidePopup();

        std::optional<FakeMenu> menu;
        if (c.menu.has_value())
            menu.emplace (*c.menu);

        // Both scales are saved as snapshots, but only scale 1 is checked pixel by pixel.
        for (const auto scale : { 1.0f, 2.0f })
        {
            const auto image = test_support::paintToImage (box, scale);
            test_support::saveSnapshot (image, juce::String ("ComboBox_") +
                                                   juce::String (c.name).replace (" ", "_") + "_x" +
                                                   juce::String ((int)scale));
            if (scale != 1.0f)
                continue;

            // Open or hovered boxes draw in the highlighted outline colour, as does their arrow.
            const auto outline = c.open || c.hovered ? looks.on.outlineHighlighted : looks.on.outline;
            EXPECT_TRUE (pixelNear (image, 60, 23, outline));
            // A square corner puts outline into the corner pixel; a round one leaves it
            // transparent, within a tolerance of 40.
            EXPECT_TRUE (pixelNear (image, 0, 0, c.squareTop ? outline : clear, 40));
            EXPECT_TRUE (pixelNear (image, 119, 23, c.squareBottom ? outline : clear, 40));
            EXPECT_TRUE (pixelNear (image, 40, 12, looks.on.background));
            // The arrow is a triangle in the outline colour, and it points up only while open
            // below.
            EXPECT_EQ (isPointingDown (image, outline, arrowArea), c.arrowDown);
        }
    }
}

TEST_F (ComboBoxLookAndFeelTest, MenuBackgroundReachesUnderTheBoxOnTheJoinedEdge)
{
    // Paints only the menu background through lf; the direction comes from where the FakeMenu lies
    // relative to the 120 by 24 box at the origin.
    DrawingComponent popup ([this] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 120, 60); });
    popup.setBounds (0, 0, 120, 60);
    const auto outline = looks.on.outlineHighlighted;

    // On the edge joined to the box, the background runs to the border with no outline and the
    // corner is square. Free edges get outline and round corners. An overlapping menu counts as
    // joined to nothing.
    struct Case
    {
        const char* name;
        std::optional<juce::Rectangle<int>> menu;
        juce::Colour top, bottom, topCorner, bottomCorner;
    } cases[] {
        { "below", juce::Rectangle<int> (0, 24, 120, 60), popupBackground, outline, outline, clear },
        { "above", juce::Rectangle<int> (0, -60, 120, 60), outline, popupBackground, clear, outline },
        { "alone", std::nullopt, outline, outline, clear, clear },
        { "overlapping", juce::Rectangle<int> (0, 20, 120, 60), outline, outline, clear, clear },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::optional<FakeMenu> menu;
        if (c.menu.has_value())
            menu.emplace (*c.menu);

        const auto image = test_support::paintToImage (popup);
        test_support::saveSnapshot (image, juce::String ("ComboBoxPopup_") + c.name);
        EXPECT_TRUE (pixelNear (image, 60, 0, c.top));
        EXPECT_TRUE (pixelNear (image, 60, 59, c.bottom));
        EXPECT_TRUE (pixelNear (image, 0, 0, c.topCorner, 40));
        EXPECT_TRUE (pixelNear (image, 0, 59, c.bottomCorner, 40));
        // The side outline and the interior look the same in every case.
        EXPECT_TRUE (pixelNear (image, 0, 30, outline));
        EXPECT_TRUE (pixelNear (image, 60, 30, popupBackground));
    }
}

TEST_F (ComboBoxLookAndFeelTest, MenuItemsHighlightInsideTheOutlineAndTickedOnesAreBold)
{
    const juce::Rectangle<int> area (0, 0, 120, 24);

    // The references captured here stay valid because paintToImage runs the drawing before
    // paintItem returns.
    const auto paintItem = [&] (bool highlighted, bool ticked)
    {
        DrawingComponent item (
            [&] (juce::Graphics& g)
            {
                // The arguments are: not a separator, active, highlighted, ticked, no submenu, the
                // text, no shortcut, no icon and no text colour override.
                lf.drawPopupMenuItem (g, area, false, true, highlighted, ticked, false, "Sawtooth wave", {},
                                      nullptr, nullptr);
            });
        item.setBounds (area);
        return test_support::paintToImage (item);
    };

    const auto plain = paintItem (false, false);
    const auto ticked = paintItem (false, true);
    const auto highlighted = paintItem (true, false);

    // The highlight is inset: pixel 1,1 stays clear while pixels 2,1 and 117,22 are filled.
    EXPECT_TRUE (pixelNear (plain, 1, 1, clear));
    EXPECT_TRUE (pixelNear (highlighted, 1, 1, clear));
    EXPECT_TRUE (pixelNear (highlighted, 2, 1, highlightBackground));
    EXPECT_TRUE (pixelNear (highlighted, 117, 22, highlightBackground));

    const auto plainText = test_support::colourBounds (plain, juce::Colours::white);
    const auto tickedText = test_support::colourBounds (ticked, juce::Colours::white);
    const auto highlightedText = test_support::colourBounds (highlighted, juce::Colours::yellow);
    EXPECT_FALSE (plainText.isEmpty());
    // Ticked items are drawn bold, so their text spans more pixels; highlighting changes the
    // colour but not the width, and the text stays centred.
    EXPECT_GT (tickedText.getWidth(), plainText.getWidth());
    EXPECT_EQ (highlightedText.getWidth(), plainText.getWidth());
    EXPECT_NEAR (plainText.getCentreX(), 60, 2);
}

TEST_F (ComboBoxLookAndFeelTest, PopupButtonFacesShowModeAndHover)
{
    // The button sits inside a row, so hovering over the row rather than the button can be tested.
    juce::Component row;
    juce::DrawableButton button ("button", juce::DrawableButton::ImageRaw);
    row.addAndMakeVisible (button);

    const auto base = looks.on.background;
    const auto lighter = brelix::StyledLookAndFeel::lightened (base);
    // The face of an item delete button under the mouse: the active delete colour with its
    // saturation raised by half, capped at 1.
    const auto saturated =
        deleteActive.withSaturation (juce::jmin (1.0f, deleteActive.getSaturation() * 1.5f));
    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;

    enum Hover
    {
        none,
        overButton,
        overRow
    };

    // The add face lightens on hover, and toggled faces take their active colour. An item delete
    // button turns to the delete colour when its row is hovered. Glyphs are white on
    // delete-coloured faces and black otherwise.
    struct Case
    {
        Kind kind;
        bool toggled;
        Hover hover;
        juce::Colour face, glyph;
    } cases[] {
        { Kind::add, false, none, base, black },
        { Kind::add, false, overButton, lighter, black },
        { Kind::add, true, none, addActive, black },
        { Kind::remove, false, none, base, black },
        { Kind::remove, true, overButton, deleteActive, white },
        { Kind::removeItem, false, none, base, black },
        { Kind::removeItem, false, overRow, deleteActive, white },
        { Kind::removeItem, false, overButton, saturated, white },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message()
                      << "kind " << (int)c.kind << ", toggled " << c.toggled << ", hover " << (int)c.hover);
        const auto isItem = c.kind == Kind::removeItem;
        // Item delete buttons are 16 pixels square and the others 60 by 21, matching the geometry
        // test.
        button.setSize (isItem ? 16 : 60, isItem ? 16 : 21);
        button.setToggleState (c.toggled, juce::dontSendNotification);

        test_support::ScopedMouseOver mouse;
        mouse.moveTo (c.hover == overButton ? static_cast<juce::Component*> (&button)
                      : c.hover == overRow  ? &row
                                            : nullptr);

        DrawingComponent face (
            [&] (juce::Graphics& g)
            {
                if (c.kind == Kind::add)
                    lf.drawAddButton (g, button);
                else if (c.kind == Kind::remove)
                    lf.drawDeleteButton (g, button);
                else
                    lf.drawItemDeleteButton (g, button);
            });
        face.setSize (button.getWidth(), button.getHeight());
        const auto image = test_support::paintToImage (face);

        // The face rectangle for that size, computed with the popup not below, so no corner is
        // rounded.
        const auto area =
            ComboBoxLookAndFeel::computeButtonGeometry (c.kind, button.getWidth(), button.getHeight(), false)
                .area.toNearestInt();
        const auto centre = area.getCentre();
        // Just inside the face's top-left corner is the face colour; one pixel to its left nothing
        // is painted.
        EXPECT_TRUE (pixelNear (image, area.getX() + 1, area.getY() + 1, c.face));
        EXPECT_TRUE (pixelNear (image, area.getX() - 1, area.getY() + 1, clear));
        EXPECT_TRUE (pixelNear (image, centre.x, centre.y, c.glyph));
        // The bar across: the sign's full width, and nothing beyond.
        const auto halfLength = (int)(0.35f * juce::jmin (area.getWidth(), area.getHeight()));
        EXPECT_TRUE (pixelNear (image, centre.x - halfLength, centre.y, c.glyph));
        EXPECT_TRUE (pixelNear (image, centre.x - halfLength - 1, centre.y, c.face));
        // Only the plus sign has a vertical bar.
        EXPECT_TRUE (
            pixelNear (image, centre.x, centre.y - halfLength + 1, c.kind == Kind::add ? c.glyph : c.face));
    }
}

TEST_F (ComboBoxLookAndFeelTest, EditablePopupBelowTheBoxJoinsItAndRoundsItsOuterButtonCorners)
{
    box.setSize (160, 24);
    markPopupOpen();

    // A real editable popup for the box, placed directly under the 24-pixel-high box.
    brelix::EditablePopupMenu popup (box, box.getListeners());
    popup.setLookAndFeel (&lf);
    // The height fits two items, the button row and 5 more pixels.
    popup.setBounds (0, 24, 160, 2 * popup.getItemHeight() + popup.getButtonHeight() + 5);
    // Going modal makes the popup the open menu; the assertion below confirms that lf sees it
    // below the box.
    popup.enterModalState (false);
    // The delete button is toggled so that its face shows deleteActive.
    popup.getDeleteButton().setToggleState (true, juce::dontSendNotification);

    ASSERT_EQ (lf.getPopupDirection(), below);

    for (const auto scale : { 1.0f, 2.0f })
    {
        const auto boxImage = test_support::paintToImage (box, scale);
        const auto popupImage = test_support::paintToImage (popup, scale);
        test_support::saveSnapshot (boxImage, "EditableComboBox_box_x" + juce::String ((int)scale));
        test_support::saveSnapshot (popupImage, "EditableComboBox_popup_x" + juce::String ((int)scale));
    }

    const auto boxImage = test_support::paintToImage (box);
    const auto popupImage = test_support::paintToImage (popup);
    const auto outline = looks.on.outlineHighlighted;
    // Joined at the bottom, the box's bottom-left corner is square and outlined.
    EXPECT_TRUE (pixelNear (boxImage, 0, 23, outline));
    // Where the popup meets the box, its top edge shows background rather than outline.
    EXPECT_TRUE (pixelNear (popupImage, 80, 0, popupBackground));

    // Faces of the add and delete buttons at the menu's bottom: only their outer bottom corners
    // are rounded, following the menu's own corners.
    const auto inPopup = [&popup] (juce::Component& c)
    { return popup.getLocalArea (&c, c.getLocalBounds()); };
    const auto add = inPopup (popup.getAddButton());
    const auto remove = inPopup (popup.getDeleteButton());
    // Face rectangles offset by the buttons' positions; computed with the popup below, so add
    // rounds its bottom-left corner and remove its bottom-right.
    const auto addFace =
        ComboBoxLookAndFeel::computeButtonGeometry (Kind::add, add.getWidth(), add.getHeight(), true)
            .area.toNearestInt() +
        add.getPosition();
    const auto deleteFace =
        ComboBoxLookAndFeel::computeButtonGeometry (Kind::remove, remove.getWidth(), remove.getHeight(), true)
            .area.toNearestInt() +
        remove.getPosition();

    EXPECT_TRUE (pixelNear (popupImage, addFace.getX() + 4, addFace.getY() + 2, looks.on.background));
    // The rounded corner shows the popup background behind it, while the opposite corner is filled
    // with the face.
    EXPECT_TRUE (pixelNear (popupImage, addFace.getX(), addFace.getBottom() - 1, popupBackground, 40));
    EXPECT_TRUE (
        pixelNear (popupImage, addFace.getRight() - 1, addFace.getBottom() - 1, looks.on.background));
    EXPECT_TRUE (pixelNear (popupImage, deleteFace.getX() + 4, deleteFace.getY() + 2, deleteActive));
    EXPECT_TRUE (
        pixelNear (popupImage, deleteFace.getRight() - 1, deleteFace.getBottom() - 1, popupBackground, 40));
    EXPECT_TRUE (pixelNear (popupImage, deleteFace.getX(), deleteFace.getBottom() - 1, deleteActive));

    // Leaves modal state and detaches lf before the popup and the box are destroyed.
    popup.exitModalState (-1);
    popup.setLookAndFeel (nullptr);
}
