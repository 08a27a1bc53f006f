/*
 * Tests that the bypass controller greys all four control tiles when bypass is on and restores
 * them when it goes off. The first update runs through the message loop, so tiles opened while
 * bypassed are active at first. A bypass write that leaves the flag unchanged must not recolour
 * the tiles.
 */
#include "editor/tiles/BypassController.h"

#include "src/editor/tiles/TileTesting.h"

namespace
{
using namespace tile_testing;

class BypassControllerTest : public EditorFixture
{
protected:
    std::vector<ControlTileBase*> tiles()
    {
        return { &editor->getCarrierControlTile(), &editor->getBandsControlTile(),
                 &editor->getResolutionControlTile(), &editor->getMixControlTile() };
    }

    // True only if every tile's isActive equals active; a mix of states returns false.
    bool allActive (bool active)
    {
        for (auto* tile : tiles())
            if (tile->isActive() != active)
                return false;

        return true;
    }
};

TEST_F (BypassControllerTest, OpeningWhileBypassedGreysTheTilesAfterTheFirstUpdate)
{
    set ("bypass", 1.0f);
    openEditor();
    // Checked straight after opening, before any message is dispatched.
    EXPECT_TRUE (allActive (true)) << "the first update is asynchronous";

    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return allActive (false); }));
    EXPECT_EQ (editor->getResolutionControlTile().getKnob().findColour (juce::Slider::thumbColourId),
               juce::Colour (0x998b9399));

    set ("bypass", 0.0f);
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return allActive (true); }));
}

TEST_F (BypassControllerTest, AnUpdateThatLeavesTheFlagAloneDoesNotRecolour)
{
    openEditor();
    test_support::dispatchPendingMessages();
    ASSERT_TRUE (allActive (true));

    // A colour that no recolouring would leave behind marks whether the tile recoloured.
    auto& knob = editor->getResolutionControlTile().getKnob();
    const juce::Colour marker (0xffff00ff);
    // This colour is never set by recolouring, so if it survives, no recolour happened.
    knob.setColour (juce::Slider::thumbColourId, marker);

    set ("bypass", 0.0f);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (knob.findColour (juce::Slider::thumbColourId), marker);

    set ("bypass", 1.0f);
    ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return allActive (false); }));
    EXPECT_EQ (knob.findColour (juce::Slider::thumbColourId), juce::Colour (0x998b9399));
}
} // namespace
