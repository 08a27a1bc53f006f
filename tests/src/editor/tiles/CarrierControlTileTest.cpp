/*
 * Tests the carrier tile: which source it shows and how the arrows toggle it, the popup source
 * menu and how its rows are placed, the colours for carrier-off and bypass, and the power button.
 * The fixture gives the content a size of 912 by 600 so the popup can be laid out, and it
 * dispatches messages after parameter writes so the tile reflects them. Tests look up the popup
 * among the content's direct children and read parameter traffic with a ParameterRecorder.
 */
#include "editor/tiles/CarrierControlTile.h"

#include "src/editor/tiles/TileTesting.h"
#include "editor/tiles/ExternalCarrierDisplay.h"
#include "editor/Styling.h"
#include "editor/tiles/WhiteNoiseCarrierDisplay.h"
#include "support/ComponentPixels.h"

namespace
{
using namespace tile_testing;

class CarrierControlTileTest : public EditorFixture
{
protected:
    CarrierControlTile& openTile()
    {
        auto& tile = openEditor().getCarrierControlTile();
        editor->getContent().setBounds (0, 0, 912, 600);
        test_support::dispatchPendingMessages();
        return tile;
    }

    /** The popup menu that the content shows, or null. */
    juce::Component* findPopup()
    {
        for (auto* child : editor->getContent().getChildren())
            if (dynamic_cast<Atoms::PopupMenu*> (child) != nullptr)
                return child;

        return nullptr;
    }

    void openSourceMenu (CarrierControlTile& tile)
    {
        auto& label = tile.getSelector().getSourceLabel();
        // A mouse-up on the selector with an event on its label opens the menu.
        tile.getSelector().mouseUp (mouseEventOn (label));
    }
};

// Any source other than 1 shows as Noise, so source 4 behaves as noise: either arrow goes to 1,
// and from 1 either arrow goes back to 0.
TEST_F (CarrierControlTileTest, UnofferedSourceShowsAsNoiseAndTheArrowsToggle)
{
    auto& tile = openTile();
    auto& selector = tile.getSelector();

    struct Case
    {
        int source;
        juce::Button* arrow;
        int expectedAfter;
    };

    for (const auto& c :
         { Case { 4, &selector.getNextButton(), 1 }, Case { 4, &selector.getPreviousButton(), 1 },
           Case { 1, &selector.getNextButton(), 0 }, Case { 1, &selector.getPreviousButton(), 0 },
           Case { 0, &selector.getNextButton(), 1 } })
    {
        set ("carrierSource", (float)c.source);
        test_support::dispatchPendingMessages();
        const bool noise = c.source != 1;
        EXPECT_EQ (selector.getSourceLabel().getText(), noise ? "Noise" : "Sidechain") << c.source;
        EXPECT_EQ (dynamic_cast<WhiteNoiseCarrierDisplay*> (tile.getDisplay()) != nullptr, noise) << c.source;
        EXPECT_EQ (dynamic_cast<ExternalCarrierDisplay*> (tile.getDisplay()) != nullptr, ! noise) << c.source;

        // The first recorded event must be a value change, not the begin of a gesture.
        ParameterRecorder recorder (processor);
        clickButton (*c.arrow);
        EXPECT_EQ (get ("carrierSource"), (float)c.expectedAfter) << c.source;
        ASSERT_FALSE (recorder.events.empty());
        EXPECT_EQ (recorder.events[0].kind, ParameterRecorder::Event::value) << "no gesture";
        EXPECT_EQ (findPopup(), nullptr) << "an arrow opens no menu";
    }
}

TEST_F (CarrierControlTileTest, SourceMenuTicksTheShownSourceAndPickingItAgainChangesNothing)
{
    auto& tile = openTile();
    set ("carrierSource", 4.0f);
    test_support::dispatchPendingMessages();

    openSourceMenu (tile);
    auto* popup = findPopup();
    ASSERT_NE (popup, nullptr);

    std::vector<juce::Button*> rows;
    for (auto* child : popup->getChildren())
        if (auto* row = dynamic_cast<juce::Button*> (child))
            rows.push_back (row);

    // Only the two offered sources appear, with Noise ticked because source 4 shows as noise.
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_EQ (rows[0]->getButtonText(), "Noise");
    EXPECT_EQ (rows[1]->getButtonText(), "Sidechain");
    EXPECT_TRUE (rows[0]->getToggleState());
    EXPECT_FALSE (rows[1]->getToggleState());

    // The rows hang inside the content, under the name.
    const auto label = editor->getContent().getLocalArea (
        &tile.getSelector().getSourceLabel(), tile.getSelector().getSourceLabel().getLocalBounds());
    // Each row must lie inside the content and be right-aligned with the source label.
    for (auto* row : rows)
    {
        const auto rowArea = editor->getContent().getLocalArea (popup, row->getBounds());
        EXPECT_TRUE (editor->getContent().getLocalBounds().contains (rowArea)) << rowArea.toString();
        EXPECT_EQ (rowArea.getRight(), label.getRight());
    }

    // Picking the current source is no change, and nobody hears of it.
    ParameterRecorder recorder (processor);
    // Sets source 0, still shown as Noise, then clears that write so only the effect of the click
    // is recorded.
    set ("carrierSource", 0.0f);
    recorder.events.clear();
    rows[0]->triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (findPopup(), nullptr) << "choosing closes the menu";

    openSourceMenu (tile);
    ASSERT_NE (findPopup(), nullptr);
    // The second child is expected to be the Sidechain row.
    dynamic_cast<juce::Button*> (findPopup()->getChildren()[1])->triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_EQ (get ("carrierSource"), 1.0f);
    EXPECT_EQ (tile.getSelector().getSourceLabel().getText(), "Sidechain");
}

TEST_F (CarrierControlTileTest, CarrierOffGreysTheTitleAndBypassDimsEveryColour)
{
    auto& tile = openTile();

    struct Case
    {
        bool carrierOn, bypassed;
    };

    for (const auto& c :
         { Case { true, false }, Case { false, false }, Case { true, true }, Case { false, true } })
    {
        set ("carrierEnabled", c.carrierOn);
        set ("bypass", c.bypassed);
        // Bypass reaches the tile asynchronously, so this waits until isActive reflects it, then
        // dispatches what is left.
        ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return tile.isActive() != c.bypassed; }));
        test_support::dispatchPendingMessages();
        const auto where = testing::Message() << "on " << c.carrierOn << " bypassed " << c.bypassed;

        // Every expected colour passes through the same bypass dimming as the tile's own colours.
        auto dim = [&] (juce::uint32 colour) { return dimColour (juce::Colour (colour), c.bypassed); };
        EXPECT_EQ (tile.getHeaderLabel().findColour (juce::Label::textColourId),
                   dim (c.carrierOn ? 0xffa2abb2 : 0xff666666))
            << where;
        EXPECT_EQ (tile.getPowerButton().findColour (brelix::IconButton::iconOnColourId),
                   dim (c.carrierOn ? 0xfff7e282 : 0xffa2abb2))
            << where;
        EXPECT_EQ (tile.getPowerButton().findColour (brelix::IconButton::iconColourId), dim (0xff585d61))
            << where;

        auto& selector = tile.getSelector();
        const auto bright = dim (c.carrierOn ? 0xffa2abb2 : 0xff80878c);
        const auto dark = dim (c.carrierOn ? 0xff80878c : 0xff585d61);
        EXPECT_EQ (selector.getSourceLabel().findColour (juce::Label::textColourId), bright) << where;
        for (auto* arrow : { &selector.getPreviousButton(), &selector.getNextButton() })
        {
            EXPECT_EQ (arrow->findColour (brelix::IconButton::iconOnColourId), bright) << where;
            EXPECT_EQ (arrow->findColour (brelix::IconButton::iconColourId), dark) << where;
        }

        ASSERT_NE (tile.getDisplay(), nullptr);
        // The display is at 204/255 opacity unless the carrier is on and bypass is off.
        EXPECT_EQ (tile.getDisplay()->getAlpha(), c.carrierOn && ! c.bypassed ? 1.0f : 204.0f / 255.0f)
            << where;

        const auto image = test_support::paintToImage (tile, 2.0f);
        test_support::saveSnapshot (image, juce::String ("carrier-tile-on") + (c.carrierOn ? "1" : "0") +
                                               "-bypassed" + (c.bypassed ? "1" : "0"));
    }
}

TEST_F (CarrierControlTileTest, PowerButtonSwitchesTheCarrier)
{
    auto& tile = openTile();
    set ("carrierEnabled", 1.0f);
    test_support::dispatchPendingMessages();

    // Each click toggles the carrier flag; two clicks bring it back to 1.
    clickButton (tile.getPowerButton());
    EXPECT_EQ (get ("carrierEnabled"), 0.0f);
    clickButton (tile.getPowerButton());
    EXPECT_EQ (get ("carrierEnabled"), 1.0f);
}
} // namespace
