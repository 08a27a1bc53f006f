#pragma once

#include "brelix-ui/gestures/TouchList.h"

namespace brelix
{
/** Classifies the pointers of one gesture as a tap, drag, swipe or pinch. Thresholds are physical
    lengths, so a gesture is recognised alike on screens of any density. Feed it through a
    MouseToTouchAdapter on getTouchList(). Message thread only. */
class GestureTracker : private TouchList::Listener, private juce::Timer
{
public:
    using Touch = TouchRecord;

    enum Kind
    {
        none = 0,
        touching, // pressed, not moved beyond the tap tolerance yet
        drag,
        swipe,
        pinch,
        numKinds = 6 // one more counter than the classifier assigns
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void gestureStarted (GestureTracker&) {}
        virtual void gestureUpdated (GestureTracker&) {}
        virtual void gestureHeld (GestureTracker&) {}
        virtual void gestureEnded (GestureTracker&) {}
    };

    explicit GestureTracker (bool keepWholeHistory = false);
    ~GestureTracker() override;

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    TouchList& getTouchList() noexcept { return touches; }

    int getKind() const noexcept { return kind; }
    bool hasHoldFired() const noexcept { return holdFired; }
    int getFirstClicks() const noexcept { return firstClicks; }
    int getMaxTouches() const noexcept { return maxTouches; }
    int getFirstSourceType() const noexcept { return firstSourceType; }
    juce::Component* getFirstComponent() const noexcept { return firstComponent.get(); }
    juce::Point<int> getStartPosition() const noexcept { return startPosition; }
    juce::Point<int> getCurrentPosition() const noexcept { return currentPosition; }
    int getFirstModifiers() const noexcept { return firstModifiers; }
    int getDirection() const noexcept { return direction; }
    int getPinchAxis() const noexcept { return pinchAxis; }
    double getScale() const noexcept { return scale; }

    /** The kind the most time went to (the first on ties). */
    int getDominantKind() const noexcept;

    /** Attributes the time since the last accounted event to the given kind. */
    void addTime (int kindToCharge);

    void reset();

    /** Hold delays in milliseconds for mouse, touch and pen. */
    std::array<int, 3> holdDelay { 600, 500, 500 };
    double tapTolerance = 2.0;  // millimetres
    double dragDistance = 6.0;  // millimetres
    double swipeSpeed = 150.0;  // millimetres per second
    double pinchDistance = 4.0; // millimetres

private:
    void touchesBegan() override;
    void touchStarted (TouchRecord&) override;
    void touchMoved (TouchRecord&) override;
    void allTouchesEnded() override;
    void timerCallback() override;

    void classify();
    bool isFastAndFar (const TouchRecord& t) const;
    int classifyPinch (const TouchRecord& merged);
    void account (int stepKind, juce::int64 now);

    TouchList touches;
    int kind = none;
    bool holdFired = false;
    int firstClicks = 0;
    int maxTouches = 0;
    int firstSourceType = 0;
    juce::WeakReference<juce::Component> firstComponent;
    juce::Point<int> startPosition, currentPosition;
    int firstModifiers = 0;
    int direction = 0;
    int pinchAxis = 0;
    double scale = 1.0;
    juce::int64 lastTime = 0;
    std::array<juce::int64, numKinds> kindTime {};
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (GestureTracker)
};
} // namespace brelix
