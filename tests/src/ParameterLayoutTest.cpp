/*
 * Checks the Processor's parameters, in host index order, against a table of expected IDs, names,
 * unit labels, ranges, defaults and sample host texts, and checks that every float range is
 * continuous and linear. It also checks the state tree's type, the resolution scale's conversions
 * between positions 1 to 100 and hertz, and that non-finite or out-of-range normalised values turn
 * into the parameter's default or a range end in the text, the stored value and the engine
 * parameters alike.
 */
#include "ParameterLayout.h"
#include "Processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace
{
// One row of the expected layout; minimum, maximum and defaultValue are in the parameter's own
// units, not normalised.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    const char* label;
    float minimum;
    float maximum;
    float defaultValue;
    std::vector<std::pair<float, const char*>> texts; // value in the parameter's own range -> host text
};

const std::vector<ExpectedParameter>& expectedParameters()
{
    // The texts pin the formatting: shifts show one decimal (7.04 gives "7.0"), dry/wet drops its
    // fraction (99.9 gives "99"), carrier source values 2 and 6 give "n/a", and the resolution
    // default 19.99986, which hzToResolution gives for 280 Hz, shows as "20.0".
    static const std::vector<ExpectedParameter> table{
        { "lowBandShift",
          "Low Band Shift",
          "st",
          -36.0f,
          36.0f,
          0.0f,
          { { -12.0f, "-12.0" }, { 7.04f, "7.0" } } },
        { "lowBandOnOff", "Low Band On/Off", "", 0.0f, 1.0f, 1.0f, { { 0.0f, "Off" }, { 1.0f, "On" } } },
        { "highBandShift", "High Band Shift", "st", -36.0f, 36.0f, 0.0f, { { 36.0f, "36.0" } } },
        { "highBandOnOff", "High Band On/Off", "", 0.0f, 1.0f, 1.0f, { { 1.0f, "On" } } },
        { "resolution", "Resolution", "Hz", 1.0f, 100.0f, 19.99986f, { { 19.99986f, "20.0" } } },
        { "splitFreq", "Split Frequency", "Hz", 20.0f, 20000.0f, 640.0f, { { 640.0f, "640.0" } } },
        { "dryWet",
          "Dry/Wet",
          "%",
          0.0f,
          100.0f,
          100.0f,
          { { 99.9f, "99" }, { 100.0f, "100" }, { 70.0f, "70" } } },
        { "soloBand",
          "Solo Band",
          "",
          0.0f,
          2.0f,
          0.0f,
          { { 0.0f, "None" }, { 1.0f, "Low Band Solo" }, { 2.0f, "High Band Solo" } } },
        { "bypass", "Bypass", "", 0.0f, 1.0f, 0.0f, { { 0.0f, "Off" } } },
        { "carrierEnabled", "Carrier On/Off", "", 0.0f, 1.0f, 0.0f, { { 1.0f, "On" } } },
        { "carrierSource",
          "Carrier Source",
          "",
          0.0f,
          6.0f,
          0.0f,
          { { 0.0f, "Noise" }, { 1.0f, "Sidechain" }, { 2.0f, "n/a" }, { 6.0f, "n/a" } } },
    };
    return table;
}
} // namespace

TEST (ParameterLayout, ElevenParametersInHostOrderAsTabled)
{
    Processor processor;
    const auto& parameters = processor.getParameters();
    const auto& expected = expectedParameters();
    // The counts are compared first, so indexing the table by host index stays in range.
    ASSERT_EQ (parameters.size(), static_cast<int> (expected.size()));

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& e = expected[static_cast<std::size_t> (i)];
        SCOPED_TRACE (e.id);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), e.id);
        // Every parameter carries version hint 1.
        EXPECT_EQ (parameter->getVersionHint(), 1);
        EXPECT_EQ (parameter->getName (100), e.name);
        EXPECT_EQ (parameter->getLabel(), e.label);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.minimum);
        EXPECT_FLOAT_EQ (range.end, e.maximum);
        // The default is compared in the parameter's own units after converting it from
        // normalised, within 1e-4.
        EXPECT_NEAR (range.convertFrom0to1 (parameter->getDefaultValue()), e.defaultValue, 1e-4f);

        // Each value goes through convertTo0to1 first, because getText takes a normalised value; a
        // maximum length of 1024 leaves room for the whole text.
        for (const auto& [value, text] : e.texts)
            EXPECT_EQ (parameter->getText (range.convertTo0to1 (value), 1024), text) << "value " << value;
    }
}

TEST (ParameterLayout, FloatRangesAreContinuousAndLinear)
{
    Processor processor;

    for (auto* parameter : processor.getParameters())
        if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (parameter))
        {
            SCOPED_TRACE (floatParameter->getParameterID());
            // Interval 0 means no snapping to steps, skew 1 means a linear mapping, and
            // symmetricSkew stays off.
            EXPECT_EQ (floatParameter->range.interval, 0.0f);
            EXPECT_EQ (floatParameter->range.skew, 1.0f);
            EXPECT_FALSE (floatParameter->range.symmetricSkew);
        }
}

TEST (ParameterLayout, StateTreeHasTypeProcessor)
{
    Processor processor;
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    // The saved chunk is read back as a ValueTree, and its root must have the type Processor.
    EXPECT_TRUE (juce::ValueTree::readFromData (chunk.getData(), chunk.getSize()).hasType ("Processor"));
}

TEST (ParameterLayout, ResolutionScaleConversions)
{
    // Fixed points of the scale: position 1 is 160 Hz, 20 is about 280 Hz, 50 is about 574.4 Hz
    // and 100 is 1200 Hz, so the spacing is not linear.
    EXPECT_NEAR (resolutionToHz (20.0f), 280.0f, 0.01f);
    EXPECT_NEAR (resolutionToHz (50.0f), 574.4f, 0.05f);
    EXPECT_FLOAT_EQ (resolutionToHz (1.0f), 160.0f);
    EXPECT_FLOAT_EQ (resolutionToHz (100.0f), 1200.0f);
    EXPECT_NEAR (hzToResolution (280.0f), 19.99986f, 1e-4f);

    // Out-of-range inputs clamp to the ends of the scales.
    EXPECT_FLOAT_EQ (resolutionToHz (-5.0f), 160.0f);
    EXPECT_FLOAT_EQ (resolutionToHz (500.0f), 1200.0f);
    EXPECT_FLOAT_EQ (hzToResolution (20.0f), 1.0f);
    EXPECT_FLOAT_EQ (hzToResolution (20000.0f), 100.0f);

    // Positions 1, 4.3, 7.6 and onward in steps of 3.3 must survive a trip to hertz and back
    // within 1e-3.
    for (float position = 1.0f; position <= 100.0f; position += 3.3f)
        EXPECT_NEAR (hzToResolution (resolutionToHz (position)), position, 1e-3f);
}

TEST (ParameterLayout, NonFiniteAndOutOfRangeValuesBecomeTheDefaultOrARangeEnd)
{
    struct Case
    {
        float value;
        const char* what;
        float expected; // normalised; negative for the parameter's default
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();
    // NaN in any form falls back to the default; +Inf and 1.5 clamp to 1, and -Inf and -0.5 clamp
    // to 0.
    const Case cases[] = {
        { nan, "NaN", -1.0f },
        { -nan, "negative NaN", -1.0f },
        { std::nanf ("0x12345"), "NaN payload", -1.0f },
        { infinity, "+Inf", 1.0f },
        { -infinity, "-Inf", 0.0f },
        { 1.5f, "1.5", 1.0f },
        { -0.5f, "-0.5", 0.0f },
    };

    Processor processor;

    for (auto* parameter : processor.getParameters())
    {
        // A cast to a reference throws std::bad_cast if a parameter is not ranged, which fails the
        // test.
        const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (ranged.getParameterID() + " = " + c.what);
            const auto expected = c.expected < 0.0f ? parameter->getDefaultValue() : c.expected;

            // The text for the bad value must equal the text for the value it turns into.
            EXPECT_EQ (parameter->getText (c.value, 100), parameter->getText (expected, 100));

            parameter->setValueNotifyingHost (c.value);
            // Compared exactly: the stored value must be the default or the range end itself.
            EXPECT_EQ (parameter->getValue(), expected);

            // The engine's float parameters must stay finite whatever was set.
            const auto engine = processor.makeEngineParameters();
            for (const auto v : { engine.lowBandShift, engine.highBandShift, engine.resolution,
                                  engine.splitFreq, engine.dryWet })
                EXPECT_TRUE (std::isfinite (v));

            // Back to the default, so each case and each later parameter start from a known state.
            parameter->setValueNotifyingHost (parameter->getDefaultValue());
        }
    }

    // A NaN in the parameter's own units too, as a text parsed by JUCE may give.
    EXPECT_FLOAT_EQ (processor.getDryWetParameter().convertTo0to1 (nan), 1.0f);
}
