/*
 * Tests the editor's mix tile. Clicking its bypass button toggles the bypass parameter, and when
 * it leaves bypass with both band switches off, it also turns both bands on. The button's toggle
 * state and icon colour must follow host changes of bypass, and the knob's value text must show
 * whole numbers. A ParameterRecorder captures each parameter change as a begin, value, end
 * gesture, so both the order of changes and their plain values are checked.
 */
#include "editor/tiles/MixControlTile.h"

#include "src/editor/tiles/TileTesting.h"
#include "support/ComponentPixels.h"

namespace
{
using namespace tile_testing;

class MixControlTileTest : public EditorFixture
{
};

TEST_F (MixControlTileTest, BypassButtonSetsBypassAndSwitchesBandsOnWhenLeavingWithBothOff)
{
    struct Case
    {
        bool bypass, lowOn, highOn;
    };

    // These are all eight combinations of bypass and the two band switches.
    const Case cases[] = { { false, false, false }, { false, true, false }, { false, false, true },
                           { false, true, true },   { true, false, false }, { true, true, false },
                           { true, false, true },   { true, true, true } };

    auto& button = openEditor().getMixControlTile().getBypassButton();

    for (const auto& c : cases)
    {
        set ("bypass", c.bypass);
        set ("lowBandOnOff", c.lowOn);
        set ("highBandOnOff", c.highOn);
        // This delivers the parameter changes to the button before the click, so it toggles from
        // the state just set.
        test_support::dispatchPendingMessages();
        const auto where = testing::Message()
                           << "bypass " << c.bypass << " low " << c.lowOn << " high " << c.highOn;

        // The recorder is created after the setup, so only the click's own gestures are recorded.
        ParameterRecorder recorder (processor);
        clickButton (button);

        // Only leaving bypass with both bands off switches them on. For example, bypass 1, low 0,
        // high 0 expects bypass 0, then low 1, then high 1.
        const bool switchesBandsOn = c.bypass && ! c.lowOn && ! c.highOn;
        std::vector<std::pair<juce::String, float>> expected { { "bypass", c.bypass ? 0.0f : 1.0f } };
        if (switchesBandsOn)
            expected.insert (expected.end(), { { "lowBandOnOff", 1.0f }, { "highBandOnOff", 1.0f } });

        // Each change is one gesture of three events, giving 3 or 9 events in all.
        ASSERT_EQ (recorder.events.size(), 3 * expected.size()) << where;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            // gesture points at the three events of change i.
            const auto* gesture = &recorder.events[3 * i];
            EXPECT_EQ (gesture[0].id, expected[i].first) << where;
            EXPECT_EQ (gesture[0].kind, ParameterRecorder::Event::begin) << where;
            EXPECT_EQ (gesture[1].id, expected[i].first) << where;
            EXPECT_EQ (gesture[1].kind, ParameterRecorder::Event::value) << where;
            EXPECT_EQ (gesture[1].plainValue, expected[i].second) << where;
            EXPECT_EQ (gesture[2].id, expected[i].first) << where;
            EXPECT_EQ (gesture[2].kind, ParameterRecorder::Event::end) << where;
        }

        // A band that was already on stays on; one that was off turns on only in the switching
        // case.
        EXPECT_EQ (get ("lowBandOnOff"), c.lowOn || switchesBandsOn ? 1.0f : 0.0f) << where;
        EXPECT_EQ (get ("highBandOnOff"), c.highOn || switchesBandsOn ? 1.0f : 0.0f) << where;
    }
}

TEST_F (MixControlTileTest, BypassIconIsGreyWhileProcessingAndRedWhileBypassedAlsoWhenHostSwitches)
{
    const juce::Colour grey (0xff585d61), red (0xffa4232d);
    auto& tile = openEditor().getMixControlTile();
    auto& button = tile.getBypassButton();
    // The button needs a size so that painting yields pixels to search.
    button.setBounds (0, 0, 30, 15);
    int stateChanges = 0;
    button.onStateChange = [&] { ++stateChanges; };

    for (const bool bypassed : { true, false, true })
    {
        // As the host would switch it: the button must follow without being clicked.
        set ("bypass", bypassed);
        // The tile's active flag is the opposite of bypass. Waiting on it lets the asynchronous
        // update land before the checks.
        ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return tile.isActive() != bypassed; }));
        test_support::dispatchPendingMessages();

        // A toggled-on button means the plugin is processing.
        EXPECT_EQ (button.getToggleState(), ! bypassed);
        const auto image = test_support::paintToImage (button);
        EXPECT_EQ (containsColour (image, red), bypassed) << bypassed;
        EXPECT_EQ (containsColour (image, grey), ! bypassed) << bypassed;
    }

    // Three host switches, each flipping the state, should give at least three callbacks.
    EXPECT_GE (stateChanges, 3) << "the button hears of the host's changes";
}

TEST_F (MixControlTileTest, KnobShowsWholeNumbers)
{
    auto& knob = openEditor().getMixControlTile().getKnob();

    // Text is rounded to the nearest integer, so 99.6 gives "100" and 49.4 gives "49".
    for (const auto& [value, text] :
         { std::pair { 0.0, "0" }, { 99.6, "100" }, { 100.0, "100" }, { 49.4, "49" } })
        EXPECT_EQ (knob.getTextFromValue (value), text) << value;
}
} // namespace
