/*
 * Checks brxLookAndFeel by painting into offscreen images and measuring the pixels: typeface
 * selection, dialog icons and title layout, panel and outline drawing, combo box and popup menu
 * items, and where a combo box popup is placed. paintImage draws at a chosen scale so that
 * geometry is asserted in logical units, and the pixel helpers locate ink or a given colour.
 * Snapshots are saved along the way for visual inspection.
 */
#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"
#include "brelix-ui/overlays/HiddenLayer.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

using test_support::inkBounds;
using test_support::isBlank;
using test_support::pixelNear;

using test_support::colourBounds;

namespace
{

// Scans every pixel and keeps the first one with the highest alpha, which picks the text's solid
// colour out of antialiased edges; a fully transparent image gives transparentBlack.
juce::Colour mostOpaqueColour (const juce::Image& image)
{
    juce::Colour best = juce::Colours::transparentBlack;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);

    return best;
}

// The image is the logical size times scale, rounded, and starts cleared; the graphics transform
// lets paint work in logical units. For example, 320 x 120 at scale 2 gives a 640 x 240 image.
template <typename Paint>
juce::Image paintImage (int width, int height, Paint&& paint, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float)width * scale),
                       juce::roundToInt ((float)height * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}

// A single run with a plain font of the given height, so the drawn title is exactly one line that
// tall.
juce::AttributedString titleText (const juce::String& text, float height, juce::Colour colour)
{
    juce::AttributedString title;
    title.append (text, juce::Font (height), colour);
    return title;
}
} // namespace

TEST (BrxLookAndFeel, TypefacesFollowTheStyleForRobotoAndTheDefaultSansSerifOnly)
{
    brelix::brxLookAndFeel lf;
    const auto typeface = [&lf] (const juce::String& name, const juce::String& style)
    { return lf.getTypefaceForFont (juce::Font (name, style, 18.0f)); };

    const auto thin = typeface ("Roboto", "Thin"), light = typeface ("Roboto", "Light"),
               regular = typeface ("Roboto", "Regular"), medium = typeface ("Roboto", "Medium"),
               bold = typeface ("Roboto", "Bold");
    // Collected so the five weights can be checked pairwise as distinct, and later to show that
    // base-class typefaces are none of them.
    const juce::Typeface::Ptr all[] { thin, light, regular, medium, bold };

    for (size_t i = 0; i < std::size (all); ++i)
        for (size_t j = i + 1; j < std::size (all); ++j)
            EXPECT_NE (all[i], all[j]) << "weights " << i << " and " << j << " share a typeface";

    // The system's sans-serif family: its bold where it has one, its first style for missing weights.
    const auto systemRegular = juce::Font::getDefaultTypefaceForFont (
        juce::Font (juce::Font::getDefaultSansSerifFontName(), "Regular", 18.0f));
    // The regular and bold weights come from the system sans-serif family, and bold uses that
    // family's "Bold" style.
    EXPECT_EQ (regular->getName(), systemRegular->getName());
    EXPECT_EQ (bold->getName(), systemRegular->getName());
    EXPECT_EQ (bold->getStyle(), "Bold");

    const auto sans = juce::Font::getDefaultSansSerifFontName();

    struct Case
    {
        juce::String name, style;
        juce::Typeface::Ptr expected;
    };

    // Style names match regardless of case, and italic styles fall back to regular. The family
    // name "roboto" in lower case and the serif family get nullptr, meaning the base class handles
    // them.
    const Case cases[] {
        { "Roboto", "thin", thin },      { sans, "THIN", thin },
        { "Roboto", "LIGHT", light },    { sans, "light", light },
        { "Roboto", "bOLd", bold },      { sans, "Bold", bold },
        { "Roboto", "medium", medium },  { sans, "MEDIUM", medium },
        { "Roboto", "Italic", regular }, { sans, "Bold Italic", regular },
        { "roboto", "Bold", nullptr },   { juce::Font::getDefaultSerifFontName(), "Bold", nullptr }
    };

    for (const auto& c : cases)
    {
        const auto actual = typeface (c.name, c.style);

        if (c.expected != nullptr)
        {
            EXPECT_EQ (actual, c.expected) << c.name << " / " << c.style;
            continue;
        }

        // Any other name is the base class's: its own family, none of the toolkit's typefaces.
        ASSERT_NE (actual, nullptr);
        EXPECT_EQ (std::find (std::begin (all), std::end (all), actual), std::end (all)) << c.name;
        // The base class's answer is taken from a fresh LookAndFeel_V3 for the same font.
        EXPECT_EQ (
            actual->getName(),
            juce::LookAndFeel_V3().getTypefaceForFont (juce::Font (c.name, c.style, 18.0f))->getName());
    }

    EXPECT_EQ (brelix::getDefaultFont().getTypefaceName(), "Roboto");
    EXPECT_EQ (brelix::getDefaultFont().getTypefaceStyle(), "Regular");
    EXPECT_FLOAT_EQ (brelix::getDefaultFont().getHeight(), 18.0f);
}

// Only kinds 0, 1, 2 and 4 have icons. With an icon, the title area starts at half the icon
// image's width plus 23, and its right edge stays at 380 on a 400-wide dialog: x + width = half +
// 23 + 360 - half - 3 = 380. Without an icon the area starts at 23 with width 357.
TEST (BrxLookAndFeel, DialogIconsExistForKinds0124AndTheTitleAreaStartsRightOfTheIcon)
{
    brelix::brxLookAndFeel lf;
    juce::Component dialog;
    dialog.setSize (400, 200);

    for (const int kind : { 0, 1, 2, 4 })
    {
        const auto icon = lf.getDialogIcon (kind);
        ASSERT_TRUE (icon.isValid()) << kind;
        EXPECT_FALSE (isBlank (icon)) << kind;
        test_support::saveSnapshot (icon, "BrxLookAndFeel-icon-" + juce::String (kind));

        const auto half = icon.getWidth() / 2;
        EXPECT_EQ (lf.getDialogTitleArea (dialog, kind),
                   juce::Rectangle<int> (half + 23, 10, 360 - half - 3, 180));
    }

    for (const int kind : { -1, 3, 5 })
    {
        EXPECT_FALSE (lf.getDialogIcon (kind).isValid()) << kind;
        EXPECT_EQ (lf.getDialogTitleArea (dialog, kind), juce::Rectangle<int> (23, 10, 357, 180));
    }

    // At 30 x 15 the width and height would be negative, so both are held at 0 while x and y keep
    // their usual values.
    dialog.setSize (30, 15);
    EXPECT_EQ (lf.getDialogTitleArea (dialog, 0),
               juce::Rectangle<int> (lf.getDialogIcon (0).getWidth() / 2 + 23, 10, 0, 0));
}

TEST (BrxLookAndFeel, DialogTitleCentresTheShorterOfIconAndTitleOnTheOther)
{
    brelix::brxLookAndFeel lf;
    juce::Component dialog;
    dialog.setSize (400, 200);
    const auto titleColour = juce::Colour (0xffff00ff);

    const auto icon = lf.getDialogIcon (0);
    // The icon is drawn at half its image size, so its drawn width and height are half of the
    // pixel dimensions.
    const auto iconWidth = (float)icon.getWidth() / 2.0f, iconHeight = (float)icon.getHeight() / 2.0f;
    const auto iconInk = inkBounds (icon, 128).toFloat() / 2.0f;

    for (const float fontHeight : { 14.0f, 60.0f })
    {
        SCOPED_TRACE (fontHeight);
        const auto title = titleText ("Title", fontHeight, titleColour);
        juce::Rectangle<float> area;
        const auto image = paintImage (
            400, 200, [&] (juce::Graphics& g) { area = lf.drawDialogTitle (g, dialog, 0, title); });
        test_support::saveSnapshot (image, "BrxLookAndFeel-dialogTitle-" + juce::String (fontHeight));

        // One line: the title is as tall as its font.
        const auto offset = std::round (std::abs (iconHeight - fontHeight) / 2.0f);
        const auto textIsTaller = fontHeight > iconHeight;
        // The title starts 20 pixels after the icon and ends at 380, which leaves 20 pixels on the
        // right of the 400-wide dialog.
        EXPECT_FLOAT_EQ (area.getX(), iconWidth + 20.0f);
        EXPECT_FLOAT_EQ (area.getY(), textIsTaller ? 10.0f : 10.0f + offset);
        EXPECT_FLOAT_EQ (area.getWidth(), 380.0f - (iconWidth + 20.0f));
        EXPECT_NEAR (area.getHeight(), fontHeight, 0.01f);

        const auto iconY = textIsTaller ? 10.0f + offset : 10.0f;
        // Clips to the part left of the title so that only the icon's ink is measured.
        const auto iconArea = image.getClippedImage ({ 0, 0, juce::roundToInt (area.getX()), 200 });
        // The icon's own ink, shifted to where it is drawn at (20, iconY), must lie within one
        // pixel of what was painted.
        EXPECT_TRUE (
            inkBounds (iconArea, 128).toFloat().expanded (1.0f).contains (iconInk.translated (20.0f, iconY)))
            << inkBounds (iconArea, 128).toString();
        EXPECT_NEAR ((float)inkBounds (iconArea, 128).getY(), iconInk.getY() + iconY, 1.0f);

        // The magenta title pixels are located by their colour and must fall inside the returned
        // area.
        const auto textInk = colourBounds (image, titleColour);
        EXPECT_FALSE (textInk.isEmpty());
        EXPECT_TRUE (area.expanded (1.0f).contains (textInk.toFloat())) << textInk.toString();
    }
}

TEST (BrxLookAndFeel, DialogWithoutIconDrawsItsTitleFrom20WhileItsTitleAreaStartsAt23)
{
    brelix::brxLookAndFeel lf;
    juce::Component dialog;
    dialog.setSize (300, 100);
    const auto titleColour = juce::Colour (0xffff00ff);

    juce::Rectangle<float> area;
    const auto image =
        paintImage (300, 100,
                    [&] (juce::Graphics& g)
                    { area = lf.drawDialogTitle (g, dialog, 3, titleText ("Hello", 20.0f, titleColour)); });

    // Kind 3 has no icon, so the title is drawn from x 20 with width 300 - 40 and the font's
    // height of 20.
    EXPECT_EQ (area, juce::Rectangle<float> (20.0f, 10.0f, 260.0f, 20.0f));
    EXPECT_EQ (lf.getDialogTitleArea (dialog, 3).getX(), 23);

    // Only the title is drawn, and it starts left of the title area.
    const auto ink = inkBounds (image, 128);
    // The ink equals the magenta pixels, so nothing but the title is drawn.
    EXPECT_EQ (ink, colourBounds (image, titleColour));
    EXPECT_GE (ink.getX(), 20);
    EXPECT_LT (ink.getX(), 23);
}

TEST (BrxLookAndFeel, PanelIsARoundedDarkFillWithALitTopEdgeAndADarkBottomEdge)
{
    brelix::brxLookAndFeel lf;
    juce::Component dialog;
    dialog.setSize (320, 120);

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto panel = paintImage (
            320, 120, [&] (juce::Graphics& g) { lf.drawPanel (g, dialog); }, scale);
        const auto withTitle = paintImage (
            320, 120,
            [&] (juce::Graphics& g)
            {
                lf.drawPanel (g, dialog);
                lf.drawDialogTitle (g, dialog, 1,
                                    titleText ("Sample rate too low", 16.0f, juce::Colours::white));
            },
            scale);
        test_support::saveSnapshot (withTitle, "BrxLookAndFeel-dialog-x" + juce::String (scale, 0));

        // Converts a logical coordinate into pixels of the scaled image.
        const auto px = [scale] (float v) { return juce::roundToInt (v * scale); };
        EXPECT_TRUE (
            pixelNear (panel, px (160), px (60), juce::Colour (brelix::brxLookAndFeel::panelTopArgb)));
        EXPECT_TRUE (
            pixelNear (panel, px (8), px (100), juce::Colour (brelix::brxLookAndFeel::panelBottomArgb)));
        // Transparent corner pixels show that the fill is rounded at both scales.
        EXPECT_EQ (panel.getPixelAt (0, 0).getAlpha(), 0) << "the corners are rounded";
        EXPECT_EQ (panel.getPixelAt (panel.getWidth() - 1, panel.getHeight() - 1).getAlpha(), 0);
    }

    // The outline alone: half-pixel strokes, brightness 0.5 at the top and 0.1 at the bottom.
    const auto outline = paintImage (
        320, 120, [] (juce::Graphics& g) { brelix::brxLookAndFeel::drawPanelOutline (g, 320, 120); }, 2.0f);
    // At scale 2 the 120-high outline is 240 pixels tall: row 1 is the top stroke, row 238 the
    // bottom stroke, and row 120 in the middle stays empty.
    EXPECT_NEAR (outline.getPixelAt (320, 1).getBrightness(), 0.5f, 0.03f);
    EXPECT_NEAR (outline.getPixelAt (320, 238).getBrightness(), 0.1f, 0.03f);
    EXPECT_EQ (outline.getPixelAt (320, 120).getAlpha(), 0);
    // A zero-sized outline draws nothing.
    EXPECT_TRUE (isBlank (paintImage (
        320, 120, [] (juce::Graphics& g) { brelix::brxLookAndFeel::drawPanelOutline (g, 0, 0); })));
}

TEST (BrxLookAndFeel, RoundedOutlineColourFollowsDownThenHighlighted)
{
    struct Case
    {
        bool highlighted, down;
        juce::uint32 expected;
    };

    // Down wins over highlighted: both down cases expect the same colour.
    const Case cases[] { { false, false, 0xff666666 },
                         { true, false, 0xffa5a5a5 },
                         { false, true, 0xfff1f1f1 },
                         { true, true, 0xfff1f1f1 } };

    brelix::brxLookAndFeel lf;
    juce::TextButton button;
    button.setSize (60, 24);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.highlighted ? "highlighted " : "") + (c.down ? "down" : ""));
        EXPECT_EQ (brelix::brxLookAndFeel::getRoundedOutlineColour (c.down, c.highlighted),
                   juce::Colour (c.expected));

        // The 1-pixel stroke at 0.5 covers the edge pixels exactly; the recess shading lies inside.
        const auto image =
            paintImage (60, 24,
                        [&] (juce::Graphics& g)
                        { lf.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); });
        // The left and bottom edge pixels carry the outline colour; there is ink just below the
        // top edge, while the middle at y 16 stays transparent.
        EXPECT_TRUE (pixelNear (image, 0, 12, juce::Colour (c.expected)));
        EXPECT_TRUE (pixelNear (image, 30, 23, juce::Colour (c.expected)));
        EXPECT_GT (image.getPixelAt (30, 2).getAlpha(), 0) << "no recess shading under the top edge";
        EXPECT_EQ (image.getPixelAt (30, 16).getAlpha(), 0);
    }

    test_support::saveSnapshot (paintImage (
                                    60, 24,
                                    [&] (juce::Graphics& g)
                                    {
                                        g.fillAll (juce::Colour (brelix::brxLookAndFeel::panelTopArgb));
                                        lf.drawButtonBackground (g, button, {}, false, false);
                                    },
                                    2.0f),
                                "BrxLookAndFeel-button-x2");

    // A text editor's outline lights up while the mouse is over it.
    juce::TextEditor editor;
    editor.setSize (80, 24);
    // Repaints on every call, so that a change in the hover state shows up in the next image.
    const auto outlineAt = [&] {
        return paintImage (80, 24, [&] (juce::Graphics& g) { lf.drawTextEditorOutline (g, 80, 24, editor); });
    };

    EXPECT_TRUE (pixelNear (outlineAt(), 0, 12, juce::Colour (0xff666666)));
    test_support::ScopedMouseOver mouse;
    mouse.moveTo (&editor);
    EXPECT_TRUE (pixelNear (outlineAt(), 0, 12, juce::Colour (0xffa5a5a5)));
}

TEST (BrxLookAndFeel, ComboBoxTextFillsTheBoxLeftOfTheArrowInTheLookAndFeelsLabelColour)
{
    brelix::brxLookAndFeel lf;
    lf.setColour (juce::Label::textColourId, juce::Colour (0xff123456));
    juce::ComboBox box;
    box.setLookAndFeel (&lf);
    box.setBounds (0, 0, 200, 30);

    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBorderSize(), juce::BorderSize<int> (0));
    // The label has no border, sits 1 pixel down, and is 29 high; the arrow takes 0.8 of that
    // height from the width, so 200 - 23 gives 177.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 1, 200 - (int)(0.8 * 29), 29));
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 24.0f);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff123456));

    // Narrower than its arrow: the text gets no width, never a negative one.
    box.setBounds (0, 0, 10, 30);
    // 10 - 23 would be negative, so the label width is held at 0.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 1, 0, 29));

    box.setLookAndFeel (nullptr);
}

TEST (BrxLookAndFeel, PopupMenuItemsUseTheHighlightedColourWhenHighlightedOrTickedAndSeparatorsAreOneLine)
{
    brelix::brxLookAndFeel lf;
    const auto plain = juce::Colour (0xffdd2222), highlighted = juce::Colour (0xff22aa22);
    lf.setColour (juce::PopupMenu::textColourId, plain);
    lf.setColour (juce::PopupMenu::highlightedTextColourId, highlighted);
    const juce::Rectangle<int> area (0, 0, 200, 28);

    struct Case
    {
        bool highlighted, ticked;
        juce::Colour expected;
    };

    for (const auto& c : { Case { false, false, plain }, Case { true, false, highlighted },
                           Case { false, true, highlighted } })
    {
        const auto image =
            paintImage (200, 28,
                        [&] (juce::Graphics& g)
                        {
                            lf.drawPopupMenuItem (g, area, false, true, c.highlighted, c.ticked, false,
                                                  "Menu item", {}, nullptr, nullptr);
                        });
        // A transparent top-left pixel shows that no highlight background is filled, even for
        // highlighted items.
        EXPECT_TRUE (pixelNear (image, 0, 0, juce::Colours::transparentBlack)) << "no highlight background";
        const auto colour = mostOpaqueColour (image);
        // The measured colour is painted into a 1 x 1 image so that pixelNear can compare it with
        // a tolerance of 24.
        EXPECT_TRUE (pixelNear (paintImage (1, 1, [colour] (juce::Graphics& g) { g.fillAll (colour); }), 0, 0,
                                c.expected, 24))
            << colour.toDisplayString (true);
        EXPECT_GE (inkBounds (image).getX(), 4) << "text starts inside the 4-pixel inset";
    }

    // A separator: one line at the inner area's middle, from the text start.
    const auto separator = paintImage (
        200, 28,
        [&] (juce::Graphics& g)
        { lf.drawPopupMenuItem (g, area, true, true, false, false, false, {}, {}, nullptr, nullptr); });
    // The separator is one pixel row at y 10, running from x 4 to 192.
    EXPECT_EQ (inkBounds (separator), juce::Rectangle<int> (4, 10, 192 - 4, 1));
    EXPECT_TRUE (pixelNear (separator, 100, 10, plain));

    // An icon sits in a square at the left, never enlarged, and pushes the text right.
    juce::DrawablePath icon;
    juce::Path square;
    square.addRectangle (0.0f, 0.0f, 8.0f, 8.0f);
    icon.setPath (square);
    icon.setFill (juce::Colours::blue);

    const auto withIcon = paintImage (200, 28,
                                      [&] (juce::Graphics& g) {
                                          lf.drawPopupMenuItem (g, area, false, true, false, false, false,
                                                                "Menu item", {}, &icon, nullptr);
                                      });
    // The 8 x 8 icon keeps its size, placed at (10, 10), and the text starts at 4 + 20 + 4 = 28 or
    // later.
    EXPECT_EQ (colourBounds (withIcon, juce::Colours::blue, 8), juce::Rectangle<int> (10, 10, 8, 8));
    EXPECT_GE (colourBounds (withIcon, plain).getX(), 4 + 20 + 4);

    test_support::saveSnapshot (withIcon, "BrxLookAndFeel-popupItem-x1");
    test_support::saveSnapshot (paintImage (
                                    200, 28,
                                    [&] (juce::Graphics& g) {
                                        lf.drawPopupMenuItem (g, area, false, true, true, true, false,
                                                              "Menu item", {}, &icon, nullptr);
                                    },
                                    2.0f),
                                "BrxLookAndFeel-popupItem-x2");
}

namespace
{
// A popup border of 5 makes the combo box layer bounds grow by 5 on each side.
struct WideBorderLookAndFeel : juce::LookAndFeel_V4
{
    int getPopupMenuBorderSize() override { return 5; }
};

/** A top-level parent of 300 x 400 with the box inside a container 40 pixels down. */
struct ComboBoxInParent
{
    // The container sits 40 pixels down, so the box's y in the parent is boxYInContainer + 40, and
    // it is 20 high.
    explicit ComboBoxInParent (int boxYInContainer)
    {
        parent->setBounds (0, 0, 300, 400);
        parent->addAndMakeVisible (container);
        container.setBounds (10, 40, 280, 360);
        container.addAndMakeVisible (box);
        box.setBounds (20, boxYInContainer, 150, 20);
        box.setLookAndFeel (&lookAndFeel);
    }

    // Detaches the look-and-feel from the box before the members are destroyed.
    ~ComboBoxInParent() { box.setLookAndFeel (nullptr); }

    WideBorderLookAndFeel lookAndFeel;
    // Held by pointer so that a test can destroy the parent and watch the layer go with it.
    std::unique_ptr<juce::Component> parent = std::make_unique<juce::Component>();
    juce::Component container;
    juce::ComboBox box;
    juce::Label label;
};

using Direction = juce::PopupMenu::Options::PopupDirection;
} // namespace

TEST (BrxLookAndFeel, ComboBoxPopupGoesIntoALayerOverTheRoomierSideOfTheBox)
{
    struct Case
    {
        const char* name;
        int boxY; // in the parent
        juce::Rectangle<int> layerBeforeBorder;
        Direction direction;
    };

    // At y 50 the box ends at 70, and the layer covers the 330 pixels below it. At 190 there are
    // 190 pixels on either side, and the tie goes downwards. At 300 the layer covers from the top
    // down to the box's bottom at 320 and opens upwards.
    const Case cases[] { { "upper half", 50, { 0, 70, 300, 330 }, Direction::downwards },
                         { "exact middle", 190, { 0, 210, 300, 190 }, Direction::downwards },
                         { "lower half", 300, { 0, 0, 300, 320 }, Direction::upwards } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Converts the case's parent y into the container's coordinates.
        ComboBoxInParent setup (c.boxY - 40);
        const auto children = setup.parent->getNumChildComponents();

        const auto options = brelix::brxLookAndFeel::applyCommonOptionsForComboBoxPopupMenu (
            setup.box, setup.label, juce::PopupMenu::Options(), setup.parent.get());

        ASSERT_EQ (setup.parent->getNumChildComponents(), children + 1);
        // The SafePointer turns null once the layer is deleted, which the check after the reset
        // relies on.
        juce::Component::SafePointer<juce::Component> layer (setup.parent->getChildComponent (children));
        EXPECT_NE (dynamic_cast<brelix::HiddenLayer*> (layer.getComponent()), nullptr);
        EXPECT_EQ (options.getParentComponent(), layer.getComponent());
        EXPECT_EQ (layer->getBounds(), c.layerBeforeBorder.expanded (5));
        EXPECT_EQ (options.getPreferredPopupDirection(), c.direction);

        // The popup never opened: the layer goes with its parent.
        setup.parent.reset();
        // Pending messages are run before the check, so any deletion still queued has happened.
        test_support::dispatchPendingMessages();
        EXPECT_EQ (layer, nullptr);
    }
}

TEST (BrxLookAndFeel, ComboBoxPopupWithoutParentGoesIntoTheTopLevelComponent)
{
    // An empty optional and a null pointer must behave the same way.
    for (const std::optional<juce::Component*> parent :
         { std::optional<juce::Component*> (nullptr), std::optional<juce::Component*>() })
    {
        ComboBoxInParent setup (300);
        juce::Component elsewhere;

        const auto options = brelix::brxLookAndFeel::applyCommonOptionsForComboBoxPopupMenu (
            setup.box, setup.label, juce::PopupMenu::Options().withParentComponent (&elsewhere), parent);

        // Both ignore the parent already given in the options and use the box's top-level
        // component; a box at 340 in the parent gets the upward direction.
        EXPECT_EQ (options.getParentComponent(), setup.parent.get());
        EXPECT_EQ (options.getPreferredPopupDirection(), Direction::upwards);
        EXPECT_EQ (setup.parent->getNumChildComponents(), 1) << "no layer without a parent";
        EXPECT_EQ (elsewhere.getNumChildComponents(), 0);
    }
}
