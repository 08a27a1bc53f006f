#include "values/AudioParameterFloatLink.h"

#include "Processor.h"
#include "support/MessageLoop.h"
#include "support/StateChunks.h"

#include <gtest/gtest.h>

#include <functional>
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

    /** Switches the link off and on with low at -3 and high at 4: the references are -3 and 4. */
    void linkAtMinusThreeAndFour()
    {
        setLinkEnabled (false);
        set (low, -3.0f);
        set (high, 4.0f);
        setLinkEnabled (true);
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

TEST_F (AudioParameterFloatLinkTest, StateLoadsClearTheReferences)
{
    // A host state with the link on, low 0, high 10 and no preset selection, like the instance's own.
    juce::MemoryBlock hostState;
    {
        Processor source;
        set (source.getHighBandShiftParameter(), 10.0f);
        hostState = test_support::saveState (source);
    }

    struct Case
    {
        const char* name;
        std::function<void()> load;
    };
    const Case cases[] = {
        { "host state", [&] { test_support::loadState (processor, hostState); } },
        { "embedded preset", [&] { processor.loadFactoryPreset (2); } },
        { "Default", [&] { processor.loadFactoryPreset (0); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Loaded twice: the second load keeps the preset index, so only the load itself can clear.
        c.load();
        test_support::dispatchPendingMessages();
        linkAtMinusThreeAndFour();
        c.load();
        test_support::dispatchPendingMessages();
        ASSERT_TRUE (static_cast<bool> (linkValue.getValue()));

        // The loaded values are the new references: the old distance of 7 would make high jump.
        const auto loadedLow = low.get();
        const auto loadedHigh = high.get();
        drag (low, { loadedLow + 1.0f });
        EXPECT_FLOAT_EQ (high.get(), loadedHigh + 1.0f);
    }
}

TEST_F (AudioParameterFloatLinkTest, ClearedReferencesAreCapturedAgainByTheNextGesture)
{
    linkAtMinusThreeAndFour();
    set (low, 2.0f); // automation: no gesture, so high stays at 4

    link.clearReferences();
    drag (low, { 5.0f });
    EXPECT_FLOAT_EQ (high.get(), 7.0f) << "5 - 2 + 4, not 5 - (-3) + 4";
}

TEST_F (AudioParameterFloatLinkTest, ReferencesClearedInsideAGestureAreTakenAgainAtOnce)
{
    linkAtMinusThreeAndFour();
    low.beginChangeGesture();
    set (low, -1.0f);
    ASSERT_FLOAT_EQ (high.get(), 6.0f);

    link.clearReferences();
    set (low, 0.0f);
    EXPECT_FLOAT_EQ (high.get(), 7.0f) << "the distance of the moment, 7, not high jumping to low";
    low.endChangeGesture();
}

TEST_F (AudioParameterFloatLinkTest, AFollowerGestureThatBeganAlwaysEnds)
{
    struct Case
    {
        const char* name;
        std::function<void()> duringTheGesture;
    };
    const Case cases[] = {
        { "link switched off", [&] { setLinkEnabled (false); } },
        { "link switched off, the gesture ends before the link hears of it", [&] { linkValue = false; } },
        { "link switched off and on again", [&] { setLinkEnabled (false), setLinkEnabled (true); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setLinkEnabled (true);
        GestureRecorder followerGestures;
        high.addListener (&followerGestures);

        low.beginChangeGesture();
        ASSERT_EQ (followerGestures.begins, 1);
        c.duringTheGesture();
        low.endChangeGesture();
        EXPECT_EQ (followerGestures.ends, 1) << "the follower's gesture is ended";

        // No gesture is left open inside the link: a change without one leaves the follower alone,
        // and the next gesture moves it.
        setLinkEnabled (true);
        const auto lowAtLink = low.get();
        const auto highAtLink = high.get();
        set (low, lowAtLink + 1.0f);
        EXPECT_FLOAT_EQ (high.get(), highAtLink);

        drag (low, { lowAtLink + 3.0f });
        EXPECT_EQ (followerGestures.begins, 2);
        EXPECT_EQ (followerGestures.ends, 2);
        EXPECT_FLOAT_EQ (high.get(), highAtLink + 3.0f);
        high.removeListener (&followerGestures);
    }
}
