/*
 * Tests the thread that polls PlugParameterObserver objects and posts their change notifications.
 * A probe observer reads a counting parameter once per round, so the fixture can wait for whole
 * rounds by watching the count. Observers must be added before the thread starts or while it runs.
 * Adding an observer marks it as observed by the thread, and removing it hands notification back
 * to the observer itself. The tests cover reporting by hundredths, adding and removing observers
 * many times during polling, and releasing observers on stop and on destruction.
 */
#include "brelix-ui/parameters/PlugParameterChangeAndNotifyThread.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
/** A parameter without a cached value in its observer, so the polling thread reads it once per round:
    counting the reads tells how many rounds ran. */
struct RoundCounter : juce::AudioProcessorParameter
{
    float getValue() const override
    {
        ++reads;
        return 0.0f;
    }
    void setValue (float) override {}
    float getDefaultValue() const override { return 0.0f; }
    juce::String getName (int) const override { return "probe"; }
    juce::String getLabel() const override { return {}; }
    float getValueForText (const juce::String&) const override { return 0.0f; }

    // Declared mutable because getValue is const, and atomic because the polling thread increments
    // it while the test thread loads it.
    mutable std::atomic<int> reads { 0 };
};

struct CountingListener : brelix::PlugParameterObserver::Listener
{
    void observedParameterChanged (brelix::PlugParameterObserver&) override { ++calls; }
    int calls = 0;
};

struct PlugParameterChangeAndNotifyThreadTest : ::testing::Test
{
    PlugParameterChangeAndNotifyThreadTest()
    {
        // The probe has the counter as its source, so every round the thread runs adds one read.
        probe = new brelix::PlugParameterObserver ("probe", &counter, 0.0f, brelix::ScaleDescription());
        // No source, so this observer's value is only what setValue stored.
        observed = new brelix::PlugParameterObserver ("observed", nullptr, 0.0f, brelix::ScaleDescription());
        observed->addListener (&listener);
        // Sets a starting value and delivers its notification before the count is reset, so each
        // test counts only its own changes.
        observed->setValue (0.501f);
        test_support::dispatchPendingMessages();
        listener.calls = 0;
    }

    ~PlugParameterChangeAndNotifyThreadTest() override { observed->removeListener (&listener); }

    /** Pumps the message loop until the thread has finished three more rounds, so a whole round ran
        after the call and the round after it, then delivers what the thread posted. */
    bool waitForRounds()
    {
        // Example: with 10 reads so far, this pumps messages until 13 reads have been made.
        const auto target = counter.reads.load() + 3;
        const auto reached =
            test_support::dispatchMessagesUntil ([&] { return counter.reads.load() >= target; });
        test_support::dispatchPendingMessages();
        return reached;
    }

    RoundCounter counter;
    brelix::PlugParameterObserver::Ptr probe, observed;
    CountingListener listener;
};

TEST_F (PlugParameterChangeAndNotifyThreadTest, ReportsChangesToAnotherHundredthOnce)
{
    brelix::PlugParameterChangeAndNotifyThread thread (1.0);
    thread.addObserver (observed);
    thread.addObserver (probe);
    // Being added marks the observer, so its notifications now come from the thread and not from
    // the observer itself.
    ASSERT_TRUE (observed->isObservedByThread());
    thread.startThread();

    observed->setValue (0.509f);
    ASSERT_TRUE (waitForRounds());
    EXPECT_EQ (listener.calls, 0) << "0.501 to 0.509 stays in one hundredth";

    // 0.511 moves into the hundredth from 0.51 to 0.52, so exactly one report is expected.
    observed->setValue (0.511f);
    ASSERT_TRUE (waitForRounds());
    // A second wait lets more rounds pass, so a duplicate report would have time to appear before
    // the count is checked.
    ASSERT_TRUE (waitForRounds());
    EXPECT_EQ (listener.calls, 1);
}

TEST_F (PlugParameterChangeAndNotifyThreadTest, ObserversComeAndGoWhileItRuns)
{
    brelix::PlugParameterChangeAndNotifyThread thread (1.0);
    thread.addObserver (probe);
    thread.startThread();

    juce::ReferenceCountedArray<brelix::PlugParameterObserver> passing;

    // Fifty observers share the counter as their source and are added and removed twenty times
    // while the thread polls, which changes its list during rounds.
    for (int i = 0; i < 50; ++i)
        passing.add (
            new brelix::PlugParameterObserver ("passing", &counter, 0.0f, brelix::ScaleDescription()));

    for (int round = 0; round < 20; ++round)
    {
        for (auto* o : passing)
            thread.addObserver (o);

        for (auto* o : passing)
            thread.removeObserver (o);
    }

    thread.addObserver (observed);
    // Removing probe and adding it back shows that a removed observer can rejoin.
    thread.removeObserver (probe.get());
    thread.addObserver (probe);
    // 0.9 is far from 0.501, so this produces one report, delivered by the thread.
    observed->setValue (0.9f);
    ASSERT_TRUE (waitForRounds());
    EXPECT_EQ (listener.calls, 1);

    // A removed observer notifies by itself again.
    thread.removeObserver (observed.get());
    EXPECT_FALSE (observed->isObservedByThread());
    // The observer now posts this notification itself, so dispatching messages is enough to
    // deliver it.
    observed->setValue (0.2f);
    test_support::dispatchPendingMessages();
    EXPECT_EQ (listener.calls, 2);

    // A count of one means only the passing array still holds each observer; the thread kept no
    // references after removal.
    for (auto* o : passing)
        EXPECT_EQ (o->getReferenceCount(), 1);
}

TEST_F (PlugParameterChangeAndNotifyThreadTest, DestructionStopsTheThreadAndReleasesItsObservers)
{
    // Runs once with a thread that was started and then stopped, and once with a thread that never
    // started.
    for (const bool started : { true, false })
    {
        auto thread = std::make_unique<brelix::PlugParameterChangeAndNotifyThread> (1.0);
        thread->addObserver (observed);
        thread->addObserver (probe);

        if (started)
        {
            thread->startThread();
            ASSERT_TRUE (waitForRounds());

            // A stopped thread lets its observers go but keeps them alive: its owner's thread, not
            // the polling one, drops the references.
            ASSERT_TRUE (thread->stopThread (test_support::hangGuardMs));
            EXPECT_FALSE (observed->isObservedByThread());
            // Two references: the fixture's Ptr and the one the stopped thread still holds.
            EXPECT_EQ (observed->getReferenceCount(), 2);
        }

        thread.reset();

        // After destruction only the fixture's Ptr remains.
        EXPECT_EQ (observed->getReferenceCount(), 1) << started;
        EXPECT_FALSE (observed->isObservedByThread()) << started;
        EXPECT_FALSE (probe->isObservedByThread()) << started;
    }
}
} // namespace
