/*
 * Checks the processor's factory presets. The names come in index order with "Default" first.
 * Loading each embedded preset sets every parameter to the table's plain values, selects that
 * index, clears the modified mark and turns band link and side-chain gate back on, and its saved
 * state still reloads to the same bytes. "Default" resets only the parameters and does not let the
 * shift link drag one shift along with the other. Indices outside the list change nothing, and a
 * parameter move sets the modified mark until the next preset loads. Each test first moves every
 * parameter off its default so that a preset's changes can be seen.
 */
#include "state/FactoryPresets.h"

#include "values/AudioParameterFloatLink.h"
#include "Processor.h"
#include "state/StateIdentifiers.h"
#include "support/MessageLoop.h"
#include "support/StateChunks.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace
{
/** The settings of the embedded presets in the parameters' own units; bypass, soloBand and
    carrierSource are 0 in all of them. */
const struct
{
    // Row i of the table belongs to preset index i + 1, because index 0 is "Default" and has no
    // row here.
    const char* name;
    // Plain values, compared through plainValue rather than the normalised 0..1 form; the on/off
    // fields and carrierEnabled are 0 or 1.
    float lowBandShift, lowBandOnOff, highBandShift, highBandOnOff, resolution, splitFreq, dryWet,
        carrierEnabled;
} embeddedPresets[] = {
    { "Bass Subbasement", -12, 1, -5, 1, 40, 1000, 70, 0 },
    { "Drums Bus HiFi", -5, 1, 7.04f, 1, 40, 3537, 75, 0 },
    { "Drums Kick Enhancer", -5, 1, 4, 1, 30, 2500, 100, 0 },
    { "Drums Snare Enhancer", -5, 1, 18, 1, 80, 750, 80, 0 },
    { "EQ Mids to Bass", -12, 1, 2, 0, 50, 500, 100, 0 },
    { "Evil Whisper", -12, 1, 6, 1, 10, 4558, 100, 1 },
    { "Guitar Crisp Strum", 12, 1, 12, 1, 100, 2000, 75, 0 },
    { "Guitar Fuzzbooster", -7, 1, 5, 1, 20, 1100, 100, 0 },
    { "Mix Presence", 0, 0, 4, 1, 20, 7500, 100, 0 },
    { "Voice Darth", -16, 1, -5, 1, 3, 1600, 100, 1 },
    { "Voice Larger", -2, 1, 4, 1, 20, 5963, 100, 0 },
    { "Voice Smaller", 3.02f, 1, 0, 1, 30, 5963, 100, 0 },
    { "Voice Smurfs", 12, 1, -4, 1, 1, 4884, 100, 0 },
};

// A float parameter keeps its value normalised in single precision; 20000 Hz spans the widest range.
constexpr float valueTolerance = 2e-3f;

// Picks normalised 0.8 when the default lies below the middle and 0.2 otherwise, so every
// parameter lands away from its default: a default of 0.5 goes to 0.2, one of 0 goes to 0.8. The
// reference dynamic_cast throws std::bad_cast if a parameter is not a RangedAudioParameter.
void moveEveryParameter (Processor& processor)
{
    for (auto* parameter : processor.getParameters())
        setToLegalValue (dynamic_cast<juce::RangedAudioParameter&> (*parameter),
                         parameter->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
}

// Reads the preset-modified Value as a bool, so a void Value counts as not modified.
bool isModified (Processor& processor)
{
    return static_cast<bool> (processor.getPresetModifiedValue().getValue());
}
} // namespace

TEST (FactoryPresetsTest, NamesInIndexOrder)
{
    Processor processor;
    const auto names = processor.getFactoryPresetNames();

    // An assertion rather than an expectation, so that a short list stops the test before the loop
    // indexes past its end.
    ASSERT_EQ (names.size(), numFactoryPresets);
    EXPECT_EQ (names[0], "Default");

    // Offset by one against the table, since index 0 is "Default".
    for (int i = 1; i < numFactoryPresets; ++i)
        EXPECT_EQ (names[i], embeddedPresets[i - 1].name);
}

TEST (FactoryPresetsTest, EveryEmbeddedPresetAppliesItsValuesAndBecomesTheSelection)
{
    // A fresh Processor for each index, so no setting left by one preset can make the next one
    // pass.
    for (int index = 1; index < numFactoryPresets; ++index)
    {
        const auto& preset = embeddedPresets[index - 1];
        SCOPED_TRACE (preset.name);

        Processor processor;
        moveEveryParameter (processor);
        // Band link and gate are switched off and the mark is set, so the test can see the load
        // clear the mark and switch both back on.
        processor.getBandLinkEnabledValue() = false;
        processor.getSideChainGateEnabledValue() = false;
        processor.getPresetModifiedValue() = true;

        processor.loadFactoryPreset (index);

        const std::pair<const char*, float> expected[] = {
            { "lowBandShift", preset.lowBandShift },
            { "lowBandOnOff", preset.lowBandOnOff },
            { "highBandShift", preset.highBandShift },
            { "highBandOnOff", preset.highBandOnOff },
            { "resolution", preset.resolution },
            { "splitFreq", preset.splitFreq },
            { "dryWet", preset.dryWet },
            { "soloBand", 0.0f },
            { "bypass", 0.0f },
            { "carrierEnabled", preset.carrierEnabled },
            { "carrierSource", 0.0f },
        };

        // The tolerance covers the single-precision round trip through the normalised value.
        for (const auto& [id, value] : expected)
            EXPECT_NEAR (plainValue (parameterWithId (processor, id)), value, valueTolerance) << id;

        EXPECT_EQ (static_cast<int> (processor.getPresetIndexValue().getValue()), index);
        EXPECT_FALSE (isModified (processor));
        EXPECT_TRUE (static_cast<bool> (processor.getBandLinkEnabledValue().getValue()))
            << "the document does not hold it";
        EXPECT_TRUE (static_cast<bool> (processor.getSideChainGateEnabledValue().getValue()));

        // The document's chunkVersion is the string "1"; a state saved now still applies.
        const auto chunk = saveState (processor);
        // Checks the type of the property in the bytes a save writes after a preset load.
        EXPECT_TRUE (treeOf (chunk)[StateIdentifiers::chunkVersion].isString());

        Processor restored;
        loadState (restored, chunk);
        // Equal bytes from a second instance show the loaded preset's state reloads with nothing
        // lost or changed.
        EXPECT_EQ (saveState (restored), chunk);
    }
}

TEST (FactoryPresetsTest, DefaultResetsOnlyTheParameters)
{
    // Runs with band link both off and on, since "Default" must leave that switch as it found it
    // either way.
    for (const auto linked : { false, true })
    {
        SCOPED_TRACE (linked ? "linked" : "unlinked");

        Processor processor;
        moveEveryParameter (processor);
        processor.getBandLinkEnabledValue() = linked;
        processor.getSideChainGateEnabledValue() = false;

        processor.loadFactoryPreset (0);

        // Compared in normalised form with a tight tolerance: "Default" must put each parameter
        // exactly back at its default.
        for (auto* parameter : processor.getParameters())
            EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 1e-6f)
                << parameter->getName (100);

        EXPECT_EQ (static_cast<bool> (processor.getBandLinkEnabledValue().getValue()), linked);
        EXPECT_FALSE (static_cast<bool> (processor.getSideChainGateEnabledValue().getValue()));
        EXPECT_EQ (static_cast<int> (processor.getPresetIndexValue().getValue()), 0);
        EXPECT_FALSE (isModified (processor));
    }
}

// Starts with the two shifts apart and a live link on them, then expects both at 0 after
// "Default", whichever of the two the reset reaches first.
TEST (FactoryPresetsTest, DefaultDoesNotLetTheBandLinkDragOneShiftAlongWithTheOther)
{
    Processor processor;
    auto& low = processor.getLowBandShiftParameter();
    auto& high = processor.getHighBandShiftParameter();
    low = -5.0f;
    high = 7.0f;

    const AudioParameterFloatLink link (low, high, processor.getBandLinkEnabledValue(),
                                        processor.getPresetIndexValue());
    // Without this, the link would not yet be attached and could not drag anything, so the test
    // would pass for the wrong reason.
    dispatchPendingMessages(); // the link takes its references on the message thread

    processor.loadFactoryPreset (0);

    EXPECT_FLOAT_EQ (low.get(), 0.0f);
    EXPECT_FLOAT_EQ (high.get(), 0.0f);
}

TEST (FactoryPresetsTest, IndicesBeyondTheListChangeNothing)
{
    Processor processor;
    moveEveryParameter (processor);
    const auto before = saveState (processor);

    // numFactoryPresets is one past the last valid index and -1 is one below the first; the saved
    // bytes must match the state from before either call.
    for (auto index : { numFactoryPresets, -1 })
    {
        processor.loadFactoryPreset (index);
        EXPECT_EQ (saveState (processor), before) << index;
    }
}

TEST (FactoryPresetsTest, AParameterMoveMarksThePresetModifiedUntilTheNextPreset)
{
    Processor processor;
    processor.loadFactoryPreset (1);
    // Delivers whatever the preset load queued, so a mark set by the preset's own parameter
    // changes would show up here.
    dispatchPendingMessages();
    EXPECT_FALSE (isModified (processor)) << "the preset's own changes do not count";

    auto& dryWet = parameterWithId (processor, "dryWet");
    // A host-style move; the mark arrives only once the pending messages are delivered.
    dryWet.setValueNotifyingHost (0.3f);
    dispatchPendingMessages();
    EXPECT_TRUE (isModified (processor));
    EXPECT_TRUE (
        static_cast<bool> (treeOf (saveState (processor))[StateIdentifiers::presetModificationProperty]));

    // Index 6 is table row 5, "Evil Whisper", whose carrierEnabled is 1.
    processor.loadFactoryPreset (6);
    dispatchPendingMessages();
    EXPECT_FALSE (isModified (processor));
    EXPECT_FALSE (
        static_cast<bool> (treeOf (saveState (processor))[StateIdentifiers::presetModificationProperty]));
    EXPECT_EQ (processor.getCarrierSourceIndex(), 0) << "\"Evil Whisper\" takes the noise carrier";
    EXPECT_TRUE (processor.getCarrierEnabledValue().getValue());

    // "Default" clears the mark like any other preset, and a later move sets it again.
    processor.loadFactoryPreset (0);
    dryWet.setValueNotifyingHost (0.4f);
    dispatchPendingMessages();
    EXPECT_TRUE (isModified (processor)) << "\"Default\" is a selection too";
}
