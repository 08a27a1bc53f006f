#pragma once

#include "brelix-ui/gestures/TouchEvent.h"

#include <memory>

namespace brelix
{
/** Holds presses and releases back until it knows whether they make a single, double or triple click,
    then reports them once with the final click count. Presses close together in place (maxDistance)
    and time (timeoutMs from the first press) form one sequence. Message thread only. */
class ConsecutiveClickAggregator : public juce::MouseListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A new sequence began with this press (reported at once). */
        virtual void pressStarted (const TouchEvent&) {}

        /** The sequence's press, with the final click count, once it is known or a drag began. */
        virtual void pressed (const TouchEvent&) {}
        virtual void dragged (const TouchEvent&) {}

        /** The sequence's last release with the final click count; also releases that belong to no
            sequence, unchanged. */
        virtual void released (const TouchEvent&) {}
    };

    /** A click sequence waiting for further presses. */
    class PendingMouseDown : private juce::Timer
    {
    public:
        PendingMouseDown (ConsecutiveClickAggregator& owner, const juce::MouseEvent& press);

        int getCount() const noexcept { return count; }

    private:
        friend class ConsecutiveClickAggregator;

        void timerCallback() override;
        void addPress (const juce::MouseEvent& press);
        void deliverPress();
        void finish();

        ConsecutiveClickAggregator& owner;
        int count = 1;
        std::unique_ptr<juce::MouseEvent> downEvent;
        juce::WeakReference<juce::Component> component;
        juce::Point<int> downScreenPosition;
        bool pressDelivered = false;
        std::unique_ptr<juce::MouseEvent> upEvent;
        juce::Point<int> upScreenPosition;

        JUCE_DECLARE_NON_COPYABLE (PendingMouseDown)
    };

    ConsecutiveClickAggregator() = default;

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    int getNumPending() const noexcept { return pending.size(); }

    /** A copy of the event with another click count and its mouse-down position on whole pixels. */
    static std::unique_ptr<juce::MouseEvent> copyWithClicks (const juce::MouseEvent& e, int clicks);

    int timeoutMs = 300;
    int maxClicks = 3;
    double maxDistance = 3.0; // millimetres between the presses of one sequence

private:
    PendingMouseDown* findSequence (const juce::MouseEvent& e) const;

    juce::ListenerList<Listener> listeners;
    juce::OwnedArray<PendingMouseDown> pending;

    JUCE_DECLARE_NON_COPYABLE (ConsecutiveClickAggregator)
};
} // namespace brelix
