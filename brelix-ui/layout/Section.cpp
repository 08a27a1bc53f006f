/*
 * Implements a tree of layout sections, each of which owns its child sections and may bind one
 * component. The component is placed inside the section's bounds less its margin and is listened
 * to for resizes. setBounds() stores the bounds and places that component. It then hands the inner
 * area, less padding when there are children, to the arranger and finally runs the layout
 * callbacks. getSizeLimits() combines the section's own limits with the arranger's limits for its
 * children, then adds padding and margin. Every bound component in a tree is a child of the root
 * section's component, ordered so that a section's component lies behind its descendants'.
 * Sections are found by slash-separated paths, where ".." goes up and "*" searches the subtree.
 */
#include "brelix-ui/layout/Section.h"

#include "brelix-ui/layout/BasicArranger.h"
#include "brelix-ui/layout/DebugOutput.h"
#include "brelix-ui/layout/Saturation.h"

namespace brelix::Layout
{
namespace
{
// Outer slashes are trimmed, but inner empty pieces remain: "/a//b/" gives "a", "", "b".
juce::StringArray splitPath (const juce::String& path)
{
    auto trimmed = path;
    while (trimmed.startsWithChar ('/'))
        trimmed = trimmed.substring (1);
    while (trimmed.endsWithChar ('/'))
        trimmed = trimmed.dropLastCharacters (1);

    juce::StringArray pieces;
    if (trimmed.isEmpty())
        return pieces;

    // Every piece counts, also an empty one between two slashes.
    for (int start = 0;;)
    {
        const auto slash = trimmed.indexOfChar (start, '/');
        if (slash < 0)
        {
            pieces.add (trimmed.substring (start));
            return pieces;
        }

        pieces.add (trimmed.substring (start, slash));
        start = slash + 1;
    }
}

juce::StringArray piecesFrom (const juce::StringArray& pieces, int first)
{
    juce::StringArray rest;
    for (int i = first; i < pieces.size(); ++i)
        rest.add (pieces[i]);
    return rest;
}

// Caps the maximum at unlimited and clamps the minimum into 0 to that maximum: {-5, 300} gives {0,
// 300} and {500, 300} gives {300, 300}.
SizeLimits::Range withinLimits (SizeLimits::Range range)
{
    const auto maximum = juce::jmin (range.maximum, SizeLimits::unlimited);
    return { juce::jmin (juce::jmax (range.minimum, 0), maximum), maximum };
}
} // namespace

Section::Section (const juce::String& sectionName)
    : name (sectionName), arranger (std::make_unique<BasicArranger> (0, SizeLimits::unlimited))
{
}

Section::~Section()
{
    // The component is taken out of its parent in any case and deleted only when this section owns
    // it.
    if (auto* bound = component.getComponent())
    {
        bound->removeComponentListener (this);
        if (auto* parentComponent = bound->getParentComponent())
            parentComponent->removeChildComponent (bound);
        if (ownsComponent)
            delete bound;
    }

    callbacks.clear();
    children.clear();
    arranger.reset();
}

juce::String Section::getPath() const
{
    // The root adds no name, so paths start at its children: root, then contentRoot, then Content
    // gives "contentRoot/Content".
    if (parent == nullptr)
        return {};

    const auto parentPath = parent->getPath();
    return parentPath.isEmpty() ? name : parentPath + "/" + name;
}

//==============================================================================
Section* Section::findSection (const juce::String& path)
{
    return find (splitPath (path));
}

Section* Section::find (const juce::StringArray& pieces)
{
    if (pieces.isEmpty())
        return this;

    if (pieces.size() == 2 && pieces[0] == "*" && pieces[1] == name)
        return this;

    // From the root, ".." finds nothing.
    if (pieces[0] == "..")
        return parent != nullptr ? parent->findSection (piecesFrom (pieces, 1).joinIntoString ("/"))
                                 : nullptr;

    // A depth-first search through children in order: a child with the wanted name takes the
    // remaining pieces, and otherwise the child's subtree is searched with the same pieces.
    if (pieces[0] == "*")
    {
        const auto wanted = pieces[1]; // empty when there is no second piece
        for (auto* child : children)
        {
            if (child->name == wanted)
                return child->find (piecesFrom (pieces, 2));

            if (auto* found = child->find (pieces))
                return found;
        }
        return nullptr;
    }

    // With duplicate names the first child wins.
    for (auto* child : children)
        if (child->name == pieces[0])
            return child->find (piecesFrom (pieces, 1));

    return nullptr;
}

Section* Section::getSection (const juce::String& path)
{
    if (auto* found = findSection (path))
        return found;

    DebugOutput::write ("brelix::Layout::Section: path '" + path + "' could not be found" +
                        (parent != nullptr ? ", starting from '" + getPath() + "'" : juce::String()) + "!");
    return nullptr;
}

//==============================================================================
Section* Section::addSection (Section* child)
{
    // Layout runs again only for a section that already has an area.
    if (adopt (child))
        layOutAgainIfSized();
    return child;
}

bool Section::adopt (Section* child)
{
    // Refuses null and refuses adding a section under itself or under one of its descendants,
    // which would make a cycle.
    if (child == nullptr || child->isThisOrAncestorOf (*this))
        return false;

    if (auto* previousParent = child->parent)
    {
        // The child first leaves its old parent, and that parent then lays out its remaining
        // children.
        previousParent->release (*child);
        previousParent->layOutAgainIfSized();
    }

    attach (*child, this);
    children.add (child);
    return true;
}

Section* Section::addSection (const juce::String& childName)
{
    return addSection (new Section (childName));
}

void Section::removeSection (Section* child)
{
    if (! children.contains (child))
        return;

    release (*child);
    delete child;
    layOutAgainIfSized();
}

void Section::release (Section& child)
{
    if (auto* childComponent = child.component.getComponent())
        if (auto* parentComponent = childComponent->getParentComponent())
            parentComponent->removeChildComponent (childComponent);

    // Removed from the list without being deleted; the caller decides what happens to the child.
    children.removeObject (&child, false);
    child.parent = nullptr;
}

void Section::clearSections()
{
    // Deletes every child section; unlike removeSection(), it does not lay out again.
    children.clear();
}

juce::Array<Section*> Section::getSections() const
{
    juce::Array<Section*> list;
    // A copy, so the arranger works on a list it cannot change in the section.
    list.addArray (children);
    return list;
}

bool Section::isThisOrAncestorOf (const Section& other) const noexcept
{
    for (auto* s = &other; s != nullptr; s = s->parent)
        if (s == this)
            return true;
    return false;
}

Section* Section::getRoot() noexcept
{
    auto* root = this;
    while (root->parent != nullptr)
        root = root->parent;
    return root;
}

void Section::attach (Section& section, Section* newParent)
{
    section.parent = newParent;

    // Components go into the root section's component, not into the parent's, so nested sections'
    // components are siblings. The root's own component is never added anywhere, because its
    // parent is null.
    if (auto* bound = section.component.getComponent(); bound != nullptr && newParent != nullptr)
    {
        auto* rootComponent = newParent->getRoot()->component.getComponent();
        if (rootComponent != nullptr && bound->getParentComponent() != rootComponent)
            rootComponent->addAndMakeVisible (bound, -1);
    }

    for (auto* child : section.children)
        attach (*child, &section);
}

void Section::layOutAgainIfSized()
{
    // A zero width or height means the section was never laid out or is collapsed, so there is
    // nothing to redo.
    if (bounds.getWidth() > 0 && bounds.getHeight() > 0)
        setBounds (bounds);
}

//==============================================================================
juce::Component* Section::setComponent (juce::Component* newComponent, bool owns)
{
    // Binding the same component again only changes who owns it.
    if (newComponent != nullptr && newComponent == component.getComponent())
    {
        ownsComponent = owns;
        return newComponent;
    }

    // Read before removeComponent(), which clears the ownership flag.
    const auto ownedPrevious = ownsComponent;
    auto* previous = removeComponent();

    component = newComponent;
    if (newComponent != nullptr)
    {
        // Placed at once from the current bounds less the margin, without waiting for the next
        // layout.
        newComponent->setBounds (Saturation::shrunk (bounds, margin));
        newComponent->addComponentListener (this);
        attach (*this, parent);
        ownsComponent = owns;
        establishZOrder();
    }

    // The previous component is deleted only after the new one is in place, and only if it was
    // owned.
    if (ownedPrevious)
        delete previous;

    return newComponent;
}

juce::Component* Section::removeComponent()
{
    auto* bound = component.getComponent();
    if (bound == nullptr)
        return nullptr;

    bound->removeComponentListener (this);
    if (auto* parentComponent = bound->getParentComponent())
        parentComponent->removeChildComponent (parentComponent->getIndexOfChildComponent (bound));

    // Returned without being deleted; from here on the caller decides its fate.
    component = nullptr;
    ownsComponent = false;
    return bound;
}

juce::Array<juce::Component*> Section::establishZOrder()
{
    // Children first, so that each subtree is in order before its section moves behind it.
    juce::Array<juce::Component*> collected;
    for (auto* child : children)
        collected.addArray (child->establishZOrder());

    auto* own = component.getComponent();
    if (own == nullptr)
        return collected;

    if (! collected.isEmpty())
    {
        auto indexInParent = [] (juce::Component* c)
        {
            auto* p = c->getParentComponent();
            return p != nullptr ? p->getIndexOfChildComponent (c) : -1;
        };
        // Sorted by index in their parent, so the first is the rearmost. With children at indices
        // 3 and 5, the own component goes behind index 3.
        std::stable_sort (collected.begin(), collected.end(),
                          [&] (auto* a, auto* b) { return indexInParent (a) < indexInParent (b); });

        // toBehind() needs siblings; the root's component is the others' parent instead.
        auto* lowest = collected.getFirst();
        if (own->getParentComponent() != nullptr && own->getParentComponent() == lowest->getParentComponent())
            own->toBehind (lowest);
    }

    // Only the section's own component is returned, so its parent moves it together with its
    // subtree.
    return juce::Array<juce::Component*> (own);
}

//==============================================================================
void Section::setBounds (juce::Rectangle<int> newBounds)
{
    // While set, resizes caused here do not re-enter setBounds() through
    // componentMovedOrResized().
    const juce::ScopedValueSetter<bool> settingBounds (isSettingBounds, true);

    // A collapsed section keeps its position with size 0 × 0. Its component and children are left
    // untouched, but the callbacks still run.
    if (getEffectiveVisibility() == Visibility::collapsed)
    {
        bounds = newBounds.withSize (0, 0);
        runCallbacks();
        return;
    }

    bounds = newBounds;
    // For example, bounds (0, 0, 100, 50) with a margin of 5 on every side give (5, 5, 90, 40).
    const auto inner = Saturation::shrunk (bounds, margin);

    if (auto* bound = component.getComponent())
    {
        bound->setVisible (isEffectivelyVisible());
        // Skips a setBounds() call, and the listener calls it triggers, when nothing changed.
        if (bound->getBounds() != inner)
            bound->setBounds (inner);
    }

    if (arranger != nullptr)
        arranger->arrange (getSections(), children.isEmpty() ? inner : Saturation::shrunk (inner, padding));

    runCallbacks();
}

juce::Rectangle<int> Section::getContentBounds()
{
    // A section without children reports its own size at the origin.
    auto content = juce::Rectangle<int> (bounds.getWidth(), bounds.getHeight());
    if (children.isEmpty())
        return content;

    if (arranger != nullptr)
        content = Saturation::grown (arranger->getContentBounds (getSections()), margin);

    return Saturation::grown (content, padding);
}

juce::Rectangle<int> Section::getPreferredBounds()
{
    const auto content = getContentBounds();
    return bounds.withSize (content.getWidth(), content.getHeight());
}

SizeLimits Section::getSizeLimits()
{
    if (getEffectiveVisibility() == Visibility::collapsed)
        return SizeLimits::collapsed();

    // Own limits apply unless an axis takes its limits from the children and there are children to
    // take them from.
    auto result = limits;

    if ((limitsFromChildrenWidth || limitsFromChildrenHeight) && arranger != nullptr && ! children.isEmpty())
    {
        result = arranger->getSizeLimits (getSections());
        result.addBorder (padding);

        for (const auto axis : { Axis::width, Axis::height })
        {
            if (getLimitsFromChildren (axis))
            {
                // The children's limits plus padding, narrowed by the section's own range.
                result.intersect (axis, limits.getRange (axis));
            }
            else
            {
                // The own range, clamped to the valid limits, without relative limits. The maximum is
                // opened first so that setting the minimum cannot move it.
                const auto own = withinLimits (limits.getRange (axis));
                result.setLimit (axis, true, SizeLimits::unlimited, true);
                result.setLimit (axis, false, own.minimum, true);
                result.setLimit (axis, true, own.maximum, true);
            }
        }
    }

    // The margin is added in every case, so the limits cover the component and its margin.
    result.addBorder (margin);
    return result;
}

void Section::updateLayout()
{
    // A bound component's current bounds plus the margin decide; otherwise the content's preferred
    // size does.
    if (auto* bound = component.getComponent())
        setBounds (Saturation::grown (bound->getBounds(), margin));
    else
        setBounds (getPreferredBounds());
}

//==============================================================================
Visibility Section::getEffectiveVisibility() const noexcept
{
    // The nearest setting that is not visible wins, starting from the section itself. With a
    // hidden parent and a collapsed child, the child reports collapsed.
    for (auto* s = this; s != nullptr; s = s->parent)
        if (s->visibility != Visibility::visible)
            return s->visibility;
    return Visibility::visible;
}

void Section::setVisibility (Visibility newVisibility)
{
    if (newVisibility == visibility)
        return;

    visibility = newVisibility;
    // Only component visibility changes here; space taken or freed by collapsing follows at the
    // next setBounds().
    showComponentsOfSubtree();
}

void Section::showComponentsOfSubtree()
{
    if (auto* bound = component.getComponent())
        bound->setVisible (isEffectivelyVisible());

    for (auto* child : children)
        child->showComponentsOfSubtree();
}

void Section::setArranger (std::unique_ptr<ArrangerBase> newArranger)
{
    // Null is accepted: setBounds() then arranges nothing, and getSizeLimits() uses the own
    // limits.
    arranger = std::move (newArranger);
}

void Section::setLimitsFromChildren (bool shouldUseChildren, Axis axis)
{
    (axis == Axis::width ? limitsFromChildrenWidth : limitsFromChildrenHeight) = shouldUseChildren;
}

void Section::setLimitsFromChildren (bool shouldUseChildren)
{
    limitsFromChildrenWidth = limitsFromChildrenHeight = shouldUseChildren;
}

//==============================================================================
void Section::setAbsolute (Axis axis, bool isMaximum, int value)
{
    limits.setLimit (axis, isMaximum, value, true);
}

void Section::setBothAbsolute (bool isMaximum, int width, int height)
{
    setAbsolute (Axis::width, isMaximum, width);
    setAbsolute (Axis::height, isMaximum, height);
}

void Section::setBothRelative (bool isMaximum, float width, float height)
{
    limits.setRelativeLimit (Axis::width, isMaximum, width);
    limits.setRelativeLimit (Axis::height, isMaximum, height);
}

void Section::setSize (int width, int height)
{
    setBothAbsolute (false, width, height);
    // Equal minimum and maximum fix the size, and the children no longer set the limits.
    setBothAbsolute (true, width, height);
    setLimitsFromChildren (false);
}

void Section::setMinSize (int width, int height)
{
    setSizeLimit (false, width, height);
}

void Section::setMaxSize (int width, int height)
{
    setSizeLimit (true, width, height);
}

void Section::setSizeLimit (bool isMaximum, int width, int height)
{
    setBothAbsolute (isMaximum, width, height);
    setLimitsFromChildren (false);
}

void Section::setRelativeSize (float width, float height)
{
    setBothRelative (false, width, height);
    setBothRelative (true, width, height);
    setLimitsFromChildren (false);
}

void Section::setMinRelativeSize (float width, float height)
{
    setRelativeSizeLimit (false, width, height);
}

void Section::setMaxRelativeSize (float width, float height)
{
    setRelativeSizeLimit (true, width, height);
}

void Section::setRelativeSizeLimit (bool isMaximum, float width, float height)
{
    setBothRelative (isMaximum, width, height);
    setLimitsFromChildren (false);
}

void Section::setWidth (int width)
{
    // The minimum is set directly; the maximum goes through setDimensionLimit(), which also sets
    // the children-limits flags.
    setAbsolute (Axis::width, false, width);
    setDimensionLimit (Axis::width, true, width);
}

void Section::setMinWidth (int width)
{
    setDimensionLimit (Axis::width, false, width);
}

void Section::setMaxWidth (int width)
{
    setDimensionLimit (Axis::width, true, width);
}

void Section::setRelativeWidth (float width)
{
    limits.setRelativeLimit (Axis::width, false, width);
    setRelativeDimensionLimit (Axis::width, true, width);
}

void Section::setMinRelativeWidth (float width)
{
    setRelativeDimensionLimit (Axis::width, false, width);
}

void Section::setMaxRelativeWidth (float width)
{
    setRelativeDimensionLimit (Axis::width, true, width);
}

void Section::setHeight (int height)
{
    setAbsolute (Axis::height, false, height);
    setDimensionLimit (Axis::height, true, height);
}

void Section::setMinHeight (int height)
{
    setDimensionLimit (Axis::height, false, height);
}

void Section::setMaxHeight (int height)
{
    setDimensionLimit (Axis::height, true, height);
}

void Section::setRelativeHeight (float height)
{
    limits.setRelativeLimit (Axis::height, false, height);
    setRelativeDimensionLimit (Axis::height, true, height);
}

void Section::setMinRelativeHeight (float height)
{
    setRelativeDimensionLimit (Axis::height, false, height);
}

void Section::setMaxRelativeHeight (float height)
{
    setRelativeDimensionLimit (Axis::height, true, height);
}

void Section::setDimensionLimit (Axis axis, bool isMaximum, int value)
{
    setAbsolute (axis, isMaximum, value);
    // The width family turns the children-limits flags on, the height family off.
    setLimitsFromChildren (axis == Axis::width);
}

void Section::setRelativeDimensionLimit (Axis axis, bool isMaximum, float fraction)
{
    limits.setRelativeLimit (axis, isMaximum, fraction);
    setLimitsFromChildren (axis == Axis::width);
}

//==============================================================================
int Section::addLayoutCallback (LayoutCallback callback)
{
    // Keys only increase, so a removed key is never handed out again by this section.
    const auto key = nextCallbackId++;
    callbacks[key] = std::move (callback);
    return key;
}

void Section::removeLayoutCallback (int key)
{
    callbacks.erase (key);
}

void Section::runCallbacks()
{
    // Walking by key, with a copy of each callback, lets a callback add or remove callbacks.
    for (auto it = callbacks.begin(); it != callbacks.end();)
    {
        const auto key = it->first;
        auto callback = it->second;
        callback (*this);
        // upper_bound finds the next key even when the callback erased its own entry. Callbacks
        // added during the walk get higher keys and run in the same pass.
        it = callbacks.upper_bound (key);
    }
}

//==============================================================================
void Section::componentMovedOrResized (juce::Component& movedComponent, bool, bool wasResized)
{
    // Moves alone and resizes made by setBounds() itself are ignored. An outside resize becomes
    // the section's bounds plus the margin and lays out the children again.
    if (&movedComponent == component.getComponent() && wasResized && ! isSettingBounds)
        setBounds (Saturation::grown (movedComponent.getBounds(), margin));
}

void Section::componentParentHierarchyChanged (juce::Component& changedComponent)
{
    // addAndMakeVisible() in attach() shows the component, so its effective visibility is applied
    // again once it has a parent.
    if (&changedComponent == component.getComponent() && changedComponent.getParentComponent() != nullptr)
        changedComponent.setVisible (isEffectivelyVisible());
}

void Section::componentBeingDeleted (juce::Component& deletedComponent)
{
    if (&deletedComponent != component.getComponent())
        return;

    deletedComponent.removeComponentListener (this);
    // The section stops owning the component, so neither the destructor nor setComponent() deletes
    // it a second time.
    ownsComponent = false;
}
} // namespace brelix::Layout
