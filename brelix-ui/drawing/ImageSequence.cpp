/*
 * Holds animation frames in order, caches the first frame's bounds, and steps one index through
 * the frames with wrap-around; every accessor copes with an empty frame list.
 */
#include "brelix-ui/drawing/ImageSequence.h"

namespace brelix
{
ImageSequence::ImageSequence (juce::Array<juce::Image> framesInOrder)
    : frames (std::move (framesInOrder)),
      bounds (frames.isEmpty() ? juce::Rectangle<int>() : frames.getReference (0).getBounds())
{
}

juce::Rectangle<float> ImageSequence::getDisplayBounds() const noexcept
{
    // Position and size are both halved, e.g. bounds (0, 0, 64, 32) give (0, 0, 32, 16).
    return bounds.toFloat() * 0.5f;
}

juce::Image ImageSequence::getFirstFrame() const
{
    return frames.isEmpty() ? juce::Image() : frames.getReference (0);
}

juce::Image ImageSequence::getNextFrame()
{
    if (frames.isEmpty())
        return {};

    // The index starts at 0, so the first call returns frame 1; with three frames, calls return 1,
    // 2, 0, 1.
    current = (current + 1) % frames.size();
    return frames.getReference (current);
}

void ImageSequence::drawFirstFrame (juce::Graphics& g, int, juce::Rectangle<float> target) const
{
    if (frames.isEmpty())
        return;

    g.drawImage (frames.getReference (0), target, juce::RectanglePlacement::stretchToFit);
}
} // namespace brelix
