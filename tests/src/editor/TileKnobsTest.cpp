/*
 * Types text into the value boxes of four editor knobs and checks what reaches each parameter.
 * Numbers are snapped to the parameter's range, non-numbers land on the snapped value of 0, and
 * infinities clamp to the range ends, so no non-finite value gets through. Each case first moves
 * the parameter away from its expected value and drains messages, so a pass shows that the text
 * itself moved it.
 */
#include "editor/TileKnobs.h"

#include "TileTesting.h"

#include <cmath>

namespace
{
using namespace tile_testing;

class TileKnobsTest : public EditorFixture
{
};

TEST_F (TileKnobsTest, TypedTextReachesTheParameterOnlyAsFiniteValuesInRange)
{
    auto& e = openEditor();

    struct Knob
    {
        juce::Slider& knob;
        juce::String id;
    };

    const Knob knobs[] = { { e.getBandsControlTile().getLowKnob(), "lowBandShift" },
                           { e.getBandsControlTile().getHighKnob(), "highBandShift" },
                           { e.getResolutionControlTile().getKnob(), "resolution" },
                           { e.getMixControlTile().getKnob(), "dryWet" } };

    for (const auto& k : knobs)
    {
        const auto& range = parameter (processor, k.id).getNormalisableRange();
        // Text that is no number reads as 0, which the range then limits.
        const auto notANumber = range.snapToLegalValue (0.0f);

        for (const auto& [text, expected] :
             { std::pair<juce::String, float> { "12.5", range.snapToLegalValue (12.5f) },
               { "abc", notANumber },
               { "nan", notANumber },
               { "inf", range.end },
               { "-inf", range.start } })
        {
            // Start away from the expected value, so that the text has to move the parameter.
            set (k.id, expected == range.end ? range.start : range.end);
            test_support::dispatchPendingMessages();

            // The reference dynamic_cast throws std::bad_cast if a knob is not that slider type,
            // which fails the test.
            auto* box = dynamic_cast<brelix::RotarySliderVeskarV1&> (k.knob).getTextBox();
            ASSERT_NE (box, nullptr);
            // The synchronous notification delivers the edit during setText. Queued messages are
            // then drained for any deferred parameter update.
            box->setText (text, juce::sendNotificationSync);
            test_support::dispatchPendingMessages();

            const auto value = get (k.id);
            EXPECT_TRUE (std::isfinite (value)) << k.id << " " << text;
            EXPECT_NEAR (value, expected, 1.0e-3f) << k.id << " " << text;
        }
    }
}
} // namespace
