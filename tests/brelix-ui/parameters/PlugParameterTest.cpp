/*
 * Tests PlugParameter, which uses its Converter to turn normalised host values into plain values
 * and back. Default, text and plain values go through the converter. When conversion fails, the
 * starting values stay in place. Host writes change the normalised value at once, but
 * ValueListeners are told later on the message thread, and only when the clamped value actually
 * moves. An ignore count makes the parameter drop some of the host writes that follow.
 */
#include "brelix-ui/parameters/PlugParameter.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
/** Plain values 0..100, linear. */
struct PercentConverter : brelix::PlugParameter::Converter
{
    bool convert (const float& normalised, float& plain) const override
    {
        plain = normalised * 100.0f;
        return true;
    }

    bool convertBack (const float& plain, float& normalised) const override
    {
        normalised = plain / 100.0f;
        return true;
    }
};

struct FailingConverter : brelix::PlugParameter::Converter
{
    bool convert (const float&, float&) const override { return false; }
    bool convertBack (const float&, float&) const override { return false; }
};

struct RecordingListener : brelix::PlugParameter::ValueListener
{
    void plugParameterChanged (brelix::PlugParameter&, float normalised, float plain) override
    {
        calls.push_back ({ normalised, plain });
    }
    std::vector<std::pair<float, float>> calls;
};

// With a default plain value of 30 and tag 7; when numSteps is 0, getNumSteps reports the largest
// int.
std::unique_ptr<brelix::PlugParameter> makePercent (int numSteps = 0)
{
    return std::make_unique<brelix::PlugParameter> (std::make_unique<PercentConverter>(), "Mix", "%", 30.0f,
                                                    numSteps, 7);
}

TEST (PlugParameter, ConvertsThroughItsConverter)
{
    auto parameter = makePercent();

    EXPECT_FLOAT_EQ (parameter->getDefaultValue(), 0.3f);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.3f);
    // 0.25 converts to 25 and is printed without trailing decimals.
    EXPECT_EQ (parameter->getText (0.25f, 1), "25") << "no length limit, no needless decimals";
    // "50" converts back to 0.5 normalised.
    EXPECT_FLOAT_EQ (parameter->getValueForText ("50"), 0.5f);
    EXPECT_FLOAT_EQ (parameter->getPlainValue(), 30.0f);
    EXPECT_EQ (parameter->getName (2), "Mix");
    EXPECT_EQ (parameter->getLabel(), "%");
    EXPECT_EQ (parameter->getTag(), 7);
    EXPECT_EQ (parameter->getNumSteps(), 2147483647);
    EXPECT_EQ (makePercent (5)->getNumSteps(), 5);
}

TEST (PlugParameter, AFailingConverterLeavesTheStartValues)
{
    brelix::PlugParameter parameter (std::make_unique<FailingConverter>(), "Mix", "%", 30.0f);
    RecordingListener listener;
    parameter.addValueListener (&listener);

    // With a failing converter the default stays at 0, text shows the normalised number itself,
    // parsing returns the number unconverted, and the plain value stays at 30 from construction.
    EXPECT_EQ (parameter.getDefaultValue(), 0.0f);
    EXPECT_EQ (parameter.getText (0.25f, 10), "0.25");
    EXPECT_EQ (parameter.getValueForText ("42"), 42.0f);
    EXPECT_EQ (parameter.getPlainValue(), 30.0f);

    parameter.setValue (0.5f);
    test_support::dispatchPendingMessages();
    // The listener sees the new normalised 0.5, but the plain value is still 30 because convert
    // failed.
    EXPECT_EQ (listener.calls, (std::vector<std::pair<float, float>> { { 0.5f, 30.0f } }));
    parameter.removeValueListener (&listener);
}

TEST (PlugParameter, HostWritesNotifyOnTheMessageThreadOnlyWhenTheValueMoves)
{
    auto parameter = makePercent();
    RecordingListener listener;
    parameter->addValueListener (&listener);

    // The default of 30 already reads as 0.3, so this write queues nothing.
    parameter->setValue (0.3f);
    EXPECT_FALSE (parameter->isUpdatePending()) << "a write of the current value";

    parameter->setValue (0.6f);
    parameter->setValue (0.4f);
    // Two writes made before dispatch reach the listener as one call carrying the last value, 0.4
    // with 40 plain.
    EXPECT_TRUE (listener.calls.empty()) << "listeners wait for the message thread";
    test_support::dispatchPendingMessages();
    EXPECT_EQ (listener.calls, (std::vector<std::pair<float, float>> { { 0.4f, 40.0f } }));

    parameter->setValue (1.0f);
    test_support::dispatchPendingMessages();
    // 1.5 clamps to 1.0, which is the current value, so nothing is queued.
    parameter->setValue (1.5f);
    EXPECT_FALSE (parameter->isUpdatePending()) << "equal after clamping";
    EXPECT_EQ (parameter->getValue(), 1.0f);
    parameter->removeValueListener (&listener);
}

TEST (PlugParameter, IgnoresTheNextHostWritesItIsToldTo)
{
    auto parameter = makePercent();
    // With a count of 3, the test expects 0.1 and 0.2 to be dropped, leaving 0.3, and 0.9 to be
    // applied.
    parameter->setIgnoreCount (3);

    parameter->setValue (0.1f);
    parameter->setValue (0.2f);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.3f);

    parameter->setValue (0.9f);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.9f);
    parameter->setValue (0.8f);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.8f);
    test_support::dispatchPendingMessages();
}
} // namespace
