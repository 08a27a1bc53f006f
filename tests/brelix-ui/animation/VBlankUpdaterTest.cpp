#include "brelix-ui/animation/VBlankUpdater.h"

#include "support/ManualAnimationClock.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brelix::animation::Animation;
using brelix::animation::VBlankUpdater;

float linear (float x)
{
    return x;
}

/** An updater on a component, its log of calls, and animations that write into the log. */
struct VBlankUpdaterTest : testing::Test
{
    std::shared_ptr<Animation> makeAnimation (const std::string& name, int delayMs, int durationMs,
                                              std::function<void (float)> onValue = {},
                                              std::function<void()> onComplete = {})
    {
        return std::make_shared<Animation> (
            delayMs, durationMs, linear,
            [this, name, onValue] (float v)
            {
                log.push_back (name + " " + juce::String (v, 2).toStdString());

                if (onValue)
                    onValue (v);
            },
            [this, name, onComplete]
            {
                log.push_back (name + " done");

                if (onComplete)
                    onComplete();
            });
    }

    std::vector<std::string> takeLog() { return std::exchange (log, {}); }

    test_support::ManualAnimationClock clock;
    juce::Component component;
    VBlankUpdater updater { component };
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;
} // namespace

TEST_F (VBlankUpdaterTest, AdvancesAtTheClockTimeAndDropsWhatItsOwnerReleases)
{
    auto a = makeAnimation ("a", 0, 100);
    auto b = makeAnimation ("b", 0, 100);
    clock.setTime (1000);
    updater.addAnimation (a);
    updater.addAnimation (b);

    updater.update();
    EXPECT_EQ (takeLog(), (Log { "a 0.00", "b 0.00" }));

    b.reset();
    clock.setTime (1050);
    updater.update();
    EXPECT_EQ (takeLog(), (Log { "a 0.50" }));

    clock.setTime (1100);
    updater.update();
    EXPECT_EQ (takeLog(), (Log { "a 1.00", "a done" }));

    clock.setTime (1200);
    updater.update();
    EXPECT_TRUE (takeLog().empty());
}

TEST_F (VBlankUpdaterTest, ACallbackThatCancelsOrReplacesItsOwnAnimationGetsNoFurtherCall)
{
    std::shared_ptr<Animation> running;

    // Cancelled by its own final value: no completion.
    running = makeAnimation ("cancelled", 0, 0, [&] (float) { running.reset(); });
    updater.addAnimation (running);
    clock.advanceTo (0);
    EXPECT_EQ (takeLog(), (Log { "cancelled 1.00" }));

    // Replaced from its value callback: the new one starts at this same frame, the old one stops.
    running = makeAnimation ("old", 0, 100,
                             [&] (float v)
                             {
                                 if (v >= 0.5f)
                                 {
                                     running = makeAnimation ("new", 0, 100);
                                     updater.addAnimation (running);
                                 }
                             });
    updater.addAnimation (running);
    clock.advanceTo (100);
    clock.advanceTo (150);
    clock.advanceTo (200);
    clock.advanceTo (250);
    EXPECT_EQ (takeLog(), (Log { "old 0.00", "old 0.50", "new 0.00", "new 0.50", "new 1.00", "new done" }));

    // Replaced from its completion, as a fade that holds and falls does.
    running = makeAnimation ("first", 0, 0, {},
                             [&]
                             {
                                 running = makeAnimation ("second", 100, 100);
                                 updater.addAnimation (running);
                             });
    updater.addAnimation (running);
    clock.advanceTo (1000);
    clock.advanceTo (1150);
    EXPECT_EQ (takeLog(), (Log { "first 1.00", "first done", "second 0.50" }));
}

TEST_F (VBlankUpdaterTest, ListensToVerticalBlanksOnlyWhileSomethingRuns)
{
    EXPECT_FALSE (updater.isAttached());

    auto animation = makeAnimation ("a", 0, 100);
    updater.addAnimation (animation);
    EXPECT_TRUE (updater.isAttached());

    clock.advanceTo (0);
    clock.advanceTo (100);
    EXPECT_EQ (takeLog(), (Log { "a 0.00", "a 1.00", "a done" }));

    // The vertical blank that finished it may be calling the updater, so the attachment goes later.
    EXPECT_TRUE (updater.isAttached());
    test_support::dispatchPendingMessages();
    EXPECT_FALSE (updater.isAttached());

    // A new animation before the deferred release keeps the attachment.
    animation = makeAnimation ("b", 0, 100);
    updater.addAnimation (animation);
    clock.advanceTo (200);
    animation = makeAnimation ("c", 0, 100);
    clock.advanceTo (300); // b was released unfinished and is dropped here
    updater.addAnimation (animation);
    test_support::dispatchPendingMessages();
    EXPECT_TRUE (updater.isAttached());
    EXPECT_EQ (takeLog(), (Log { "b 0.00" }));
}
