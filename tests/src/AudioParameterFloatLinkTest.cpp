#include "AudioParameterFloatLink.h"

#include "Processor.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
void set (juce::AudioParameterFloat& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

/** Drags a parameter to each of the values inside one change gesture, as a knob does. */
void drag (juce::AudioParameterFloat& parameter, std::initializer_list<float> values)
{
    parameter.beginChangeGesture();
    for (auto v : values)
        set (parameter, v);
    parameter.endChangeGesture();
}

struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    int begins = 0;
    int ends = 0;
};

class AudioParameterFloatLinkTest : public testing::Test
{
protected:
    void setLinkEnabled (bool on)
    {
        linkValue = on;
        test_support::dispatchPendingMessages();
    }

    Processor processor;
    juce::AudioParameterFloat& low = processor.getLowBandShiftParameter();
    juce::AudioParameterFloat& high = processor.getHighBandShiftParameter();
    juce::Value linkValue = processor.getBandLinkEnabledValue();
    juce::Value presetValue = processor.getPresetIndexValue();
    AudioParameterFloatLink link{ low, high, linkValue, presetValue };
};
} // namespace

TEST_F (AudioParameterFloatLinkTest, WorkedExample)
{
    test_support::dispatchPendingMessages(); // the link reads its state: on, references 0 and 0

    drag (high, { 2.0f, 5.0f });
    EXPECT_FLOAT_EQ (high.get(), 5.0f);
    EXPECT_FLOAT_EQ (low.get(), 5.0f) << "the dragged parameter leads, the other follows";

    drag (low, { 3.0f, 2.0f });
    EXPECT_FLOAT_EQ (high.get(), 2.0f) << "the references stay those captured when linking";

    setLinkEnabled (false);
    set (low, -3.0f);
    set (high, 4.0f);
    setLinkEnabled (true);
    drag (low, { -1.0f });
    EXPECT_FLOAT_EQ (high.get(), 6.0f) << "-1 - (-3) + 4";

    // Loading a preset clears the references; the next gesture captures the values of the moment.
    presetValue = 3;
    test_support::dispatchPendingMessages();
    set (low, 10.0f); // automation without a gesture: the follower stays
    EXPECT_FLOAT_EQ (high.get(), 6.0f);
    drag (high, { 8.0f });
    EXPECT_FLOAT_EQ (low.get(), 12.0f) << "8 - 6 + 10";
}

TEST_F (AudioParameterFloatLinkTest, LinkOffLeavesTheOtherAlone)
{
    setLinkEnabled (false);
    drag (low, { 7.0f });
    drag (high, { -9.0f });
    EXPECT_FLOAT_EQ (low.get(), 7.0f);
    EXPECT_FLOAT_EQ (high.get(), -9.0f);
}

TEST_F (AudioParameterFloatLinkTest, FollowerIsClampedToItsRange)
{
    test_support::dispatchPendingMessages();
    set (high, 30.0f);
    setLinkEnabled (false);
    setLinkEnabled (true); // references: low 0, high 30
    drag (low, { 20.0f });
    EXPECT_FLOAT_EQ (high.get(), 36.0f);
}

TEST_F (AudioParameterFloatLinkTest, FollowerGestureEndsOnlyWithTheLeadersGesture)
{
    test_support::dispatchPendingMessages();
    GestureRecorder followerGestures;
    low.addListener (&followerGestures);

    high.beginChangeGesture();
    EXPECT_EQ (followerGestures.begins, 1) << "the follower moves inside a gesture of its own";

    low.endChangeGesture(); // an end from the follower: the link neither ends its gesture nor stops
    EXPECT_EQ (followerGestures.ends, 1);
    set (high, 3.0f);
    EXPECT_FLOAT_EQ (low.get(), 3.0f);

    high.endChangeGesture();
    EXPECT_EQ (followerGestures.ends, 2) << "the leader's end ends the follower's gesture";
    low.removeListener (&followerGestures);
}

TEST_F (AudioParameterFloatLinkTest, ChangesOffTheMessageThreadMoveOnlyTheLedParameter)
{
    test_support::dispatchPendingMessages();

    std::thread audioThread ([&] { drag (high, { 9.0f }); });
    audioThread.join();

    EXPECT_FLOAT_EQ (high.get(), 9.0f);
    EXPECT_FLOAT_EQ (low.get(), 0.0f);

    // The link is intact afterwards on the message thread.
    drag (high, { 4.0f });
    EXPECT_FLOAT_EQ (low.get(), 4.0f);
}
