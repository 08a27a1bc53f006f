#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** A text button that shows one of its texts and moves on to the next, wrapping round, when clicked. */
class CyclingTextButton : public juce::TextButton
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void indexChanged (CyclingTextButton& button) = 0;
    };

    /** Starts at the first text. A fixed width below 1 lets getRequiredWidth decide the width. */
    explicit CyclingTextButton (juce::StringArray texts, int fixedWidth = 0);

    /** Shows the text at the index and tells the listeners; ignored for an invalid or the current index. */
    void setIndex (int index);
    int getIndex() const { return currentIndex; }

    int getFixedWidth() const { return fixedWidth; }

    /** The width that shows the widest text in the look-and-feel's button font at the current height. */
    int getRequiredWidth();

    using juce::Button::addListener;
    using juce::Button::removeListener;
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

protected:
    void clicked() override;

private:
    juce::StringArray texts;
    int currentIndex = 0;
    juce::ListenerList<Listener> listeners;
    int fixedWidth;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CyclingTextButton)
};
} // namespace brelix
