/*
 * Drives an eased value from 0 to 1 and back through a four-state machine. Requests change the
 * state and start animations, and each animation's completion callback moves the state on. Ease-in
 * resumes from the current progress, with its duration scaled to the distance left. Ease-out
 * reports 1 down to 0. Progress is stored raw, and every reported value passes through the
 * settings' easing.
 */
#include "brelix-ui/animation/EaseAnimator.h"

#include "brelix-ui/animation/Easings.h"

namespace brelix
{
const std::function<float (float)>& EaseAnimator::Settings::defaultEasing()
{
    // A function-local static, built on first use and shared by all Settings.
    static const auto easing = animation::Easings::createCubicBezier ({ 0.42f, 0.0f }, { 1.0f, 1.0f });
    return easing;
}

EaseAnimator::EaseAnimator (juce::Component& component, std::function<void (float)> valueCallback,
                            const Settings& settingsToUse)
    : settings (settingsToUse), updater (component), onValue (std::move (valueCallback))
{
}

void EaseAnimator::requestEaseIn()
{
    if (state == idle)
    {
        state = easingIn;
        startEaseIn();
    }
    else if (state == easingInThenOut)
    {
        state = easingIn;
    }
}

void EaseAnimator::requestEaseOut()
{
    if (state == easingIn)
    {
        // An ease-out asked for mid-ease-in waits until the ease-in completes.
        state = easingInThenOut;
    }
    else if (state == easedIn)
    {
        // The state turns idle as the ease-out starts. A later requestEaseIn then starts a new
        // ease-in from the current progress, and that replaces and so cancels this animation.
        state = idle;
        startEaseOut();
    }
}

float EaseAnimator::getEasedValue() const
{
    return settings.easing (progress);
}

void EaseAnimator::startEaseIn()
{
    const auto startProgress = progress;
    // Progress 0.25 with a 0.4 s ease-in leaves 0.75 * 0.4 = 0.3 s.
    const auto remaining = (1.0 - startProgress) * settings.easeInDuration;

    // Below a millisecond there is nothing to animate: a whole-ms duration would be 0 anyway.
    if (remaining < 0.001)
    {
        finishEaseIn();
        return;
    }

    startAnimation (
        settings.easeInDelay, remaining,
        [this, startProgress] (float x) { setProgress (startProgress + (1.0f - startProgress) * x); },
        [this] { finishEaseIn(); });
}

void EaseAnimator::startEaseOut()
{
    startAnimation (
        settings.easeOutDelay, settings.easeOutDuration, [this] (float x) { setProgress (1.0f - x); },
        [this] { finishEaseOut(); });
}

void EaseAnimator::finishEaseIn()
{
    animation.reset();
    setProgress (1.0f);

    // Runs the ease-out that was deferred while this ease-in ran.
    if (state == easingInThenOut)
    {
        state = idle;
        startEaseOut();
    }
    else if (state == easingIn)
    {
        state = easedIn;
    }
}

void EaseAnimator::finishEaseOut()
{
    animation.reset();
    setProgress (0.0f);
}

void EaseAnimator::setProgress (float newProgress)
{
    progress = newProgress;
    onValue (settings.easing (newProgress));
}

void EaseAnimator::startAnimation (double delaySeconds, double durationSeconds,
                                   std::function<void (float)> onProgress, std::function<void()> onComplete)
{
    // Whole milliseconds, truncated toward zero.
    const auto delayMs = (int)(delaySeconds * 1000.0);
    // 0.3 s gives 300 ms, and 0.0004 s gives 0.
    const auto durationMs = (int)(durationSeconds * 1000.0);

    // The time course is shaped twice: by the animation's curve in time here, and by the settings'
    // easing in value (setProgress).
    animation = std::make_shared<animation::Animation> (delayMs, durationMs, animation::Easings::createEase(),
                                                        std::move (onProgress), std::move (onComplete));
    // The updater holds the animation weakly, so this member keeps it alive.
    updater.addAnimation (animation);
}
} // namespace brelix
