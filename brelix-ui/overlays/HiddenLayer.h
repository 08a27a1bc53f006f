#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** An invisible, click-through layer on top of a parent component that holds the windows of one
    popup-menu opening, so that a toolkit popup appears inside the parent.

    Nobody owns a layer: it deletes itself on a later message-thread turn once the last child it has
    seen is deleted, or, having no child left, once its parent is deleted (JUCE does not delete a
    parent's children with it). Message thread only.
*/
class HiddenLayer : public juce::Component, private juce::ComponentListener
{
public:
    /** Adds the new layer as the parent's topmost child. Create it with new: it deletes itself. */
    explicit HiddenLayer (juce::Component& parentToCover);
    ~HiddenLayer() override;

    void childrenChanged() override;

private:
    void componentBeingDeleted (juce::Component& component) override;
    void deleteOnLaterTurn();

    juce::Array<juce::Component*> watched;
    juce::Component::SafePointer<juce::Component> coveredParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HiddenLayer)
};
} // namespace brelix
