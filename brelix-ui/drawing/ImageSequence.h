#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** The frames of a looping bitmap animation (a spinner, a pulsing logo), kept at twice their display
    size. The index of the frame shown last is shared by everything that plays the sequence.
    Message thread only.
*/
class ImageSequence
{
public:
    /** The frames in playing order; the bounds are those of the first frame (empty without frames). */
    explicit ImageSequence (juce::Array<juce::Image> framesInOrder);

    juce::Rectangle<int> getBounds() const noexcept { return bounds; }

    /** The bounds at display size: position and size halved. */
    juce::Rectangle<float> getDisplayBounds() const noexcept;

    int getNumFrames() const noexcept { return frames.size(); }

    /** Frame 0, or a null image when there are no frames. */
    juce::Image getFirstFrame() const;

    /** Steps to the next frame, wrapping after the last one, and returns it; a null image when there
        are no frames. */
    juce::Image getNextFrame();

    /** Draws frame 0 (when there is one) stretched to fill the target. */
    void drawFirstFrame (juce::Graphics& g, int unused, juce::Rectangle<float> target) const;

private:
    juce::Array<juce::Image> frames;
    int current = 0;
    juce::Rectangle<int> bounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageSequence)
};
} // namespace brelix
