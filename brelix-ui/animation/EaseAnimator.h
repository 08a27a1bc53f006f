#pragma once

#include "brelix-ui/animation/Animation.h"
#include "brelix-ui/animation/VBlankUpdater.h"

#include <functional>
#include <memory>

namespace brelix
{
/** The time course of a fade: an eased value between 0 and 1 that rises on request, holds, and
    falls on request, each direction with its own delay, duration and easing. It runs on the vertical
    blanks of one component's window and reports every value to one callback. Message thread only. */
class EaseAnimator
{
public:
    struct Settings
    {
        double easeInDelay = 0.0;     // seconds before an ease-in starts moving
        double easeInDuration = 0.4;  // seconds of a full ease-in from 0 to 1
        double easeOutDelay = 1.0;    // seconds held at 1 before the ease-out starts moving
        double easeOutDuration = 0.4; // seconds of the ease-out from 1 to 0
        std::function<float (float)> easing = defaultEasing(); // maps the progress to the value

        /** The cubic Bezier through (0.42, 0) and (1, 1), made once per process. */
        static const std::function<float (float)>& defaultEasing();
    };

    enum State
    {
        idle = 0,            // not eased in; also while an ease-out holds or runs
        easingInThenOut = 1, // an ease-in runs and the ease-out starts when it completes
        easingIn = 2,        // an ease-in runs
        easedIn = 3          // the progress reached 1 and no ease-out was requested
    };

    /** The component's vertical blanks drive the animation; it must outlive the animator. Reports
        nothing until a request. */
    EaseAnimator (juce::Component& component, std::function<void (float)> onValue, const Settings& settings);

    void requestEaseIn();
    void requestEaseOut();

    /** easing (progress). */
    float getEasedValue() const;

    /** One of the State values. */
    int getState() const { return state; }

private:
    void startEaseIn();
    void startEaseOut();
    void finishEaseIn();
    void finishEaseOut();
    void setProgress (float newProgress);
    void startAnimation (double delaySeconds, double durationSeconds, std::function<void (float)> onProgress,
                         std::function<void()> onComplete);

    Settings settings;
    animation::VBlankUpdater updater;
    // The updater holds it weakly: replacing or clearing this pointer cancels the animation.
    std::shared_ptr<animation::Animation> animation;
    std::function<void (float)> onValue;
    int state = idle;
    float progress = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EaseAnimator)
};
} // namespace brelix
