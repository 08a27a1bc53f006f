#pragma once

#include "brelix-ui/drawing/ImageSequence.h"

namespace brelix
{
/** Plays an ImageSequence as a looping animation stretched over the component.

    Every paint shows the next frame; the timer only asks for a repaint at the frame rate, so any
    other repaint advances the animation as well. The sequence is not owned and must outlive the
    component. Stopped after construction. Message thread only.
*/
class ImageAnimationComponent : public juce::Component, public juce::Timer
{
public:
    ImageAnimationComponent (ImageSequence& sequenceToPlay, float framesPerSecond);
    ~ImageAnimationComponent() override;

    /** Repaints every 1000 / frame rate milliseconds; does nothing unless the frame rate is finite
        and above 0. */
    void start();
    void stop();

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

private:
    ImageSequence* sequence;
    float frameRate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageAnimationComponent)
};
} // namespace brelix
