/*
 * Tests that HoverAndDisableStateEffectSetter, once attached, installs a HoverImageEffect with the
 * given factor while the component or a parent is disabled, or while the mouse is over it or a
 * child, and removes the effect otherwise. effectFactor reads the installed effect's factor back.
 * setterOf fetches the setter from the component's properties so that the tests can call its mouse
 * callbacks directly.
 */
#include "brelix-ui/overlays/HoverAndDisableStateEffectSetter.h"
#include "brelix-ui/overlays/HoverImageEffect.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

namespace
{
using brelix::HoverAndDisableStateEffectSetter;

float effectFactor (const juce::Component& component)
{
    auto* effect = dynamic_cast<brelix::HoverImageEffect*> (component.getComponentEffect());
    // An absent effect counts as factor 1, so the case with an option switched off passes whether
    // the setter installs nothing or an effect of 1.
    return effect != nullptr ? effect->getFactor() : 1.0f;
}

HoverAndDisableStateEffectSetter& setterOf (juce::Component& component)
{
    // The setter is kept as the object of a named component property; EXPECT_NE reports it if it
    // is missing.
    auto* setter = dynamic_cast<HoverAndDisableStateEffectSetter*> (
        component.getProperties()["_palora_HoverAndDisableStateEffectSetter"].getObject());
    EXPECT_NE (setter, nullptr);
    return *setter;
}

TEST (HoverAndDisableStateEffectSetter, FadesWhileItOrAParentIsDisabled)
{
    for (const auto onDisabled : { true, false })
    {
        SCOPED_TRACE (onDisabled ? "on disabled" : "on hover only");
        juce::Component parent, component;
        parent.addAndMakeVisible (component);
        HoverAndDisableStateEffectSetter::attach (component, true, onDisabled, 0.5f);
        EXPECT_EQ (component.getComponentEffect(), nullptr);

        // With onDisabled false, disabling must leave the factor at 1; for example, attach
        // (component, true, false, 0.5f) expects 1.0f here, not 0.5f.
        const auto fadedFactor = onDisabled ? 0.5f : 1.0f;

        parent.setEnabled (false);
        EXPECT_FLOAT_EQ (effectFactor (component), fadedFactor);
        parent.setEnabled (true);
        EXPECT_EQ (component.getComponentEffect(), nullptr);

        component.setEnabled (false);
        EXPECT_FLOAT_EQ (effectFactor (component), fadedFactor);
        component.setEnabled (true);
        EXPECT_EQ (component.getComponentEffect(), nullptr);
    }
}

TEST (HoverAndDisableStateEffectSetter, FadesWhileTheMouseIsOverItOrAChild)
{
    test_support::ScopedMouseOver mouse;

    for (const auto onHover : { true, false })
    {
        SCOPED_TRACE (onHover ? "on hover" : "on disabled only");
        juce::Component component, child;
        component.addAndMakeVisible (child);
        HoverAndDisableStateEffectSetter::attach (component, onHover, true, 0.25f);
        auto& setter = setterOf (component);
        // One event on the child serves both enter calls, so the result depends on the position
        // set by mouse.moveTo rather than on the event's component.
        const auto event = test_support::mouseEventOn (child, {}, {});

        for (const auto* over : { &component, &child })
        {
            mouse.moveTo (over);
            setter.mouseEnter (event);
            EXPECT_FLOAT_EQ (effectFactor (component), onHover ? 0.25f : 1.0f);
        }

        mouse.moveTo (nullptr);
        // Once the mouse has left and mouseExit runs, the effect must be removed entirely, not
        // left in place at factor 1.
        setter.mouseExit (event);
        EXPECT_EQ (component.getComponentEffect(), nullptr);
    }
}
} // namespace
