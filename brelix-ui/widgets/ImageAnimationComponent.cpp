/*
 * Drives a frame sequence with a timer that only repaints. Each paint pulls the next frame from
 * the sequence and stretches it over the bounds, so the frames advance once per paint.
 */
#include "brelix-ui/widgets/ImageAnimationComponent.h"

#include <cmath>
#include <limits>

namespace brelix
{
ImageAnimationComponent::ImageAnimationComponent (ImageSequence& sequenceToPlay, float framesPerSecond)
    : juce::Component ("ImageAnimationComponent"), sequence (&sequenceToPlay), frameRate (framesPerSecond)
{
}

ImageAnimationComponent::~ImageAnimationComponent()
{
    stopTimer();
}

void ImageAnimationComponent::start()
{
    // The rate is fixed at construction, so a zero, negative, infinite or NaN rate means the timer
    // never starts.
    if (! std::isfinite (frameRate) || frameRate <= 0.0f)
        return;

    // Rates so low that the interval exceeds an int (days between frames) wait as long as a timer can.
    constexpr auto firstOutOfRange = 2147483648.0f; // 2^31
    const auto intervalMs = 1000.0f / frameRate;
    // The interval is truncated: 24 fps gives 41.67 ms, which becomes 41, and 60 fps gives 16.
    startTimer (intervalMs < firstOutOfRange ? static_cast<int> (intervalMs)
                                             : std::numeric_limits<int>::max());
}

void ImageAnimationComponent::stop()
{
    stopTimer();
}

void ImageAnimationComponent::timerCallback()
{
    repaint();
}

void ImageAnimationComponent::paint (juce::Graphics& g)
{
    // The frame is fetched before the clip check, so even a fully clipped paint advances the
    // sequence.
    const auto frame = sequence->getNextFrame();

    if (! frame.isValid() || g.isClipEmpty())
        return;

    g.drawImage (frame, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
} // namespace brelix
