// The fonts and icons that the editor embeds, looked up by the resource names its units use.

#include "state/EnglishTooltips.h"
#include "brelix-ui/widgets/IconButton.h"
#include "brelix-ui/widgets/IconComponent.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"

#include <BinaryData.h>

namespace
{
// Pairs the pointer and byte count that a BinaryData lookup yields; data stays null when no
// resource has the name.
struct Resource
{
    const char* data = nullptr;
    int size = 0;
};

// getNamedResource writes the size through its reference argument and returns the pointer, so an
// unknown name gives null data, which each test asserts against before use.
Resource findResource (const char* name)
{
    Resource r;
    r.data = BinaryData::getNamedResource (name, r.size);
    return r;
}

// A private-use code point that no embedded font maps. It gets the font's placeholder glyph, which
// JUCE also draws, silently, for any other character the font lacks.
constexpr juce::juce_wchar unmappedCharacter = 0xe000;

// Glyph outlines are compared as paths: a character whose outline equals the placeholder's is one
// the font does not map.
juce::Path outlineOf (juce::Typeface& typeface, juce::juce_wchar c)
{
    juce::Path path;
    typeface.getOutlineForGlyph ((int)c, path);
    return path;
}

// Each embedded font must load from its bytes, report the family and style listed for it, and give
// a real glyph for every non-whitespace character that the English tooltips, plus one extra
// character, use.
TEST (EmbeddedResources, EveryFontLoadsAsItsFaceAndHasTheTooltipCharacters)
{
    struct FontCase
    {
        const char* resource;
        const char* family;
        const char* style;
    };

    // Two resources are expected to report the same family and the Regular style, so the family
    // and style alone do not tell them apart.
    const FontCase fonts[] = {
        { "NunitoSansRegular_ttf", "Nunito Sans", "Regular" },
        { "NunitoSansItalic_ttf", "Nunito Sans", "Italic" },
        { "RedHatDisplayRegular_ttf", "Red Hat Display", "Regular" },
        { "RedHatDisplay600_ttf", "Red Hat Display", "SemiBold" },
        { "RedHatDisplay400_ttf", "Red Hat Display", "Regular" },
    };

    // The character given here as UTF-8 bytes is checked along with the tooltip texts that are
    // appended to it.
    juce::String characters (juce::CharPointer_UTF8 ("\xc2\xb1"));
    // Only the translated values are gathered, because those are the texts the fonts draw; the
    // keys are never shown.
    const juce::LocalisedStrings tooltips (getEnglishTooltipSource(), false);
    for (const auto& text : tooltips.getMappings().getAllValues())
        characters << text;

    for (const auto& font : fonts)
    {
        const auto resource = findResource (font.resource);
        ASSERT_NE (resource.data, nullptr) << font.resource;
        const auto typeface = juce::Typeface::createSystemTypefaceFor (resource.data, (size_t)resource.size);
        ASSERT_NE (typeface, nullptr) << font.resource;
        EXPECT_EQ (typeface->getName(), font.family) << font.resource;
        EXPECT_EQ (typeface->getStyle(), font.style) << font.resource;

        // Taken once per font and compared against every character; whitespace is skipped below
        // because it draws no outline to compare.
        const auto placeholder = outlineOf (*typeface, unmappedCharacter);
        juce::String missing;
        for (auto p = characters.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            // containsChar keeps each missing character once, so a character used in many tooltips
            // appears once in the failure message.
            if (! juce::CharacterFunctions::isWhitespace (c) && outlineOf (*typeface, c) == placeholder &&
                ! missing.containsChar (c))
                missing << juce::String::charToString (c);
        }
        EXPECT_TRUE (missing.isEmpty()) << font.resource << " lacks \"" << missing << "\"";
    }
}

// How the editor's units draw each icon.
enum class Tint
{
    none,          // in the SVG's own colours
    atLoad,        // recoloured once when loaded (brelix::Icon's colour)
    fillAndStroke, // by an icon button in this colouring mode
    stroke
};

// Width and height must equal the SVG's own attributes and also size the view it is painted in;
// ownColour matters only for Tint::none and is zero elsewhere.
struct IconCase
{
    const char* resource;
    int width, height;
    Tint tint;
    juce::uint32 ownColour; // the colour that must show when drawn untinted
};

// Both icon tests walk this table, so a new embedded icon needs a row here with its document size
// and the way its users draw it.
const IconCase icons[] = {
    { "question_mark_svg", 10, 18, Tint::fillAndStroke, 0 },
    { "settings_svg", 18, 18, Tint::fillAndStroke, 0 },
    { "veskar_logo_svg", 138, 23, Tint::none, 0xffa2abb2 },
    { "brelixLogo_svg", 210, 64, Tint::none, 0xff80878c },
    { "keyboard_arrow_down_svg", 10, 6, Tint::atLoad, 0 },
    { "bypass_svg", 42, 19, Tint::fillAndStroke, 0 },
    { "link_svg", 24, 12, Tint::fillAndStroke, 0 },
    { "solo_svg", 50, 62, Tint::stroke, 0 },
    { "chevron_backward_svg", 6, 10, Tint::fillAndStroke, 0 },
    { "chevron_forward_svg", 6, 10, Tint::fillAndStroke, 0 },
    { "noise_svg", 114, 70, Tint::none, 0xd098a1a9 },
    { "noise_inactive_svg", 114, 70, Tint::none, 0xff585d61 },
    { "wave_svg", 151, 70, Tint::none, 0xd098a1a9 },
    { "wave_inactive_svg", 151, 70, Tint::none, 0xff585d61 },
    { "pulse_wave_svg", 117, 49, Tint::none, 0xd098a1a9 },
    { "pulse_wave_inactive_svg", 117, 49, Tint::none, 0xff585d61 },
};

// Tints that no icon uses by itself, so a tinted icon cannot pass in its own colours.
const juce::Colour tintColour (0xffff4020);

/** The icon in a component, drawn at its natural size as its users draw it. */
std::unique_ptr<juce::Component> makeIconView (const IconCase& icon, const char* svgText)
{
    // Centred without resizing, the icon keeps its document size inside a view of that same size.
    constexpr int naturalSizeCentred =
        juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize;
    std::unique_ptr<juce::Component> view;

    // Untinted and load-tinted icons both go through IconComponent; for atLoad the tint is given
    // to the Icon constructor instead of to the component.
    if (icon.tint == Tint::none || icon.tint == Tint::atLoad)
    {
        auto component = std::make_unique<brelix::IconComponent>();
        component->setIcon (
            icon.tint == Tint::none ? brelix::Icon (svgText) : brelix::Icon (svgText, tintColour), false);
        view = std::move (component);
    }
    else
    {
        // The button gets the icon in its own colours and tints it itself with iconColourId,
        // filling and stroking or stroking only, as its mode says.
        auto button = std::make_unique<brelix::IconButton>();
        const int mode =
            icon.tint == Tint::stroke ? brelix::IconButton::stroke : brelix::IconButton::fillAndStroke;
        button->setIcons ({ brelix::Icon (svgText), std::nullopt, naturalSizeCentred, mode, std::nullopt });
        button->setColour (brelix::IconButton::iconColourId, tintColour);
        view = std::move (button);
    }

    // Sizing the view to the document makes the painted image cover exactly the icon's area.
    view->setSize (icon.width, icon.height);
    return view;
}

// Counts pixels within a tolerance of 3 of the colour, so antialiased edges that land close to it
// still count.
int countPixelsNear (const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test_support::pixelNear (image, x, y, colour, 3))
                ++count;
    return count;
}

using EmbeddedIconsTest = test_support::EditorLookAndFeelFixture;

// Each icon must parse as XML with an svg root whose width and height match the table, use only
// the allowed elements in its first two levels of children, and draw non-empty bounds inside its
// document.
TEST_F (EmbeddedIconsTest, EveryIconIsPlainSvgOfItsSizeDrawnInsideIt)
{
    const juce::StringArray allowedElements { "svg", "g", "path", "rect", "circle" };

    for (const auto& icon : icons)
    {
        SCOPED_TRACE (icon.resource);
        const auto resource = findResource (icon.resource);
        ASSERT_NE (resource.data, nullptr);

        const auto xml = juce::parseXML (juce::String::fromUTF8 (resource.data, resource.size));
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("svg"));
        EXPECT_EQ (xml->getStringAttribute ("width"), juce::String (icon.width));
        EXPECT_EQ (xml->getStringAttribute ("height"), juce::String (icon.height));

        // Only children and grandchildren of the root are checked; anything nested deeper is not
        // looked at.
        for (auto* element : xml->getChildIterator())
        {
            EXPECT_TRUE (allowedElements.contains (element->getTagName())) << element->getTagName();
            for (auto* inner : element->getChildIterator())
                EXPECT_TRUE (allowedElements.contains (inner->getTagName())) << inner->getTagName();
        }

        const auto drawable = juce::Drawable::createFromSVG (*xml);
        ASSERT_NE (drawable, nullptr);
        const auto bounds = drawable->getDrawableBounds();
        EXPECT_FALSE (bounds.isEmpty());
        // Stroke outlines are computed in floats and may overshoot a document edge by rounding alone.
        const auto document = juce::Rectangle<float> ((float)icon.width, (float)icon.height).expanded (0.01f);
        EXPECT_TRUE (document.contains (bounds)) << bounds.toString();
    }
}

// Each icon is painted at 1x and 2x in its user's colouring and saved as a snapshot; for example
// bypass_svg at scale 2 is saved as bypass_x2.
TEST_F (EmbeddedIconsTest, EveryIconShowsInTheColoursItsUserDrawsItWith)
{
    for (const auto& icon : icons)
    {
        SCOPED_TRACE (icon.resource);
        const auto resource = findResource (icon.resource);
        ASSERT_NE (resource.data, nullptr);
        // brelix::Icon takes null-terminated text; JUCE's binary data ends every resource with a 0.
        ASSERT_EQ (resource.data[resource.size], 0);

        const auto view = makeIconView (icon, resource.data);
        // Any tinted icon, atLoad included, must show the tint colour; only untinted icons are
        // checked against their own colour.
        const auto expected = icon.tint == Tint::none ? juce::Colour (icon.ownColour) : tintColour;

        // At 1x the icon only has to leave a mark, since thin strokes may blend below the colour
        // tolerance there.
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto image = test_support::paintToImage (*view, scale);
            test_support::saveSnapshot (
                image, juce::String (icon.resource).upToLastOccurrenceOf ("_svg", false, false) + "_x" +
                           juce::String ((int)scale));
            // At twice the size even the thinnest strokes cover whole pixels.
            if (scale == 2.0f)
                EXPECT_GT (countPixelsNear (image, expected), 0) << expected.toDisplayString (true);
            else
                EXPECT_FALSE (test_support::isBlank (image));
        }
    }
}
} // namespace
