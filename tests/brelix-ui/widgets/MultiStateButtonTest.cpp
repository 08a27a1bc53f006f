/*
 * Checks that a multi-state button enters its first state on adding, paints through its current
 * state with the button's flags, and moves between states on clicks and setState calls, holding a
 * change back while an animated state finishes leaving. FakeState and LoggingListener append every
 * callback to one shared StringArray. Each test then compares the joined log with an expected
 * sequence, so the order of callbacks is itself under test. Fixture adds states named A, B, C and
 * so on with the given frame rates, then clears the log so that set-up calls such as "A.entered"
 * are not counted.
 */
#include "brelix-ui/widgets/MultiStateButton.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

using brelix::MultiStateButton;

namespace
{
/** A state with a scripted frame rate and transition progress that writes every call into a log. */
struct FakeState : MultiStateButton::State
{
    // The log is held by reference and must outlive the state; the caller keeps ownership.
    FakeState (juce::StringArray& l, juce::String n, int rate)
        : log (l), name (std::move (n)), frameRate (rate)
    {
    }

    void paint (juce::Graphics&, juce::Rectangle<float> area, bool isButtonDown, bool isMouseOver) override
    {
        // Records the area as Rectangle::toString gives it, e.g. "A.paint 0 0 20 10 over" for an
        // unpressed 20 by 10 button under the mouse.
        log.add (name + ".paint " + area.toString() + (isButtonDown ? " down" : "") +
                 (isMouseOver ? " over" : ""));
    }

    // A rate of 0 is a still state with the timer stopped; the cases below expect an interval of
    // 1000 / rate otherwise.
    int getFrameRate() override { return frameRate; }
    float getTransitionProgress() override { return progress; }
    void startLeaving() override { log.add (name + ".leaving"); }
    void stateEntered() override { log.add (name + ".entered"); }
    void stateLeft() override { log.add (name + ".left"); }

    juce::StringArray& log;
    const juce::String name;
    const int frameRate;
    // Set by the tests: 1.0 lets a waiting change complete on the next timer tick, anything less
    // holds it.
    float progress = 0.0f;
};

struct LoggingListener : MultiStateButton::Listener
{
    explicit LoggingListener (juce::StringArray& l) : log (l) {}
    void buttonClicked (MultiStateButton&) override { log.add ("clicked"); }
    void buttonStateChanged (MultiStateButton&) override { log.add ("changed"); }
    juce::StringArray& log;
};

juce::MouseEvent mouseUpOn (juce::Component& component, juce::ModifierKeys mods = {})
{
    // The release lands at (2, 2), inside the fixture's 20 by 10 button.
    return test_support::mouseEventOn (component, { 2.0f, 2.0f }, { 2.0f, 2.0f }, false, mods);
}

/** A button with states named A, B, C... of the given frame rates, and a listener; the log starts
    empty after the set-up. */
struct Fixture
{
    Fixture (std::initializer_list<int> frameRates)
    {
        button.setSize (20, 10);
        button.addListener (&listener);

        for (const auto rate : frameRates)
        {
            auto state = std::make_unique<FakeState> (
                log, juce::String::charToString ((juce::juce_wchar) ('A' + fakes.size())), rate);
            // The raw pointer is taken before ownership moves to the button, so tests can later
            // set progress; it stays valid while the button lives.
            fakes.push_back (state.get());
            button.addState (std::move (state));
        }

        // Drops entries made by the set-up, such as "A.entered" from the first addState.
        log.clear();
    }

    // Calls mouseUp directly, with no mouse down before it.
    void click() { button.mouseUp (mouseUpOn (button)); }

    // The log is declared first so it is destroyed last, after the button and the states that hold
    // references to it.
    juce::StringArray log;
    LoggingListener listener { log };
    MultiStateButton button;
    std::vector<FakeState*> fakes;
};
} // namespace

TEST (MultiStateButton, FirstStateIsEnteredPaintsWithTheButtonFlagsAndRunsItsTimer)
{
    // With no states at all, a click logs nothing, paints nothing and leaves the current index at
    // 0.
    Fixture f {};
    f.click();
    EXPECT_TRUE (test_support::isBlank (test_support::paintToImage (f.button)));
    EXPECT_EQ (f.log.joinIntoString (" "), "");
    EXPECT_EQ (f.button.getCurrentState(), 0);

    juce::StringArray log;
    MultiStateButton button;
    button.setSize (20, 10);
    // Only the first state added is entered; the second is stored, so the log reads just
    // "A.entered".
    button.addState (std::make_unique<FakeState> (log, "A", 30));
    button.addState (std::make_unique<FakeState> (log, "B", 0));

    EXPECT_EQ (log.joinIntoString (" "), "A.entered");
    EXPECT_EQ (button.getNumStates(), 2);
    EXPECT_EQ (button.getCurrentState(), 0);
    // Integer division: 1000 / 30 gives a 33 ms interval.
    EXPECT_EQ (button.getTimerInterval(), 1000 / 30);

    // Puts the mouse over the button so that paint receives isMouseOver true; no button is
    // pressed, so "down" is absent.
    test_support::ScopedMouseOver mouse;
    mouse.moveTo (&button);
    log.clear();
    test_support::paintToImage (button);
    EXPECT_EQ (log.joinIntoString (" "), "A.paint 0 0 20 10 over");
}

TEST (MultiStateButton, ChangesStatesOnClicksAndAnimatedTransitions)
{
    struct Action
    {
        enum Kind
        {
            click,
            setState,
            finishTransition, // the current state reports progress 1, then the timer runs
        };

        Kind kind;
        int index = 0;
        bool animate = false;
    };

    const Action click { Action::click }, finishTransition { Action::finishTransition };
    const auto animateTo = [] (int index) { return Action { Action::setState, index, true }; };
    const auto jumpTo = [] (int index) { return Action { Action::setState, index, false }; };

    struct Case
    {
        const char* what;
        std::initializer_list<int> frameRates;
        bool cycleOnClick;
        std::vector<Action> actions;
        const char* log;
        int current;
        int timerInterval; // 0: stopped
    };

    // For example "a still state changes at once": A has rate 0, so a click leaves it at once
    // ("A.left B.entered changed" before "clicked"), and B's rate 25 gives 1000 / 25 = 40 ms. When
    // the change waits, "clicked" follows "A.leaving" instead. The last case has 1000 / 2000 = 0
    // but expects 1, the shortest interval the timer runs.
    const Case cases[] = {
        { "an animated state starts leaving and the change waits",
          { 50, 0 },
          true,
          { click },
          "A.leaving clicked",
          0,
          20 },
        { "a click while a change waits does nothing",
          { 50, 0 },
          true,
          { click, click },
          "A.leaving clicked",
          0,
          20 },
        { "the finished transition completes on the timer",
          { 50, 0 },
          true,
          { click, finishTransition },
          "A.leaving clicked A.left B.entered changed",
          1,
          0 },
        { "a still state changes at once",
          { 0, 25 },
          true,
          { click },
          "A.left B.entered changed clicked",
          1,
          40 },
        { "after a still state an animated change is immediate",
          { 50, 0, 30 },
          true,
          { jumpTo (1), animateTo (2) },
          "A.left B.entered changed B.left C.entered changed",
          2,
          33 },
        { "clicks wrap round after the last state",
          { 0, 0 },
          true,
          { click, click },
          "A.left B.entered changed clicked B.left A.entered changed clicked",
          0,
          0 },
        { "without cycling a click only notifies", { 0, 0 }, false, { click }, "clicked", 0, 0 },
        { "indices out of range and the current one are ignored",
          { 0, 0 },
          true,
          { jumpTo (-1), jumpTo (2), jumpTo (0) },
          "",
          0,
          0 },
        { "a frame rate above 1000 runs the timer as fast as it goes",
          { 0, 2000 },
          true,
          { animateTo (1) },
          "A.left B.entered changed",
          1,
          1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Fixture f (c.frameRates);
        f.button.setCycleOnClick (c.cycleOnClick);

        // Actions run in order on one fixture, so later ones see the state left by earlier ones.
        for (const auto action : c.actions)
        {
            if (action.kind == Action::click)
                f.click();
            else if (action.kind == Action::setState)
                f.button.setState (action.index, action.animate);
            else
            {
                const auto before = f.button.getCurrentState();
                // Marks only the current state's transition as done, so the next tick can complete
                // the waiting change.
                f.fakes[(size_t)before]->progress = 1.0f;
                // Runs the message loop until the timer changes the state; the assertion ends the
                // case if that never happens.
                ASSERT_TRUE (test_support::dispatchMessagesUntil (
                    [&] { return f.button.getCurrentState() != before; }));
            }
        }

        EXPECT_EQ (f.log.joinIntoString (" "), c.log);
        EXPECT_EQ (f.button.getCurrentState(), c.current);
        // After a change the interval follows the new state's rate, and a still state stops it
        // (0).
        EXPECT_EQ (f.button.getTimerInterval(), c.timerInterval);
    }
}

TEST (MultiStateButton, WaitingChangeStaysPendingUntilTheTransitionHasFullyFinished)
{
    // A runs at 100 frames per second (10 ms ticks) and B is still.
    Fixture f { 100, 0 };
    f.click();
    // Just short of 1, so the change must stay pending however many ticks run.
    f.fakes[0]->progress = 0.99f;

    // Several timer ticks pass without the change completing.
    const auto until = juce::Time::getMillisecondCounter() + 100;
    // About 100 ms of messages, roughly ten ticks at 10 ms each.
    test_support::dispatchMessagesUntil ([&] { return juce::Time::getMillisecondCounter() > until; });
    EXPECT_EQ (f.button.getCurrentState(), 0);

    f.click();
    // The second click, made while the change waits, adds nothing to the log, not even a click
    // notification.
    EXPECT_EQ (f.log.joinIntoString (" "), "A.leaving clicked");
    // A plain release records no modifier flags.
    EXPECT_EQ (f.button.getLastMouseUpModifiers().getRawFlags(), 0);

    // The modifiers of each release are kept, here shift.
    f.button.mouseUp (mouseUpOn (f.button, juce::ModifierKeys::shiftModifier));
    EXPECT_TRUE (f.button.getLastMouseUpModifiers().isShiftDown());
}
