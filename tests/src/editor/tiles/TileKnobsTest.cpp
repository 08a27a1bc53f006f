#include "editor/tiles/TileKnobs.h"

#include "src/editor/tiles/TileTesting.h"
#include "support/Typing.h"

#include <cmath>

namespace
{
using namespace tile_testing;

class TileKnobsTest : public EditorFixture
{
protected:
    struct Knob
    {
        brelix::RotarySliderVeskarV1& knob;
        juce::String id;
        double start;       // away from every value the tests type
        double displayStep; // of the value text
    };

    std::vector<Knob> openKnobs()
    {
        auto& e = openEditor();
        return { { e.getBandsControlTile().getLowKnob(), "lowBandShift", 7.5, 0.1 },
                 { e.getBandsControlTile().getHighKnob(), "highBandShift", -3.0, 0.1 },
                 { e.getResolutionControlTile().getKnob(), "resolution", 42.0, 1.0 },
                 { e.getMixControlTile().getKnob(), "dryWet", 55.0, 1.0 } };
    }

    /** Every knob at its start value after a preset was loaded, the shifts linked at their distance
        and the preset not yet marked modified. */
    void startFrom (const std::vector<Knob>& knobs)
    {
        processor.loadFactoryPreset (0);
        linkEnabled = false;
        for (const auto& k : knobs)
            set (k.id, static_cast<float> (k.start));
        linkEnabled = true;
        test_support::dispatchPendingMessages();
        presetModified = false;
        test_support::dispatchPendingMessages();
    }

    /** Opens the knob's value box as a double-click does, types the text and leaves the box. */
    static void type (brelix::RotarySliderVeskarV1& knob, const juce::String& text,
                      test_support::Leaving leaving = test_support::Leaving::byReturn)
    {
        auto* box = knob.getTextBox();
        ASSERT_NE (box, nullptr);
        box->showEditor();
        auto* editor = box->getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        test_support::typeAndLeave (*editor, text, leaving);
        EXPECT_FALSE (box->isBeingEdited());
    }

    juce::Value linkEnabled = processor.getBandLinkEnabledValue();
    juce::Value presetModified = processor.getPresetModifiedValue();
};

TEST_F (TileKnobsTest, TextThatIsNoNumberLeavesEveryParameterAsItWas)
{
    const auto knobs = openKnobs();
    // Besides text that is no number anywhere, a unit the knob's value is not in: Resolution is a
    // position, not hertz.
    const std::vector<const char*> wrongUnit { "3 Hz", "3 Hz", "280 Hz", "50 st" };

    for (std::size_t i = 0; i < knobs.size(); ++i)
        for (const auto* text : { "abc", "", "nan", "inf", "-inf", "0x1F4", "12abc", "2k", wrongUnit[i] })
        {
            const auto& k = knobs[i];
            startFrom (knobs);
            ParameterRecorder recorder (processor);

            type (k.knob, text);

            // No gesture and no change on any parameter: the linked shift stays, the preset unmarked.
            EXPECT_TRUE (recorder.events.empty()) << k.id << " " << text;
            EXPECT_FLOAT_EQ (get (k.id), static_cast<float> (k.start)) << k.id << " " << text;
            EXPECT_FALSE (static_cast<bool> (presetModified.getValue())) << k.id << " " << text;
            EXPECT_EQ (k.knob.getTextBox()->getText(), k.knob.getTextFromValue (k.start))
                << k.id << " " << text;
        }
}

TEST_F (TileKnobsTest, NumbersWithOrWithoutTheUnitAreSetWithinTheRange)
{
    const auto knobs = openKnobs();

    using test_support::Leaving;
    struct Case
    {
        int knob;
        const char* text; // UTF-8
        float expected;
        Leaving leaving = Leaving::byReturn;
    };
    // "\u2212" is the minus sign U+2212.
    const Case cases[] = {
        { 0, "12.5", 12.5f },
        { 0, "-7 st", -7.0f },
        { 0, "+3.5st", 3.5f },
        { 0, "1e9", 36.0f },
        { 1, "-1e9", -36.0f },
        { 1, " 20.25 ", 20.25f },
        { 2, "50", 50.0f },
        { 2, "1e9", 100.0f },
        { 2, "-5", 1.0f },
        { 3, "25%", 25.0f },
        { 3, "50 %", 50.0f },
        { 3, "-1e9", 0.0f },
        { 3, "1e9", 100.0f },
        { 0, "\u22127 st", -7.0f },
        { 3, "5e\u22121 %", 0.5f },
        { 1, "\u221212.5", -12.5f, Leaving::byFocusLoss },
        { 2, "25", 25.0f, Leaving::byFocusLoss },
    };

    for (const auto& c : cases)
    {
        const auto& k = knobs[static_cast<std::size_t> (c.knob)];
        const auto text = juce::String::fromUTF8 (c.text);
        startFrom (knobs);

        type (k.knob, text, c.leaving);

        EXPECT_NEAR (get (k.id), c.expected, 1.0e-4f) << k.id << " " << text;
        EXPECT_TRUE (static_cast<bool> (presetModified.getValue())) << k.id << " " << text;
    }

    // The link is live: a typed low shift inside the range takes the high one along.
    startFrom (knobs);
    type (knobs[0].knob, "12.5");
    EXPECT_NEAR (get ("highBandShift"), 12.5f + (-3.0f - 7.5f), 1.0e-4f);
}

TEST_F (TileKnobsTest, EveryValueTextReadsBackToItsValue)
{
    constexpr int steps = 997; // prime: the values do not fall on the display's round steps only

    for (const auto& k : openKnobs())
    {
        const auto min = k.knob.getMinimum(), max = k.knob.getMaximum();

        for (int i = 0; i <= steps; ++i)
        {
            const auto value = min + (max - min) * i / steps;
            const auto text = k.knob.getTextFromValue (value);
            EXPECT_NEAR (k.knob.getValueFromText (text), value, k.displayStep / 2.0 + 1.0e-9)
                << k.id << " " << text;
        }
    }
}
} // namespace
