#pragma once

#include "brelix-ui/gestures/TouchEvent.h"

#include <array>
#include <vector>

namespace brelix
{
/** The path of one pointer from its press to its release: distance, speed and direction of travel, in
    pixels, with metrics in millimetres on the display under the pointer. Message thread only. */
struct TouchRecord
{
    /** Direction indices of perDirection and direction. */
    enum Direction
    {
        none = 0,
        up,
        down,
        left,
        right,
        numDirections
    };

    struct Point
    {
        juce::int64 time = 0; // milliseconds
        juce::Point<int> position;
    };

    TouchRecord() = default;

    /** A record starting at the event's mouse-down point on screen. */
    TouchRecord (const TouchEvent& e, bool keepWholeHistory);

    /** Accounts a step to p; a step of no length only detects that the pointer rests. */
    void addPoint (Point p);

    /** Folds touch into this record as the index-th of several (0 copies it), so that after n merges
        this holds the mean of the n touches. */
    void merge (const TouchRecord& touch, int index);

    const Point& first() const { return history.front(); }
    const Point& latest() const { return history.back(); }

    double getDistanceMillimetres() const;
    double getSpeedMillimetres() const;
    double getAverageSpeedMillimetres() const;

    /** The direction travelled furthest (the first on ties). */
    int getDominantDirection() const noexcept;

    /** 1 horizontal, 2 vertical, 0 none. */
    static int getAxisClass (int directionIndex) noexcept;

    int sourceType = 0;
    int clicks = 0;
    int modifiers = 0;
    juce::WeakReference<juce::Component> component;
    double distance = 0.0;
    std::array<double, numDirections> perDirection {};
    double speed = 0.0;
    int direction = none;
    std::vector<Point> history;
    bool ended = false;
    bool keepHistory = false;
};
} // namespace brelix
