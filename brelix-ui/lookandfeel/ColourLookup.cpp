/*
 * Returns a component's colour for the first of several ids that is specified anywhere it may
 * look, else a given fallback colour.
 */
#include "brelix-ui/lookandfeel/ColourLookup.h"

juce::Colour findColourWithFallbacks (juce::Component::SafePointer<juce::Component> component,
                                      const juce::Array<int>& colourIds, juce::Colour fallback)
{
    const auto& lookAndFeel =
        component != nullptr ? component->getLookAndFeel() : juce::LookAndFeel::getDefaultLookAndFeel();

    for (const auto id : colourIds)
    {
        // The component is checked before its look-and-feel for each id, so an earlier id set only
        // in the look-and-feel beats a later id set on the component.
        if (component != nullptr && component->isColourSpecified (id))
            return component->findColour (id);

        if (lookAndFeel.isColourSpecified (id))
            return lookAndFeel.findColour (id);
    }

    return fallback;
}
