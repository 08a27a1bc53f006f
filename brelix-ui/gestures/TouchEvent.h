#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** A pointer event as handed to touch and click listeners: the event itself plus its positions on
    screen, taken while its component still exists. */
struct TouchEvent
{
    /** Reads the screen positions from the event (its component must exist) and the source type from
        its input source. */
    explicit TouchEvent (const juce::MouseEvent& e);

    /** As above with the source type given (mouse 0, touch 1, pen 2): without a touch screen, tests
        pass touch and pen this way. */
    TouchEvent (const juce::MouseEvent& e, int sourceTypeToUse);

    juce::MouseEvent event;
    juce::WeakReference<juce::Component> component;
    juce::Point<int> screenDownPosition;
    juce::Point<int> screenPosition;
    int sourceType = 0;
};
} // namespace brelix
