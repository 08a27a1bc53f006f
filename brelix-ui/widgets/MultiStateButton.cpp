/*
 * Tracks the current state index, an optional pending change, and a timer running at the current
 * state's frame rate. An animated change starts the old state's leaving transition and records the
 * target. The timer repaints on each frame and, once the progress reaches 1, completes the change
 * without animation. Entering a state starts or stops the timer to match that state's frame rate.
 */
#include "brelix-ui/widgets/MultiStateButton.h"

#include "brelix-ui/animation/MouseOver.h"

namespace brelix
{
void MultiStateButton::addState (std::unique_ptr<State> state)
{
    jassert (state != nullptr);
    states.push_back (std::move (state));

    // Only the first state is entered here; later states wait until setState selects them.
    if (states.size() == 1)
    {
        currentIndex = 0;
        enterCurrentState();
    }
}

void MultiStateButton::setState (int index, bool animate)
{
    if (index < 0 || index >= getNumStates() || index == currentIndex)
        return;

    // The outgoing state is taken before currentIndex changes, so stateLeft reaches the old state.
    auto& current = *states[(size_t)currentIndex];

    // A still state with rate 0 changes at once, even when animate is set.
    if (animate && current.getFrameRate() != 0)
    {
        current.startLeaving();
        pendingChange = { true, index };
        return;
    }

    currentIndex = index;
    current.stateLeft();
    enterCurrentState();
    listeners.call ([this] (Listener& l) { l.buttonStateChanged (*this); });
}

void MultiStateButton::enterCurrentState()
{
    auto& state = *states[(size_t)currentIndex];
    state.stateEntered();

    // The interval uses integer division: 30 fps gives 33 ms, and 7 fps gives 142 ms.
    if (const auto frameRate = state.getFrameRate(); frameRate > 0)
        startTimer (1000 / frameRate);
    else
        stopTimer();

    repaint();
}

void MultiStateButton::paint (juce::Graphics& g)
{
    if (states.empty())
        return;

    states[(size_t)currentIndex]->paint (g, getLocalBounds().toFloat(), isMouseButtonDown(),
                                         isMouseOverComponent (*this));
}

void MultiStateButton::mouseUp (const juce::MouseEvent& event)
{
    lastMouseUpModifiers = event.mods;

    // A click during a pending change neither cycles nor reaches buttonClicked; only its modifiers
    // are recorded.
    if (pendingChange.isPending)
        return;

    if (cycleOnClick)
    {
        // Without states there is nothing to cycle through: the click is ignored.
        if (states.empty())
            return;

        // For example, with 3 states and index 2 the click wraps to 0, and the change is animated.
        setState ((currentIndex + 1) % getNumStates(), true);
    }

    // Listeners are told after any state change this click began; with cycling off, every click
    // goes straight to them.
    listeners.call ([this] (Listener& l) { l.buttonClicked (*this); });
}

void MultiStateButton::timerCallback()
{
    repaint();

    // The progress must be exactly 1.0f. The flag is cleared before setState so clicks are
    // accepted again once the new state is current.
    if (pendingChange.isPending && states[(size_t)currentIndex]->getTransitionProgress() == 1.0f)
    {
        pendingChange.isPending = false;
        setState (pendingChange.index, false);
    }
}
} // namespace brelix
