#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/** The plug-in state chunk: the parameter state's tree in the binary juce::ValueTree format.

    A save never waits for another thread. On the message thread it writes the tree itself; on any
    other thread it writes a copy of the tree that is made again after every change of the tree, on
    the thread that changed it, with the parameter values of the moment laid over it. So a host may
    save from any thread, even while its message thread waits for that save.

    A load is applied on the message thread and blocks the caller meanwhile, unless the caller is the
    message thread or the host serves its state calls on its own thread (Pro Tools), in which case it
    is applied at once. */
class ProcessorState : private juce::ValueTree::Listener
{
public:
    /** Brings changes that are not in the tree yet into a copy of it about to be saved, where the
        copy does not hold them already. It runs on the saving thread, so it may read only what any
        thread may read. */
    using PendingChanges = std::function<void (juce::ValueTree&)>;

    ProcessorState (juce::AudioProcessorValueTreeState& parameterState, PendingChanges addPendingChanges);
    ~ProcessorState() override;

    /** Any thread: writes the state into destData, replacing what it held. */
    void save (juce::MemoryBlock& destData);

    /** Applies newTree as loadProcessorState does, as one change (see ScopedChange). */
    void load (juce::ValueTree newTree);

    /** Made on the thread that changes the tree in many steps (a load, a preset) for as long as it
        does: meanwhile a save on another thread gives the whole state from before, never a mix. */
    class ScopedChange
    {
    public:
        explicit ScopedChange (ProcessorState& stateToChange);
        ~ScopedChange();

    private:
        ProcessorState& state;

        JUCE_DECLARE_NON_COPYABLE (ScopedChange)
    };

private:
    /** A whole state as a save from the message thread would write it, and the parameter values
        read just before it was made. Never changed once published. */
    struct Snapshot
    {
        juce::ValueTree tree;
        std::vector<float> values;
    };

    struct ParameterSource
    {
        juce::String id;
        const std::atomic<float>* value;
    };

    /** On the thread that changed the tree: makes the copy that other threads save. */
    void publish();
    std::shared_ptr<const Snapshot> getSnapshot() const;
    /** The tree to save off the message thread: the latest copy with what changed since. */
    juce::ValueTree makeTreeToSave() const;

    void beginChange();
    void endChange() noexcept;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { treeChanged(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { treeChanged(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { treeChanged(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { treeChanged(); }
    void valueTreeRedirected (juce::ValueTree&) override { treeChanged(); }
    void treeChanged();

    juce::AudioProcessorValueTreeState& parameterState;
    PendingChanges addPendingChanges;
    std::vector<ParameterSource> parameters;

    mutable std::mutex snapshotLock;
    std::shared_ptr<const Snapshot> snapshot;
    // Counts the changes begun and ended: odd while one is under way.
    std::atomic<unsigned> changeCount { 0 };
    std::atomic<int> changeDepth { 0 };

    JUCE_DECLARE_NON_COPYABLE (ProcessorState)
};

/** Makes newTree the parameter state when it is a "Processor" tree with the current "chunkVersion";
    anything else changes nothing. The running instance keeps its "EDITOR" child (taking over only
    the loaded "LastHeight") and its "sampleRateTooLow", which only a prepare may change. */
void loadProcessorState (juce::AudioProcessorValueTreeState& parameterState, juce::ValueTree newTree);

/** Decides whether the host wants its state calls served on the calling thread. */
using HostStateThreadCheck = bool (*)();

/** Replaces the host check of the loads (tests drive both branches with it); nullptr restores
    JUCE's detection of Pro Tools. */
void setHostStateThreadCheck (HostStateThreadCheck check) noexcept;
