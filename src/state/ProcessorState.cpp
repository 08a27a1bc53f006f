#include "state/ProcessorState.h"

#include "state/StateIdentifiers.h"
#include "editor/Editor.h"

#include <atomic>
#include <cmath>
#include <exception>

namespace
{
const juce::Identifier processorType ("Processor");

// The names juce::AudioProcessorValueTreeState gives a parameter's child tree properties.
const juce::Identifier parameterIdId ("id");
const juce::Identifier parameterValueId ("value");

std::atomic<HostStateThreadCheck> hostStateThreadCheck { nullptr };

bool hostServesStateOnCallingThread()
{
    if (auto check = hostStateThreadCheck.load())
        return check();

    return juce::PluginHostType().isProTools();
}

bool runsOnCallingThread()
{
    return hostServesStateOnCallingThread() || juce::MessageManager::existsAndIsCurrentThread();
}

/** Runs work on the message thread and waits for it; false, with nothing run, when the message
    cannot be posted (no message manager, or it is shutting down). */
template <typename Work>
bool callOnMessageThreadAndWait (Work& work)
{
    struct Call final : juce::MessageManager::MessageBase
    {
        explicit Call (Work& workToRun) : work (workToRun) {}

        void messageCallback() override
        {
            try
            {
                work();
            }
            catch (...)
            {
                failure = std::current_exception();
            }

            done.signal();
        }

        Work& work;
        std::exception_ptr failure;
        juce::WaitableEvent done;
    };

    const juce::ReferenceCountedObjectPtr<Call> call (new Call (work));

    if (! call->post())
        return false;

    call->done.wait();

    // Whatever the work threw goes to the caller, as if it had run there.
    if (call->failure != nullptr)
        std::rethrow_exception (call->failure);

    return true;
}

/** A non-finite value would reach the parameter and the engine unchecked; such a value falls back
    to the parameter's default, as a missing one does. */
void replaceNonFiniteParameterValues (juce::AudioProcessorValueTreeState& parameterState,
                                      juce::ValueTree& tree)
{
    for (auto child : tree)
    {
        if (! child.hasProperty (parameterValueId))
            continue;

        if (auto* parameter = parameterState.getParameter (child[parameterIdId].toString()))
            if (! std::isfinite (static_cast<double> (child[parameterValueId])))
                child.setProperty (parameterValueId,
                                   parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
    }
}

void applyState (juce::AudioProcessorValueTreeState& parameterState, juce::ValueTree newTree)
{
    auto& current = parameterState.state;
    const auto& newVersion = newTree[StateIdentifiers::chunkVersion];

    if (! newTree.hasType (processorType) || newVersion.isVoid() ||
        newVersion != current[StateIdentifiers::chunkVersion])
        return;

    replaceNonFiniteParameterValues (parameterState, newTree);

    // Only a prepare knows the sample rate; a saved flag would show a stale warning.
    if (current.hasProperty (StateIdentifiers::sampleRateTooLow))
        newTree.setProperty (StateIdentifiers::sampleRateTooLow, current[StateIdentifiers::sampleRateTooLow],
                             nullptr);
    else
        newTree.removeProperty (StateIdentifiers::sampleRateTooLow, nullptr);

    auto keptEditor = current.getChildWithName (StateIdentifiers::editor);
    current.removeChild (keptEditor, nullptr);

    parameterState.replaceState (newTree);

    if (keptEditor.isValid())
    {
        auto loadedEditor = newTree.getChildWithName (StateIdentifiers::editor);

        copyLastHeight (keptEditor, loadedEditor);

        newTree.removeChild (loadedEditor, nullptr);
        newTree.appendChild (keptEditor, nullptr);
    }
}

/** Runs work on the message thread and waits for it, or at once where the caller serves state
    calls; nothing runs when the message cannot be posted. */
template <typename Work>
void applyOnStateThread (Work&& work)
{
    if (runsOnCallingThread())
        work();
    else
        callOnMessageThreadAndWait (work);
}

/** What the parameter state's flush writes for a parameter that moved: its value, into the child
    bound to it, unless that child holds it already (compared as a float, as the flush does). */
void writeParameterValue (juce::ValueTree& tree, const juce::String& id, float value)
{
    // A load binds each parameter to the last child carrying its id.
    juce::ValueTree bound;

    for (auto child : tree)
        if (child[parameterIdId].toString() == id)
            bound = child;

    if (! bound.isValid())
        return;

    if (const auto* stored = bound.getPropertyPointer (parameterValueId);
        stored != nullptr && static_cast<float> (*stored) == value)
        return;

    bound.setProperty (parameterValueId, static_cast<double> (value), nullptr);
}

void writeTree (const juce::ValueTree& tree, juce::MemoryBlock& destData)
{
    juce::MemoryOutputStream stream (destData, false);
    tree.writeToStream (stream);
}
} // namespace

void setHostStateThreadCheck (HostStateThreadCheck check) noexcept
{
    hostStateThreadCheck = check;
}

void loadProcessorState (juce::AudioProcessorValueTreeState& parameterState, juce::ValueTree newTree)
{
    applyOnStateThread ([&] { applyState (parameterState, newTree); });
}

//==============================================================================
ProcessorState::ProcessorState (juce::AudioProcessorValueTreeState& parameterStateToUse,
                                PendingChanges addPendingChangesToUse)
    : parameterState (parameterStateToUse), addPendingChanges (std::move (addPendingChangesToUse))
{
    for (auto* parameter : parameterState.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (const auto* value = parameterState.getRawParameterValue (ranged->getParameterID()))
                parameters.push_back ({ ranged->getParameterID(), value });

    parameterState.state.addListener (this);
    publish();
}

ProcessorState::~ProcessorState()
{
    parameterState.state.removeListener (this);
}

void ProcessorState::save (juce::MemoryBlock& destData)
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        writeTree (makeTreeToSave(), destData);
        return;
    }

    // copyState first moves parameter values that changed lately into the tree.
    auto tree = parameterState.copyState();

    if (addPendingChanges)
        addPendingChanges (tree);

    writeTree (tree, destData);
}

void ProcessorState::load (juce::ValueTree newTree)
{
    applyOnStateThread (
        [&]
        {
            const ScopedChange change (*this);
            applyState (parameterState, newTree);
        });
}

void ProcessorState::treeChanged()
{
    // A change in many steps publishes once, at its end.
    if (changeDepth.load() == 0)
        publish();
}

void ProcessorState::publish()
{
    // The copy's own flush changes the tree again; the copy being made takes those changes in.
    thread_local const ProcessorState* publishingOnThisThread = nullptr;

    if (publishingOnThisThread == this)
        return;

    const juce::ScopedValueSetter<const ProcessorState*> publishing (publishingOnThisThread, this);

    auto next = std::make_shared<Snapshot>();
    next->values.reserve (parameters.size());

    // Read before the copy: a parameter that moves in between is newer in the copy than in the
    // record, and a save then writes its latest value, which the copy may hold already.
    for (const auto& parameter : parameters)
        next->values.push_back (parameter.value->load());

    next->tree = parameterState.copyState();

    if (addPendingChanges)
        addPendingChanges (next->tree);

    std::shared_ptr<const Snapshot> previous = std::move (next);
    {
        const std::scoped_lock lock (snapshotLock);
        snapshot.swap (previous);
    }
}

std::shared_ptr<const ProcessorState::Snapshot> ProcessorState::getSnapshot() const
{
    const std::scoped_lock lock (snapshotLock);
    return snapshot;
}

juce::ValueTree ProcessorState::makeTreeToSave() const
{
    const auto changesBefore = changeCount.load();
    const auto latest = getSnapshot();

    // While a change is under way the parameters may hold part of it: the copy from before it is
    // the whole state.
    if ((changesBefore & 1u) != 0)
        return latest->tree;

    auto tree = latest->tree.createCopy();

    // Pending changes before the parameters: a parameter move that made one is then read below.
    if (addPendingChanges)
        addPendingChanges (tree);

    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (const auto value = parameters[i].value->load(); value != latest->values[i])
            writeParameterValue (tree, parameters[i].id, value);

    // A change that began meanwhile may have moved some of the values read above.
    if (changeCount.load() != changesBefore)
        return getSnapshot()->tree;

    return tree;
}

void ProcessorState::beginChange()
{
    if (changeDepth++ > 0)
        return;

    publish();
    ++changeCount;
}

void ProcessorState::endChange() noexcept
{
    if (--changeDepth > 0)
        return;

    try
    {
        publish();
    }
    catch (...)
    {
        // Out of memory: the copy from before the change stays, a whole state all the same.
    }

    ++changeCount;
}

ProcessorState::ScopedChange::ScopedChange (ProcessorState& stateToChange) : state (stateToChange)
{
    state.beginChange();
}

ProcessorState::ScopedChange::~ScopedChange()
{
    state.endChange();
}
