/*
 * A setter ties one component's hover and enablement state to its HoverImageEffect. attach creates
 * the setter and stores it in the component's properties, which hold its reference. Mouse enter
 * and exit, enablement changes of the component or its direct parent, and parent changes all lead
 * to update. update switches the effect on or off.
 */
#include "brelix-ui/overlays/HoverAndDisableStateEffectSetter.h"

#include "brelix-ui/overlays/HoverImageEffect.h"
#include "brelix-ui/animation/MouseOver.h"

namespace brelix
{
void HoverAndDisableStateEffectSetter::attach (juce::Component& component, bool onHover, bool onDisabled,
                                               float factor)
{
    static const juce::Identifier key ("_palora_HoverAndDisableStateEffectSetter");
    auto* setter = new HoverAndDisableStateEffectSetter (component, onHover, onDisabled, factor);
    // The var holds a reference to the reference-counted setter, so replacing or removing the
    // property releases it.
    component.getProperties().set (key, juce::var (setter));
    setter->update();
}

HoverAndDisableStateEffectSetter::HoverAndDisableStateEffectSetter (juce::Component& c, bool hover,
                                                                    bool disabled, float opacityFactor)
    : component (&c), onHover (hover), onDisabled (disabled), factor (opacityFactor)
{
    // true asks for the mouse events of nested children as well, so hovering a child counts.
    c.addMouseListener (this, true);
    c.addComponentListener (this);
    watchParent();
}

HoverAndDisableStateEffectSetter::~HoverAndDisableStateEffectSetter()
{
    if (component != nullptr)
    {
        component->removeMouseListener (this);
        component->removeComponentListener (this);
    }

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);
}

void HoverAndDisableStateEffectSetter::watchParent()
{
    auto* parent = component != nullptr ? component->getParentComponent() : nullptr;

    if (parent == watchedParent.getComponent())
        return;

    if (watchedParent != nullptr)
        watchedParent->removeComponentListener (this);

    watchedParent = parent;

    if (parent != nullptr)
        parent->addComponentListener (this);
}

void HoverAndDisableStateEffectSetter::update()
{
    if (component == nullptr)
        return;

    // isEnabled is false as well when any parent is disabled.
    const auto disabled = ! component->isEnabled();

    // Example: with onHover false and onDisabled true, a disabled component gets the effect
    // wherever the mouse is, and an enabled one loses it.
    if ((onDisabled && disabled) || (onHover && isMouseOverComponent (*component, true)))
        setHoverImageEffect (*component, factor);
    else
        component->setComponentEffect (nullptr);
}

void HoverAndDisableStateEffectSetter::mouseEnter (const juce::MouseEvent&)
{
    update();
}

void HoverAndDisableStateEffectSetter::mouseExit (const juce::MouseEvent&)
{
    update();
}

void HoverAndDisableStateEffectSetter::componentEnablementChanged (juce::Component&)
{
    update();
}

void HoverAndDisableStateEffectSetter::componentParentHierarchyChanged (juce::Component& changed)
{
    if (&changed == component.getComponent())
    {
        // The new parent is watched before update reads the enablement, which may now depend on
        // that parent.
        watchParent();
        update();
    }
}
} // namespace brelix
