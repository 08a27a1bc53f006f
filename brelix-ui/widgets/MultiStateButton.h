#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace brelix
{
/** A button that steps through a list of states, each drawing itself and possibly animating.

    A state may play a leaving transition before the next one takes over: an animated change from a
    state with a frame rate waits until that state reports its transition finished, checked on
    every frame of the button's timer. Clicks while a change waits are ignored.
*/
class MultiStateButton : public juce::Component, public juce::SettableTooltipClient, public juce::Timer
{
public:
    class State
    {
    public:
        virtual ~State() = default;
        virtual void paint (juce::Graphics& g, juce::Rectangle<float> area, bool isButtonDown,
                            bool isMouseOver) = 0;
        /** Frames per second of the state's animation; 0 or less for a still state. */
        virtual int getFrameRate() = 0;
        /** 1.0 once the leaving transition has finished. */
        virtual float getTransitionProgress() = 0;
        virtual void startLeaving() = 0;
        virtual void stateEntered() = 0;
        virtual void stateLeft() = 0;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void buttonClicked (MultiStateButton& button) = 0;
        virtual void buttonStateChanged (MultiStateButton& button) = 0;
    };

    MultiStateButton() = default;

    /** Appends a state; the first one added becomes the current state and is entered. */
    void addState (std::unique_ptr<State> state);

    /** Makes the state at the index current. With animate, a current state that has a frame rate
        first plays its leaving transition and the change completes when that has finished. */
    void setState (int index, bool animate);

    int getNumStates() const { return (int)states.size(); }
    int getCurrentState() const { return currentIndex; }

    /** Whether a click moves on to the next state (wrapping round); on by default. */
    void setCycleOnClick (bool shouldCycle) { cycleOnClick = shouldCycle; }

    /** The modifier keys of the last click, for listeners that act on them. */
    juce::ModifierKeys getLastMouseUpModifiers() const { return lastMouseUpModifiers; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void paint (juce::Graphics& g) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void timerCallback() override;

private:
    void enterCurrentState();

    int currentIndex = 0;
    bool cycleOnClick = true;
    std::vector<std::unique_ptr<State>> states;
    juce::ListenerList<Listener> listeners;
    juce::ModifierKeys lastMouseUpModifiers;

    struct PendingChange
    {
        bool isPending = false;
        int index = 0;
    };

    PendingChange pendingChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiStateButton)
};
} // namespace brelix
