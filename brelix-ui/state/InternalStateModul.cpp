/*
 * Links state modules into an owner and sub-module hierarchy that mirrors a value tree. Attaching
 * copies a sub-module's state under a child named after it, change notifications climb the owner
 * chain to the master, and writeTo assembles the combined tree recursively. Owner and sub-module
 * links are raw pointers that attach, detach and the destructor keep consistent on both sides.
 */
#include "brelix-ui/state/InternalStateModul.h"

namespace brelix
{
InternalStateModul::InternalStateModul (const juce::Identifier& name, bool isPersistent)
    : state (name), persistent (isPersistent)
{
}

InternalStateModul::~InternalStateModul()
{
    // Leaving the owner's list first keeps the owner from writing or notifying through a dangling
    // pointer.
    if (owner != nullptr)
        owner->detach (*this);

    // A sub-module that outlives this module must not report to it any more.
    for (auto* sub : subModules)
        sub->clearOwner();

    subModules.clear();
    state = {};
}

void InternalStateModul::notifyChanged (const juce::String& changedName)
{
    // Once filled in, the name is non-empty, so the reporting module's own name reaches the master
    // unchanged through every level.
    if (owner != nullptr)
        owner->notifyChanged (changedName.isEmpty() ? getName() : changedName);
}

void InternalStateModul::attachToMaster (InternalStateModul& subModule)
{
    // Moving a sub-module from another owner first removes it from that list, so no two modules
    // list the same sub-module.
    if (subModule.owner != nullptr && subModule.owner != this)
        subModule.owner->detach (subModule);

    subModule.clearOwner();
    subModules.addIfNotAlreadyThere (&subModule);
    subModule.owner = this;

    if (subModule.persistent)
    {
        // An existing child of that name is reused, so attaching again overwrites it rather than
        // adding a duplicate.
        auto child = state.getOrCreateChildWithName (subModule.state.getType(), nullptr);
        subModule.writeTo (child);
    }
}

void InternalStateModul::detach (InternalStateModul& subModule)
{
    subModules.removeFirstMatchingValue (&subModule);

    if (subModule.owner == this)
        subModule.clearOwner();
}

bool InternalStateModul::isSubModuleName (const juce::Identifier& type) const
{
    for (auto* sub : subModules)
        if (sub->state.getType() == type)
            return true;

    return false;
}

void InternalStateModul::writeTo (juce::ValueTree& target) const
{
    // Writing a tree into itself is skipped; a non-persistent module leaves the target's
    // properties as they were.
    if (persistent && state != target)
    {
        if (state.isValid())
            target.copyPropertiesFrom (state, nullptr);
        else
            target.removeAllProperties (nullptr);
    }

    // Counted first: when the target is this module's own tree, the copies are not copied again.
    const auto numChildren = state.getNumChildren();

    for (int i = 0; i < numChildren; ++i)
    {
        const auto child = state.getChild (i);

        if (! isSubModuleName (child.getType()))
            target.appendChild (child.createCopy(), nullptr);
    }

    for (auto* sub : subModules)
    {
        // Each sub-module recurses into its own child, so the whole hierarchy is written
        // depth-first.
        auto child = target.getOrCreateChildWithName (sub->state.getType(), nullptr);
        sub->writeTo (child);
    }
}
} // namespace brelix
