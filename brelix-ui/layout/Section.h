#pragma once

#include "brelix-ui/layout/ArrangerBase.h"
#include "brelix-ui/layout/LayoutTypes.h"
#include "brelix-ui/layout/SizeLimits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace brelix::Layout
{
/** A named rectangle in a tree of sections: the node of the layout engine.

    A section has size limits, a margin (between its bounds and its component), a padding (between
    its inner edge and its children), a justification (how its parent's arranger places it across
    the arrangement axis), a visibility, an optional bound component and an arranger that places its
    child sections.

    All components bound to one tree are direct children of the root section's component, each
    behind the components of its descendant sections. The bounds an arranger gives a section are,
    less the margin, the bounds of its component inside the root's component.

    Nothing is cached: limits and content bounds are recomputed from the children down, and
    setBounds() lays out the whole subtree. Message thread only.
*/
class Section : public juce::ComponentListener
{
public:
    using LayoutCallback = std::function<void (Section&)>;

    explicit Section (const juce::String& name);
    ~Section() override;

    const juce::String& getName() const noexcept { return name; }

    /** The names from the root's child down to this section, joined by "/"; empty for a root. */
    juce::String getPath() const;

    //==============================================================================
    /** Finds a section by a path of names separated by "/": ".." steps to the parent, "*" followed
        by a name finds the first section of that name in depth-first pre-order. Null when nothing
        is found. */
    Section* findSection (const juce::String& path);

    /** findSection(), writing a line to DebugOutput when nothing is found. */
    Section* getSection (const juce::String& path);

    //==============================================================================
    /** Takes the child over and appends it (releasing it from a previous parent first), then lays
        out again when this section has a size. Adding this section or one of its ancestors changes
        nothing and returns it; a null child gives null. */
    Section* addSection (Section* child);

    /** Creates a child of that name and adds it. */
    Section* addSection (const juce::String& childName);

    /** Takes the child's component off the screen and deletes the child, then lays out again when
        this section has a size. Nothing happens for a section that is not a child. */
    void removeSection (Section* child);

    /** Deletes all children; their components leave the root's component. */
    void clearSections();

    juce::Array<Section*> getSections() const;
    Section* getParentSection() const noexcept { return parent; }

    //==============================================================================
    /** Binds a component: it takes the section's bounds less the margin, joins the root's component
        and is put behind its descendants' components. A previously bound, owned component is
        deleted. Binding the bound component again only changes its ownership. */
    juce::Component* setComponent (juce::Component* newComponent, bool owns = false);

    /** Unbinds the component and takes it out of its parent component, without deleting it. */
    juce::Component* removeComponent();

    juce::Component* getComponent() const noexcept { return component.getComponent(); }

    //==============================================================================
    /** Lays this section and its subtree out in the rectangle, then calls the layout callbacks. */
    void setBounds (juce::Rectangle<int> newBounds);

    juce::Rectangle<int> getBounds() const noexcept { return bounds; }

    /** The bounds the content needs at the current sizes; a leaf reports its current size. */
    juce::Rectangle<int> getContentBounds();

    /** The current position with the size of getContentBounds(). */
    juce::Rectangle<int> getPreferredBounds();

    /** The limits the parent's arranger works with: own limits, narrowed by the children's where the
        children-limits flags say so, plus the margin. */
    SizeLimits getSizeLimits();

    /** The own limits as set. */
    const SizeLimits& getLimits() const noexcept { return limits; }

    /** Lays out again at the current position: with a bound component, in the component's bounds plus
        the margin; without one, at the size of getContentBounds(). */
    void updateLayout();

    //==============================================================================
    void setVisibility (Visibility newVisibility);
    Visibility getVisibility() const noexcept { return visibility; }

    /** The first visibility other than visible from this section up to the root. */
    Visibility getEffectiveVisibility() const noexcept;
    bool isEffectivelyVisible() const noexcept { return getEffectiveVisibility() == Visibility::visible; }

    void setMargin (const juce::BorderSize<int>& newMargin) { margin = newMargin; }
    const juce::BorderSize<int>& getMargin() const noexcept { return margin; }

    void setPadding (const juce::BorderSize<int>& newPadding) { padding = newPadding; }
    const juce::BorderSize<int>& getPadding() const noexcept { return padding; }

    void setJustification (juce::Justification newJustification) { justification = newJustification; }
    juce::Justification getJustification() const noexcept { return justification; }

    /** Replaces the arranger; without one the children are never placed. */
    void setArranger (std::unique_ptr<ArrangerBase> newArranger);
    ArrangerBase* getArranger() const noexcept { return arranger.get(); }

    /** Whether getSizeLimits() narrows the limits of that axis to the children's. */
    void setLimitsFromChildren (bool shouldUseChildren, Axis axis);
    void setLimitsFromChildren (bool shouldUseChildren);
    bool getLimitsFromChildren (Axis axis) const noexcept
    {
        return axis == Axis::width ? limitsFromChildrenWidth : limitsFromChildrenHeight;
    }

    //==============================================================================
    // Size setters. The absolute ones clear the relative limits they overwrite; fractions are
    // lowered to 1. None lays out again. The width setters turn the children-limits flags on,
    // all others off.
    void setSize (int width, int height);
    void setMinSize (int width, int height);
    void setMaxSize (int width, int height);
    void setSizeLimit (bool isMaximum, int width, int height);
    void setRelativeSize (float width, float height);
    void setMinRelativeSize (float width, float height);
    void setMaxRelativeSize (float width, float height);
    void setRelativeSizeLimit (bool isMaximum, float width, float height);

    void setWidth (int width);
    void setMinWidth (int width);
    void setMaxWidth (int width);
    void setRelativeWidth (float width);
    void setMinRelativeWidth (float width);
    void setMaxRelativeWidth (float width);

    void setHeight (int height);
    void setMinHeight (int height);
    void setMaxHeight (int height);
    void setRelativeHeight (float height);
    void setMinRelativeHeight (float height);
    void setMaxRelativeHeight (float height);

    void setDimensionLimit (Axis axis, bool isMaximum, int value);
    void setRelativeDimensionLimit (Axis axis, bool isMaximum, float fraction);

    bool hasRelativeLimit (Axis axis) const noexcept { return limits.hasRelative (axis); }
    void applyRelativeLimits (juce::Rectangle<int> area) { limits.applyRelative (area); }
    void restoreAbsoluteLimits() { limits.restoreAbsolute(); }

    //==============================================================================
    /** Builds child sections from layout markup and sets their attributes, then sizes the section
        the walk ends on to its content. A value word naming one of the constants stands for the
        constant's text, and "<...>" is an expression over the constants. Every problem is one line
        on DebugOutput; nothing stops the work and nothing is thrown. */
    void applyMarkup (const juce::String& markup, const std::map<std::string, std::string>& constants = {});
    void applyMarkup (const std::string& markup, const std::map<std::string, std::string>& constants = {});
    /** UTF-8 text; without this form a string literal would fit both others. */
    void applyMarkup (const char* markup, const std::map<std::string, std::string>& constants = {});

    //==============================================================================
    /** Adds a function called with this section after every setBounds(), in the order added; the
        result is the key that removes it. A callback may add or remove callbacks. */
    int addLayoutCallback (LayoutCallback callback);
    void removeLayoutCallback (int key);

    //==============================================================================
    void componentMovedOrResized (juce::Component& movedComponent, bool wasMoved, bool wasResized) override;
    void componentParentHierarchyChanged (juce::Component& changedComponent) override;
    void componentBeingDeleted (juce::Component& deletedComponent) override;

private:
    /** addSection() without the layout: false when the child is refused. */
    bool adopt (Section* child);
    Section* find (const juce::StringArray& pieces);
    Section* getRoot() noexcept;
    bool isThisOrAncestorOf (const Section& other) const noexcept;
    static void attach (Section& section, Section* newParent);
    void release (Section& child);
    void layOutAgainIfSized();
    juce::Array<juce::Component*> establishZOrder();
    void showComponentsOfSubtree();
    void runCallbacks();
    void setAbsolute (Axis axis, bool isMaximum, int value);
    void setBothAbsolute (bool isMaximum, int width, int height);
    void setBothRelative (bool isMaximum, float width, float height);

    juce::String name;
    SizeLimits limits;
    juce::BorderSize<int> padding;
    juce::BorderSize<int> margin;
    juce::Rectangle<int> bounds;
    std::unique_ptr<ArrangerBase> arranger;
    juce::Justification justification { juce::Justification::centred };
    bool limitsFromChildrenWidth = true;
    bool limitsFromChildrenHeight = true;
    Visibility visibility = Visibility::visible;
    Section* parent = nullptr;
    juce::OwnedArray<Section> children;
    juce::Component::SafePointer<juce::Component> component;
    bool ownsComponent = false;
    int nextCallbackId = 0;
    std::map<int, LayoutCallback> callbacks;

    // Set while setBounds() runs: the component's own resize notification then comes from us.
    bool isSettingBounds = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Section)
};
} // namespace brelix::Layout
