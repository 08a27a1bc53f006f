#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** Switches a component's HoverImageEffect on while the mouse is over it (or one of its children)
    and/or while it or a parent is disabled, and off otherwise. Message thread only.
*/
class HoverAndDisableStateEffectSetter : public juce::MouseListener,
                                         public juce::ComponentListener,
                                         public juce::ReferenceCountedObject
{
public:
    /** Creates a setter for the component and keeps it in the component's properties under
        "_palora_HoverAndDisableStateEffectSetter", replacing any setter kept there before; it
        lives as long as the component (or until replaced) and takes effect at once. */
    static void attach (juce::Component& component, bool onHover, bool onDisabled, float factor);

    ~HoverAndDisableStateEffectSetter() override;

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void componentEnablementChanged (juce::Component& component) override;
    void componentParentHierarchyChanged (juce::Component& component) override;

private:
    HoverAndDisableStateEffectSetter (juce::Component& component, bool onHover, bool onDisabled,
                                      float factor);

    void update();
    void watchParent();

    juce::Component::SafePointer<juce::Component> component;
    bool onHover;
    bool onDisabled;
    float factor;
    // JUCE tells a component's listeners only of its own enablement flag, so the parent's is
    // watched as well.
    juce::Component::SafePointer<juce::Component> watchedParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverAndDisableStateEffectSetter)
};
} // namespace brelix
