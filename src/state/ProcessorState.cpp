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
} // namespace

void setHostStateThreadCheck (HostStateThreadCheck check) noexcept
{
    hostStateThreadCheck = check;
}

void storeProcessorState (juce::AudioProcessorValueTreeState& parameterState, juce::MemoryBlock& destData,
                          const std::function<void()>& beforeWriting)
{
    auto write = [&]
    {
        if (beforeWriting)
            beforeWriting();

        // copyState first moves parameter values that changed lately into the tree.
        juce::MemoryOutputStream stream (destData, false);
        parameterState.copyState().writeToStream (stream);
    };

    // Without a message thread to do it the caller writes: an empty chunk would lose the state.
    if (runsOnCallingThread() || ! callOnMessageThreadAndWait (write))
        write();
}

void loadProcessorState (juce::AudioProcessorValueTreeState& parameterState, juce::ValueTree newTree)
{
    auto apply = [&] { applyState (parameterState, newTree); };

    if (runsOnCallingThread())
        apply();
    else
        callOnMessageThreadAndWait (apply);
}
