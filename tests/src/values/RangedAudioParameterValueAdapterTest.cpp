/*
 * Checks the juce::Value adapters that Processor hands out for its parameters. A choice value
 * rounds and clamps to a valid index and writes inside one change gesture. A bool value reads and
 * writes the normalized parameter around 0.5. Parameter changes made on another thread reach Value
 * listeners only once the message loop runs.
 */
#include "values/RangedAudioParameterValueAdapter.h"

#include "Processor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct ChangeCounter : juce::Value::Listener
{
    void valueChanged (juce::Value&) override { ++count; }
    int count = 0;
};

/** Records the change gestures of one parameter. */
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    int begins = 0;
    int ends = 0;
};
} // namespace

TEST (RangedAudioParameterValueAdapter, ChoiceSnapsToTheNearestIndexInsideAGesture)
{
    Processor processor;
    auto solo = processor.getSoloBandValue();
    auto* parameter = processor.getParameters()[7];
    GestureRecorder gestures;
    parameter->addListener (&gestures);

    // 1.6 rounds to index 2, and the single write is wrapped in exactly one begin gesture and one
    // end gesture.
    solo = 1.6;
    EXPECT_EQ (static_cast<int> (solo.getValue()), 2);
    EXPECT_EQ (parameter->getCurrentValueAsText(), "High Band Solo");
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    // A value below the range clamps to the first index, 0.
    solo = -4;
    EXPECT_EQ (static_cast<int> (solo.getValue()), 0);
    parameter->removeListener (&gestures);
}

TEST (RangedAudioParameterValueAdapter, BoolReadsAndWritesTheParameter)
{
    Processor processor;
    auto bypass = processor.getBypassValue();
    auto* parameter = processor.getBypassParameter();

    EXPECT_FALSE (static_cast<bool> (bypass.getValue()));
    // The adapter hands out a bool var, not a number.
    EXPECT_TRUE (bypass.getValue().isBool());

    bypass = true;
    EXPECT_EQ (parameter->getValue(), 1.0f);

    parameter->setValueNotifyingHost (0.4f);
    EXPECT_FALSE (static_cast<bool> (bypass.getValue())) << "below 0.5 is off";
}

TEST (RangedAudioParameterValueAdapter, ParameterChangesOnAnyThreadReachListenersOnTheMessageThread)
{
    Processor processor;
    auto carrier = processor.getCarrierEnabledValue();
    ChangeCounter counter;
    carrier.addListener (&counter);

    std::thread audioThread ([&] { processor.getParameters()[9]->setValueNotifyingHost (1.0f); });
    audioThread.join();
    // No count yet: the change from the other thread is posted to the message thread rather than
    // delivered on the calling thread.
    EXPECT_EQ (counter.count, 0);

    // Runs the message loop until the posted notification has reached the listener.
    EXPECT_TRUE (test_support::dispatchMessagesUntil ([&] { return counter.count > 0; }));
    EXPECT_TRUE (static_cast<bool> (carrier.getValue()));
    carrier.removeListener (&counter);
}
