/*
 * Tests the bands tile: the shift texts of its knobs, the solo buttons, how double-click reset
 * interacts with the band link, greying of a switched-off band, the capsule outline that marks the
 * link and the shared value-text fade of linked knobs. The fixture opens the editor and dispatches
 * pending messages after each change, because the tile picks up parameter and link changes
 * asynchronously. Knob and tile events are sent by hand in the order JUCE would deliver them.
 */
#include "editor/tiles/BandsControlTile.h"

#include "src/editor/tiles/TileTesting.h"
#include "support/ComponentPixels.h"
#include "support/ManualAnimationClock.h"
#include "support/ScopedMouseOver.h"

namespace
{
using namespace tile_testing;

class BandsControlTileTest : public EditorFixture
{
protected:
    // Dispatches before returning, so the tile already shows the processor's state.
    BandsControlTile& openTile()
    {
        auto& tile = openEditor().getBandsControlTile();
        test_support::dispatchPendingMessages();
        return tile;
    }

    // Writes the link flag, then dispatches so the tile reacts before the next step.
    void setLinked (bool linked)
    {
        processor.getBandLinkEnabledValue() = linked;
        test_support::dispatchPendingMessages();
    }

    /** Double-clicks the knob as JUCE delivers it: to the knob first, then to its mouse listeners. */
    void doubleClick (BandsControlTile& tile, juce::Slider& knob)
    {
        const auto event = mouseEventOn (knob, 2);
        // The tile is a mouse listener of the knob, so it gets the event second; the dispatch lets
        // any reset it posts take effect.
        knob.mouseDoubleClick (event);
        tile.mouseDoubleClick (event);
        test_support::dispatchPendingMessages();
    }
};

// A sign is always shown with one decimal; -0.04 rounds to "-0.0" and keeps its minus.
TEST_F (BandsControlTileTest, ShiftTextsCarryTheirSignAndOneDecimal)
{
    auto& knob = openTile().getLowKnob();

    for (const auto& [value, text] :
         { std::pair { 0.0, "+0.0" }, { -12.5, "-12.5" }, { 36.0, "+36.0" }, { -0.04, "-0.0" } })
        EXPECT_EQ (knob.getTextFromValue (value), text) << value;
}

// soloBand 0 is no solo, 1 the low band and 2 the high band: clicking the soloed band's button
// clears the solo, and clicking the other band's button moves it.
TEST_F (BandsControlTileTest, SoloButtonsMoveAndClearTheSolo)
{
    struct Case
    {
        int soloBefore;
        SoloMode clicked;
        int soloAfter;
    };

    const Case cases[] = { { 0, soloLowBand, 1 },  { 1, soloLowBand, 0 },  { 1, soloHighBand, 2 },
                           { 0, soloHighBand, 2 }, { 2, soloHighBand, 0 }, { 2, soloLowBand, 1 } };

    auto& tile = openTile();

    for (const auto& c : cases)
    {
        set ("soloBand", (float)c.soloBefore);
        test_support::dispatchPendingMessages();
        clickButton (c.clicked == soloLowBand ? tile.getLowSoloButton() : tile.getHighSoloButton());
        test_support::dispatchPendingMessages();

        const auto where = testing::Message() << c.soloBefore << " click " << (int)c.clicked;
        // Exact comparison is valid because the solo values are whole numbers.
        EXPECT_EQ (get ("soloBand"), (float)c.soloAfter) << where;
        EXPECT_EQ (tile.getLowSoloButton().getToggleState(), c.soloAfter == 1) << where;
        EXPECT_EQ (tile.getHighSoloButton().getToggleState(), c.soloAfter == 2) << where;
    }
}

// Tries both link states with each knob. Shifts start at -3 and +4 with the link off so they can
// be set independently, and the link is switched on only afterwards.
TEST_F (BandsControlTileTest, DoubleClickOnALinkedKnobResetsBothAndTheLinkKeepsTheNewDistance)
{
    auto& tile = openTile();
    tile.setBounds (0, 0, 404, 180);

    for (const bool linked : { true, false })
    {
        for (auto* clicked : { &tile.getLowKnob(), &tile.getHighKnob() })
        {
            setLinked (false);
            set ("lowBandShift", -3.0f);
            set ("highBandShift", 4.0f);
            test_support::dispatchPendingMessages();
            setLinked (linked);

            doubleClick (tile, *clicked);

            const bool clickedLow = clicked == &tile.getLowKnob();
            const auto where = testing::Message() << "linked " << linked << " low " << clickedLow;
            // Linked, both knobs reset to 0; unlinked, only the clicked one does and the other
            // keeps its start value.
            EXPECT_EQ (get ("lowBandShift"), linked || clickedLow ? 0.0f : -3.0f) << where;
            EXPECT_EQ (get ("highBandShift"), linked || ! clickedLow ? 0.0f : 4.0f) << where;

            if (linked)
            {
                // A drag now keeps the knobs together: the link forgot the old distance of 7.
                auto& p = parameter (processor, "lowBandShift");
                // A complete gesture moving low to +2; with a remembered distance of 0, high must
                // follow to +2 as well.
                p.beginChangeGesture();
                p.setValueNotifyingHost (p.convertTo0to1 (2.0f));
                p.endChangeGesture();
                EXPECT_EQ (get ("highBandShift"), 2.0f) << where;
            }
        }
    }
}

TEST_F (BandsControlTileTest, BandSwitchedOffGreysOnlyItsOwnControls)
{
    auto& tile = openTile();

    for (const bool lowOff : { true, false })
    {
        set ("lowBandOnOff", lowOff ? 0.0f : 1.0f);
        set ("highBandOnOff", lowOff ? 1.0f : 0.0f);
        test_support::dispatchPendingMessages();

        // Holds references, so each entry points at the tile's own controls rather than at copies.
        struct Band
        {
            bool on;
            juce::Colour colour;
            juce::Slider& knob;
            juce::Label& label;
            brelix::IconButton& power;
        };

        for (const auto& band : { Band { ! lowOff, juce::Colour (0xff47a0ff), tile.getLowKnob(),
                                         tile.getLowLabel(), tile.getLowPowerButton() },
                                  Band { lowOff, juce::Colour (0xffffab5b), tile.getHighKnob(),
                                         tile.getHighLabel(), tile.getHighPowerButton() } })
        {
            // The thumb shows the band's colour while the band is on and a shared grey while it is
            // off.
            EXPECT_EQ (band.knob.findColour (juce::Slider::thumbColourId),
                       band.on ? band.colour : juce::Colour (0x998b9399));
            EXPECT_EQ (band.label.findColour (juce::Label::textColourId),
                       juce::Colour (band.on ? 0xff80878c : 0xff585d61));
            EXPECT_EQ (band.power.getToggleState(), band.on);
            // The power icon keeps fixed off and on colours; only its toggle state follows the
            // band.
            EXPECT_EQ (band.power.findColour (brelix::IconButton::iconColourId), juce::Colour (0xff585d61));
            EXPECT_EQ (band.power.findColour (brelix::IconButton::iconOnColourId), band.colour);
        }
    }
}

TEST_F (BandsControlTileTest, CapsuleOutlineIsDrawnWhenLinkedOrPreviewedOnHover)
{
    auto& tile = openTile();
    tile.setBounds (0, 0, 404, 180);
    test_support::ScopedMouseOver mouse;

    // The capsule's top edge runs straight between the tops of the two rings. At scale 2 its
    // 2-pixel stroke covers this whole row.
    const auto low = tile.getLowKnob().getKnobBounds();
    const auto high = tile.getHighKnob().getKnobBounds();
    ASSERT_EQ (low.getY(), high.getY());
    // Midway between the knob centres, doubled because the image is painted at scale 2.
    const int x = juce::roundToInt ((low.getCentreX() + high.getCentreX()) / 2.0f) * 2;
    // For a ring top at y 20 the 2-pixel stroke is centred on row 40 and spans rows 39 to 41, so
    // row ceil(40 - 1) = 39 lies wholly inside it.
    const int y = (int)std::ceil (2.0f * low.getY() - 1.0f);
    const juce::Colour background (0xff292b2e);

    struct Case
    {
        bool linked, hovered;
        int alpha;
    };

    // Linked draws white at 0x26 alpha, hovering the link button previews it at 0x13, neither
    // draws nothing, and linked wins over hover.
    for (const auto& c : { Case { true, false, 0x26 }, Case { false, true, 0x13 }, Case { false, false, 0 },
                           Case { true, true, 0x26 } })
    {
        setLinked (c.linked);
        mouse.moveTo (c.hovered ? &tile.getLinkButton() : nullptr);

        const auto image = test_support::paintToImage (tile, 2.0f);
        const auto expected = background.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8)c.alpha));
        EXPECT_TRUE (test_support::pixelNear (image, x, y, expected, 1)) << c.linked << c.hovered;
        test_support::saveSnapshot (image, juce::String ("bands-tile-linked") + (c.linked ? "1" : "0") +
                                               "-hover" + (c.hovered ? "1" : "0"));
    }
}

TEST_F (BandsControlTileTest, LinkedKnobsShareTheirValueTextFade)
{
    test_support::ManualAnimationClock clock;
    test_support::ScopedMouseOver mouse;
    auto& tile = openTile();
    tile.setBounds (0, 0, 404, 180);
    auto& low = tile.getLowKnob();
    auto& high = tile.getHighKnob();

    for (const bool linked : { true, false })
    {
        setLinked (linked);
        // The second pass starts at 20000, later than the first pass's last time of 10000, so the
        // clock never runs backwards.
        const double t = linked ? 0.0 : 20000.0;
        clock.setTime (t);

        // The text of the high knob shows; then the mouse moves on to the low knob.
        auto& fade = high.getHoverAnimator();
        mouse.moveTo (&high);
        fade.mouseEnter (mouseEventOn (high));
        // The fade-in starts at t and is complete by t + 1000.
        clock.update();
        clock.advanceTo (t + 1000.0);
        ASSERT_EQ (high.getTextBox()->getAlpha(), 1.0f);

        mouse.moveTo (&low);
        fade.mouseExit (mouseEventOn (high));
        // Two steps: the first lets the fade start right after the exit, the second lets it run to
        // its end.
        clock.advanceTo (t + 1001.0);
        clock.advanceTo (t + 5000.0);
        // Linked knobs share the fade, so moving from high to low keeps high's text showing;
        // unlinked, it fades out.
        EXPECT_EQ (high.getTextBox()->getAlpha(), linked ? 1.0f : 0.0f) << "linked " << linked;

        mouse.moveTo (nullptr);
        fade.mouseExit (mouseEventOn (low));
        clock.advanceTo (t + 5001.0);
        clock.advanceTo (t + 10000.0);
        // Leaving both knobs fades the shared text out in both modes.
        EXPECT_EQ (high.getTextBox()->getAlpha(), 0.0f);
    }
}
} // namespace
