/*
 * Routes every hover query through a process-wide override: a set function answers, otherwise
 * JUCE's Component::isMouseOver does.
 */
#include "brelix-ui/animation/MouseOver.h"

namespace brelix
{
namespace
{
MouseOverQuery& overriddenQuery()
{
    static MouseOverQuery query;
    return query;
}
} // namespace

bool isMouseOverComponent (const juce::Component& component, bool includeChildren)
{
    // An empty std::function tests false, so clearing the override falls back to JUCE.
    if (const auto& query = overriddenQuery())
        return query (component, includeChildren);

    return component.isMouseOver (includeChildren);
}

void setMouseOverQueryForTesting (MouseOverQuery query)
{
    overriddenQuery() = std::move (query);
}
} // namespace brelix
