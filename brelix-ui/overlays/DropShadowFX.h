#pragma once

#include "brelix-ui/drawing/CachedPathShadow.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Gives a component a soft shadow of its rounded outline from a separate, click-transparent
    window kept directly behind it while it moves, resizes, shows, hides, comes to the front or
    changes parent. The window exists only while the target shows with a non-empty size.

    The target must outlive the effect (a component usually owns its own effect). Message thread only.
*/
class DropShadowFX : private juce::ComponentListener
{
public:
    explicit DropShadowFX (juce::Component& target);
    ~DropShadowFX() override;

    /** Creates, places or deletes the shadow window to match the target. */
    void update();

    /** The component that draws the shadow, if it exists now. */
    juce::Component* getShadowWindow() const noexcept { return shadowWindow.get(); }

    /** How far the shadow window reaches beyond the target on every side. */
    static constexpr int margin = 40;

    /** A component 2 * margin larger than the target that paints the target's shadow. */
    class ShadowWindow : public juce::Component
    {
    public:
        ShadowWindow (juce::Component& target, juce::DropShadow shadow, juce::Point<int> offset);
        ~ShadowWindow() override;

        void paint (juce::Graphics& g) override;

    private:
        juce::WeakReference<juce::Component> target;
        // Panels are dragged around: the blur is kept while only the position changes.
        CachedPathShadow shadow;
        juce::Point<int> offset;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShadowWindow)
    };

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void componentBroughtToFront (juce::Component& component) override;
    void componentVisibilityChanged (juce::Component& component) override;
    void componentChildrenChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;

    void reattachToParent();
    void deleteShadowWindow();

    juce::Component* target;
    juce::DropShadow shadow;
    juce::WeakReference<juce::Component> shadowWindow;
    bool updating = false;
    juce::WeakReference<juce::Component> parent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropShadowFX)
};
} // namespace brelix
