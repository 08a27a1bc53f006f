#pragma once

#include "brelix-ui/gestures/TouchRecord.h"

namespace brelix
{
/** The pointers that are down together: one record per press, followed by drags and releases until
    every pointer is up, then cleared. Message thread only. */
class TouchList
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A press arrived while no pointer was down (before its touchStarted). */
        virtual void touchesBegan() {}
        virtual void touchStarted (TouchRecord&) {}
        virtual void touchMoved (TouchRecord&) {}
        virtual void touchEnded (TouchRecord&) {}

        /** The last pointer went up; the records are cleared right after. */
        virtual void allTouchesEnded() {}
    };

    explicit TouchList (bool keepWholeHistory = false) : keepHistory (keepWholeHistory) {}

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    void press (const TouchEvent& e);

    /** Drags and releases of a pointer whose record cannot be found are ignored. */
    void drag (const TouchEvent& e);
    void release (const TouchEvent& e);

    const std::vector<TouchRecord>& getTouches() const noexcept { return touches; }
    int getNumActive() const noexcept;

    /** The mean of all records (ended when all of them are). */
    TouchRecord getMerged() const;

    bool keepsHistory() const noexcept { return keepHistory; }

private:
    TouchRecord* findRecord (const TouchEvent& e);

    bool keepHistory;
    std::vector<TouchRecord> touches;
    juce::ListenerList<Listener> listeners;
};
} // namespace brelix
