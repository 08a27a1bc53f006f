#include "brelix-ui/animation/MouseOverEaseAnimator.h"

#include "support/ManualAnimationClock.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
using brelix::EaseAnimator;

// Well past a full rise (0.4 s), or a hold and a fall (1.0 s + 0.4 s).
constexpr double settled = 2000.0;

/** A knob with a child and another watched component on a panel; the mouse and the clock are the
    test's. The animator reacts only to enter and exit, so the events say nothing else. */
struct MouseOverEaseAnimatorTest : testing::Test
{
    MouseOverEaseAnimatorTest()
    {
        knob.addChildComponent (knobChild);
        panel.addChildComponent (knob);
        panel.addChildComponent (*other);
    }

    juce::MouseEvent eventOn (juce::Component& c) const
    {
        return test_support::mouseEventOn (c, {}, {}, false, {}, 0);
    }

    /** Moves the mouse from where it is onto c (nullptr: away from everything), with the exit and
        enter events that JUCE would send. */
    void moveMouseTo (juce::Component* c)
    {
        mouse.moveTo (c);

        if (hovered != nullptr)
            animator->mouseExit (eventOn (*hovered));

        stateAfterExit = animator->getState();

        if (c != nullptr)
            animator->mouseEnter (eventOn (*c));

        hovered = c;
    }

    /** Frames every 10 ms, as vertical blanks at 100 Hz would come. */
    void advanceBy (double ms)
    {
        for (const auto end = time + ms; time < end;)
        {
            time = std::min (time + 10.0, end);
            clock.advanceTo (time);
        }
    }

    float lastReport() const { return reports.empty() ? -1.0f : reports.back(); }

    test_support::ManualAnimationClock clock;
    test_support::ScopedMouseOver mouse;
    juce::Component panel, knob, knobChild;
    std::unique_ptr<juce::Component> other = std::make_unique<juce::Component>();
    std::vector<float> reports;
    std::unique_ptr<brelix::MouseOverEaseAnimator> animator =
        std::make_unique<brelix::MouseOverEaseAnimator> (
            knob, [this] (float v) { reports.push_back (v); }, EaseAnimator::Settings {});
    juce::Component* hovered = nullptr;
    int stateAfterExit = EaseAnimator::idle; // in the last move, between the exit and the enter
    double time = 0.0;
};
} // namespace

TEST_F (MouseOverEaseAnimatorTest, MovingBetweenWatchedComponentsAndChildrenKeepsTheValueUp)
{
    animator->addWatchedComponent (*other);

    moveMouseTo (&knob);
    advanceBy (settled);
    EXPECT_EQ (lastReport(), 1.0f);

    for (auto* next : { &knobChild, other.get(), &knob })
    {
        moveMouseTo (next);
        EXPECT_EQ (stateAfterExit, EaseAnimator::easedIn);
        advanceBy (settled);
        EXPECT_EQ (animator->getState(), EaseAnimator::easedIn);
        EXPECT_EQ (lastReport(), 1.0f);
    }

    moveMouseTo (nullptr);
    EXPECT_EQ (animator->getState(), EaseAnimator::idle);
    advanceBy (settled);
    EXPECT_EQ (lastReport(), 0.0f);

    // Once removed, the other component no longer holds the value up.
    animator->removeWatchedComponent (*other);
    moveMouseTo (&knob);
    advanceBy (settled);
    mouse.moveTo (other.get());
    animator->mouseExit (eventOn (knob)); // no enter: the animator no longer listens to it
    EXPECT_EQ (animator->getState(), EaseAnimator::idle);
}

TEST_F (MouseOverEaseAnimatorTest, IgnoringMouseExitHoldsTheValueUntilCleared)
{
    moveMouseTo (&knob);
    animator->setIgnoreMouseExit (true);
    advanceBy (settled);

    moveMouseTo (nullptr);
    advanceBy (settled);
    EXPECT_EQ (animator->getState(), EaseAnimator::easedIn);
    EXPECT_EQ (lastReport(), 1.0f);

    // Cleared away from the knob: hold and fall.
    animator->setIgnoreMouseExit (false);
    EXPECT_EQ (animator->getState(), EaseAnimator::idle);
    advanceBy (settled);
    EXPECT_EQ (lastReport(), 0.0f);

    // Cleared while the ease-in still runs: the fall waits for it.
    moveMouseTo (&knob);
    animator->setIgnoreMouseExit (true);
    moveMouseTo (nullptr);
    advanceBy (100);
    animator->setIgnoreMouseExit (false);
    EXPECT_EQ (animator->getState(), EaseAnimator::easingInThenOut);

    // Cleared with the mouse over the knob: nothing changes.
    moveMouseTo (&knob);
    advanceBy (settled);
    animator->setIgnoreMouseExit (true);
    animator->setIgnoreMouseExit (false);
    EXPECT_EQ (animator->getState(), EaseAnimator::easedIn);
}

TEST_F (MouseOverEaseAnimatorTest, DeletedWatchedComponentsAreSkipped)
{
    // The hover query must never be asked about a deleted component.
    std::set<const juce::Component*> asked;
    brelix::setMouseOverQueryForTesting (
        [&] (const juce::Component& c, bool)
        {
            asked.insert (&c);
            return false;
        });

    animator->addWatchedComponent (*other);
    other.reset();

    animator->removeWatchedComponent (knobChild); // not watched: ignored
    animator->requestEaseIn();
    advanceBy (settled);
    animator->mouseExit (eventOn (knob));
    EXPECT_EQ (animator->getState(), EaseAnimator::idle);
    EXPECT_EQ (asked, (std::set<const juce::Component*> { &knob }));

    animator.reset(); // the destructor skips the deleted component too
    brelix::setMouseOverQueryForTesting ({});
}

TEST_F (MouseOverEaseAnimatorTest, NoCallbackAfterDestruction)
{
    moveMouseTo (&knob);
    advanceBy (100);
    ASSERT_FALSE (reports.empty());

    animator.reset();
    const auto reportsBefore = reports.size();
    advanceBy (settled);
    EXPECT_EQ (reports.size(), reportsBefore);
}
