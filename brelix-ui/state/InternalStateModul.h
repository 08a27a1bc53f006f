#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace brelix
{
/** One module of an application's internal state (window layout, options, recent choices): a value
    tree named after the module, and sub-modules that write themselves into children of it. A module
    reports changes to the module it is attached to, normally the master, which stores the whole
    tree. Message thread only.
*/
class InternalStateModul
{
public:
    /** Only a persistent module's own properties are written. */
    explicit InternalStateModul (const juce::Identifier& name, bool persistent = true);

    /** Leaves its owner's list and unlinks its sub-modules. */
    virtual ~InternalStateModul();

    /** Passes the change on to the owner, under this module's name when the given one is empty. */
    virtual void notifyChanged (const juce::String& changedName);

    /** Makes this module the sub-module's owner and, for a persistent sub-module, copies its state
        into this module's child named after it. A sub-module is attached at most once; attaching it
        here takes it off its previous owner's list. */
    virtual void attachToMaster (InternalStateModul& subModule);

    /** Takes the sub-module off the list; it then reports to nobody. */
    void detach (InternalStateModul& subModule);

    /** Writes this module's properties (when persistent), copies of its own children and, into
        children named after them, its sub-modules. Children named after a sub-module are left to
        that sub-module, so what it removed since attaching does not come back. */
    void writeTo (juce::ValueTree& target) const;

    juce::String getName() const { return state.getType().toString(); }
    void clearOwner() noexcept { owner = nullptr; }
    InternalStateModul* getOwner() const noexcept { return owner; }
    const juce::Array<InternalStateModul*>& getSubModules() const noexcept { return subModules; }
    bool isPersistent() const noexcept { return persistent; }

    /** The module's tree, shared: changes made through it are what gets written. */
    juce::ValueTree getState() const { return state; }

private:
    bool isSubModuleName (const juce::Identifier& type) const;

    juce::ValueTree state;
    const bool persistent;
    InternalStateModul* owner = nullptr;
    juce::Array<InternalStateModul*> subModules;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InternalStateModul)
};
} // namespace brelix
