/*
 * Checks IconButton, which draws an SVG icon tinted by colour ids. It picks the icon and colouring
 * mode for the toggle state, and the colour id for both toggle state and hover. The on state uses
 * its own icon and mode when given, and otherwise falls back to the off ones. The colour ids may
 * come from the button, a parent or a look-and-feel. Without any of them, the SVG's own colours
 * show.
 */
#include "brelix-ui/widgets/IconButton.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

using brelix::IconButton;
using test_support::isBlank;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
// A 20 x 20 square filled with svgColour, which fills the whole button when centred.
constexpr auto squareSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">
  <rect x="0" y="0" width="20" height="20" fill="#20c040"/></svg>)";

// The left half of a 20 x 20 view box, so that the on picture differs from the square.
constexpr auto leftHalfSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">
  <rect x="0" y="0" width="10" height="20" fill="#20c040"/>
  <rect x="10" y="0" width="10" height="20" fill="none"/></svg>)";

// svgColour matches the SVG's fill. The other four differ from it and from each other, so one
// pixel tells which colour id, if any, was used.
const juce::Colour svgColour (0xff20c040), offColour (0xff101080), onColour (0xff801010),
    offHighlightedColour (0xff1080f0), onHighlightedColour (0xfff08010);

// Builds Icons with the square as the off icon and no on icon, centred, with the given off mode
// and an optional on mode.
IconButton::Icons squareIcons (int modeOff = IconButton::fill, std::optional<int> modeOn = std::nullopt)
{
    return { brelix::Icon (squareSvg), std::nullopt, juce::RectanglePlacement::centred, modeOff, modeOn };
}

// Sets only the two plain colour ids, leaving the highlighted ones unset.
void setPlainIds (juce::Component& c)
{
    c.setColour (IconButton::iconColourId, offColour);
    c.setColour (IconButton::iconOnColourId, onColour);
}

enum class IdsSet
{
    allFourOnTheButton,
    plainOnlyInTheLookAndFeel,
    none
};

// One parameter row: toggle state, hover, where the colour ids come from, and the colour expected
// at the centre.
struct TintCase
{
    bool on, highlighted;
    IdsSet ids;
    juce::Colour expected;
};

class IconButtonTint : public testing::TestWithParam<TintCase>
{
protected:
    // Detaches the look-and-feel from the button before either member is destroyed.
    ~IconButtonTint() override { button.setLookAndFeel (nullptr); }

    juce::LookAndFeel_V4 lookAndFeel;
    IconButton button;
};

TEST_P (IconButtonTint, PicksTheColourIdOfStateAndHover)
{
    const auto& c = GetParam();

    if (c.ids == IdsSet::allFourOnTheButton)
    {
        setPlainIds (button);
        button.setColour (IconButton::iconHighlightedColourId, offHighlightedColour);
        button.setColour (IconButton::iconOnHighlightedColourId, onHighlightedColour);
    }
    else if (c.ids == IdsSet::plainOnlyInTheLookAndFeel)
    {
        lookAndFeel.setColour (IconButton::iconColourId, offColour);
        lookAndFeel.setColour (IconButton::iconOnColourId, onColour);
        button.setLookAndFeel (&lookAndFeel);
    }

    button.setSize (40, 40);
    button.setIcons (squareIcons());
    button.setToggleState (c.on, juce::dontSendNotification);
    button.setState (c.highlighted ? juce::Button::buttonOver : juce::Button::buttonNormal);

    // The centre pixel is checked at paint scale 1 and 2, where the centre moves to (40, 40).
    EXPECT_TRUE (pixelNear (paintToImage (button), 20, 20, c.expected, 1));
    EXPECT_TRUE (pixelNear (paintToImage (button, 2.0f), 40, 40, c.expected, 1));
}

// Highlighted ids are used only where they are set. With just the plain ids, hover changes
// nothing. With no ids at all, the SVG's own colour shows in every state.
INSTANTIATE_TEST_SUITE_P (
    Cases, IconButtonTint,
    testing::Values (TintCase { false, false, IdsSet::allFourOnTheButton, offColour },
                     TintCase { false, true, IdsSet::allFourOnTheButton, offHighlightedColour },
                     TintCase { true, false, IdsSet::allFourOnTheButton, onColour },
                     TintCase { true, true, IdsSet::allFourOnTheButton, onHighlightedColour },
                     TintCase { false, false, IdsSet::plainOnlyInTheLookAndFeel, offColour },
                     TintCase { false, true, IdsSet::plainOnlyInTheLookAndFeel, offColour },
                     TintCase { true, false, IdsSet::plainOnlyInTheLookAndFeel, onColour },
                     TintCase { true, true, IdsSet::plainOnlyInTheLookAndFeel, onColour },
                     TintCase { false, false, IdsSet::none, svgColour },
                     TintCase { false, true, IdsSet::none, svgColour },
                     TintCase { true, false, IdsSet::none, svgColour },
                     TintCase { true, true, IdsSet::none, svgColour }));
} // namespace

TEST (IconButton, ColouringModesTintFillStrokeOrBoth)
{
    // A square (10..30) with a thick outline (2..38) in a 40 x 40 view box, drawn at natural size:
    // a transparent stroke no longer counts for the drawable's bounds, but both bounds share their
    // centre, so the picture stays put.
    constexpr auto outlinedSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">
      <rect x="10" y="10" width="20" height="20" fill="#ff0000" stroke="#0000ff" stroke-width="16"/></svg>)";
    const auto none = juce::Colours::transparentBlack;

    struct ModeCase
    {
        int mode;
        juce::Colour inside, outline;
    };

    // Mode 7 matches none of the named modes and behaves as fillAndStroke.
    for (const auto& [mode, inside, outline] :
         { ModeCase { IconButton::fill, offColour, none }, ModeCase { IconButton::stroke, none, offColour },
           ModeCase { IconButton::fillAndStroke, offColour, offColour },
           ModeCase { 7, offColour, offColour } })
    {
        IconButton button;
        setPlainIds (button);
        button.setSize (40, 40);
        // doNotResize draws the 40 x 40 view box at natural size in the 40 x 40 button, so SVG
        // coordinates map straight to pixels.
        button.setIcons ({ brelix::Icon (outlinedSvg),
                           std::nullopt,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::doNotResize,
                           mode,
                           {} });

        const auto image = paintToImage (button);
        test_support::saveSnapshot (image, "IconButtonMode" + juce::String (mode));
        EXPECT_TRUE (pixelNear (image, 20, 20, inside, 1)) << "mode " << mode;
        // The 16-wide stroke is centred on the square's edge at x = 10 and covers x = 2 to 18, so
        // x = 5 is outline only.
        EXPECT_TRUE (pixelNear (image, 5, 20, outline, 1)) << "mode " << mode;
    }
}

TEST (IconButton, OnStateUsesTheOnIconAndModeOrACopyOfTheOffIcon)
{
    IconButton button;
    setPlainIds (button);
    button.setSize (40, 40);

    // Sets the toggle state and returns the bounds of pixels whose alpha exceeds 127.
    const auto inkWhen = [&button] (bool on)
    {
        button.setToggleState (on, juce::dontSendNotification);
        return test_support::inkBounds (paintToImage (button), 127);
    };

    button.setIcons (squareIcons());
    // With no on icon, the on state draws a copy of the off square, tinted with onColour.
    EXPECT_EQ (inkWhen (false), juce::Rectangle<int> (0, 0, 40, 40));
    EXPECT_EQ (inkWhen (true), juce::Rectangle<int> (0, 0, 40, 40));
    EXPECT_TRUE (pixelNear (paintToImage (button), 20, 20, onColour, 1));

    // With its own on icon and mode: the left half, outlined only (it has no stroke, so it vanishes).
    button.setIcons ({ brelix::Icon (squareSvg), brelix::Icon (leftHalfSvg),
                       juce::RectanglePlacement::centred, IconButton::fill, IconButton::stroke });
    EXPECT_EQ (inkWhen (false), juce::Rectangle<int> (0, 0, 40, 40));
    // The on mode is stroke, but the SVG has no stroke, so nothing is drawn.
    EXPECT_TRUE (inkWhen (true).isEmpty());

    // An empty on mode falls back to the off mode fill, so the left half is filled at x 0 to 20.
    button.setIcons ({ brelix::Icon (squareSvg),
                       brelix::Icon (leftHalfSvg),
                       juce::RectanglePlacement::centred,
                       IconButton::fill,
                       {} });
    EXPECT_EQ (inkWhen (true), juce::Rectangle<int> (0, 0, 20, 40));
    EXPECT_TRUE (pixelNear (paintToImage (button), 10, 20, onColour, 1));
}

TEST (IconButton, ColourSetOnlyOnAParentIsAvailableAndTintsWithTheParentsColour)
{
    juce::Component parent;
    IconButton button;
    parent.addAndMakeVisible (button);
    parent.setColour (IconButton::iconColourId, offColour);

    // Availability counts a colour set on a parent, not only on the button itself.
    EXPECT_TRUE (brelix::isColourAvailable (button, IconButton::iconColourId));
    EXPECT_FALSE (brelix::isColourAvailable (button, IconButton::iconOnColourId));
    EXPECT_FALSE (brelix::isColourAvailable (parent, IconButton::iconOnColourId));

    juce::LookAndFeel_V4 lookAndFeel;
    lookAndFeel.setColour (IconButton::iconOnColourId, onColour);
    parent.setLookAndFeel (&lookAndFeel);
    // A look-and-feel set on the parent is inherited by the button and makes iconOnColourId
    // available.
    EXPECT_TRUE (brelix::isColourAvailable (button, IconButton::iconOnColourId));

    button.setSize (40, 40);
    button.setIcons (squareIcons());
    EXPECT_TRUE (pixelNear (paintToImage (button), 20, 20, offColour, 1));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (pixelNear (paintToImage (button), 20, 20, onColour, 1));

    // The parent is detached from the local look-and-feel before lookAndFeel is destroyed.
    parent.setLookAndFeel (nullptr);
}

TEST (IconButton, PaintsNothingWithoutIconsOrWithUnparsableOnes)
{
    IconButton button;
    setPlainIds (button);
    button.setSize (40, 40);
    EXPECT_TRUE (isBlank (paintToImage (button)));

    button.setIcons (
        { brelix::Icon ("no svg"), std::nullopt, juce::RectanglePlacement::centred, IconButton::fill, {} });
    // An SVG that cannot be parsed draws nothing, in the off state and, below, in the on state.
    EXPECT_TRUE (isBlank (paintToImage (button)));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (isBlank (paintToImage (button)));
}
