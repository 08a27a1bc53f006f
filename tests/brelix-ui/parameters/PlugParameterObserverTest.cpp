/*
 * Tests PlugParameterObserver, which holds a plain value for a parameter, reads its source until
 * it has a cached value of its own, and notifies listeners asynchronously when a change is large
 * enough to count. HostParameter is a host-facing facade that shows the observer in normalised
 * form through the observer's ScaleDescription. Once bound, the observer sends its changes and
 * gestures to the facade's host listeners. During a gesture, writes from the host are ignored.
 */
#include "brelix-ui/parameters/PlugParameterObserver.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
// Maps 20 to 0, 1000 to 0.5 and 20000 to 1, linear between breakpoints; for example 0.75 gives
// 1000 + 0.5 × 19000 = 10500.
const brelix::ScaleDescription frequencyScale ({ { 20.0f, 0.0f }, { 1000.0f, 0.5f }, { 20000.0f, 1.0f } });

struct CountingListener : brelix::PlugParameterObserver::Listener
{
    void observedParameterChanged (brelix::PlugParameterObserver&) override { ++calls; }
    int calls = 0;
};

/** Records what a host parameter tells its host. */
struct HostRecorder : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float newValue) override { sent.push_back (newValue); }
    void parameterGestureChanged (int, bool starting) override { gestures.push_back (starting); }
    std::vector<float> sent;
    std::vector<bool> gestures;
};

TEST (PlugParameterObserver, ChangesInsideOneThousandthAreIgnored)
{
    struct Case
    {
        float next;
        bool notifies;
    };

    // Starting from 0.5001, a step to 0.5004 is expected to be dropped, and a step to 0.5011 is
    // expected to be taken and reported.
    for (const auto& c : { Case { 0.5004f, false }, Case { 0.5011f, true } })
    {
        brelix::PlugParameterObserver observer ("Shift", nullptr, 0.0f, frequencyScale);
        CountingListener listener;
        observer.addListener (&listener);
        observer.setValue (0.5001f);
        test_support::dispatchPendingMessages();
        // The first value is reported once and sets the baseline for the comparison.
        ASSERT_EQ (listener.calls, 1);

        observer.setValue (c.next);
        test_support::dispatchPendingMessages();

        EXPECT_EQ (listener.calls, c.notifies ? 2 : 1) << c.next;
        // A dropped change also leaves the stored value where it was.
        EXPECT_EQ (observer.getValue(), c.notifies ? c.next : 0.5001f) << c.next;
        observer.removeListener (&listener);
    }
}

TEST (PlugParameterObserver, ReadsTheSourceUntilAValueIsCached)
{
    juce::AudioParameterFloat source ("gain", "Gain", 0.0f, 1.0f, 0.25f);
    brelix::PlugParameterObserver observer ("Gain", &source, 0.0f, frequencyScale);

    // No value has been set yet, so the observer reads the source's current value and ignores its
    // own default of 0.
    EXPECT_FLOAT_EQ (observer.getValue(), 0.25f);
    source.setValueNotifyingHost (0.75f);
    EXPECT_FLOAT_EQ (observer.getValue(), 0.75f);

    // Once a value is set it is cached, and the source's 0.75 is no longer read.
    observer.setValue (0.5f);
    EXPECT_FLOAT_EQ (observer.getValue(), 0.5f);
}

TEST (PlugParameterObserver, InAGestureTheBoundTargetGetsNormalisedValuesAndHostWritesAreIgnored)
{
    auto observer = new brelix::PlugParameterObserver ("Frequency", nullptr, 20.0f, frequencyScale);
    brelix::PlugParameterObserver::HostParameter facade (observer);
    HostRecorder host;
    facade.addListener (&host);
    // After binding, the observer's changes reach the facade's host listeners as normalised
    // values.
    observer->bindTo (facade);
    ASSERT_TRUE (facade.isBound());

    observer->beginChangeGesture();
    // On frequencyScale 1000 is 0.5, which is the only value the host should receive.
    observer->setValue (1000.0f);
    // The host answers with a write of its own, as hosts echo automation.
    facade.setValue (0.75f);
    observer->endChangeGesture();

    // The host's echoed 0.75 changed neither the facade nor the observer.
    EXPECT_EQ (host.sent, std::vector<float> { 0.5f });
    EXPECT_EQ (host.gestures, (std::vector<bool> { true, false }));
    EXPECT_FLOAT_EQ (observer->getValue(), 1000.0f);
    EXPECT_FLOAT_EQ (facade.getValue(), 0.5f);

    // Outside a gesture a host write reaches the observer, and the observer tells no host.
    test_support::dispatchPendingMessages();
    CountingListener listener;
    observer->addListener (&listener);
    facade.setValue (0.75f);
    observer->setValue (200.0f);
    test_support::dispatchPendingMessages();

    // Both changes are delivered as one asynchronous notification, and the host list stays at its
    // single earlier value.
    EXPECT_EQ (listener.calls, 1);
    EXPECT_FLOAT_EQ (observer->getValue(), 200.0f);
    EXPECT_EQ (host.sent.size(), 1u);
    observer->removeListener (&listener);
}

TEST (PlugParameterObserver, FacadePresentsTheObserverNormalised)
{
    auto observer = new brelix::PlugParameterObserver ("Frequency", nullptr, 1000.0f, frequencyScale);
    brelix::PlugParameterObserver::HostParameter facade (observer);

    // The default of 1000 reads as 0.5 on frequencyScale.
    EXPECT_FLOAT_EQ (facade.getDefaultValue(), 0.5f);
    // The name is cut to the requested length: 4 characters give "Freq".
    EXPECT_EQ (facade.getName (4), "Freq");
    EXPECT_EQ (facade.getName (100), "Frequency");
    // Parsing returns the plain number from the text, not a normalised position.
    EXPECT_FLOAT_EQ (facade.getValueForText ("440.5 Hz"), 440.5f);
    EXPECT_FALSE (facade.isBound());

    // Positions outside 0..1 are clamped before the scale maps them.
    facade.setValue (1.5f);
    EXPECT_FLOAT_EQ (observer->getValue(), 20000.0f);
    facade.setValue (0.75f);
    // 0.75 lies halfway between the positions 0.5 and 1, so it maps to 10500.
    EXPECT_FLOAT_EQ (observer->getValue(), 10500.0f);
    EXPECT_FLOAT_EQ (facade.getValue(), 0.75f);
    test_support::dispatchPendingMessages();
}
} // namespace
