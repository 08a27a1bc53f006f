#pragma once

#include "brelix-ui/animation/EaseAnimator.h"

#include <vector>

namespace brelix
{
/** An EaseAnimator that eases in while the mouse is over any of a set of watched components (or
    their children) and eases out once it has left all of them. Message thread only. */
class MouseOverEaseAnimator : public juce::MouseListener, public EaseAnimator
{
public:
    /** Watches the component, whose vertical blanks also drive the animation. */
    MouseOverEaseAnimator (juce::Component& component, std::function<void (float)> onValue,
                           const EaseAnimator::Settings& settings);
    ~MouseOverEaseAnimator() override;

    /** Listens to the component and all its nested children. Adding one twice gives two entries but
        one listener registration. */
    void addWatchedComponent (juce::Component& component);

    /** Stops watching the component; one that is not watched is ignored. */
    void removeWatchedComponent (juce::Component& component);

    /** While set, leaving the watched components does not ease out; clearing it away from them does. */
    void setIgnoreMouseExit (bool shouldIgnore);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    bool shouldEaseOut() const;

    std::vector<juce::WeakReference<juce::Component>> watched;
    bool ignoreMouseExit = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseOverEaseAnimator)
};
} // namespace brelix
