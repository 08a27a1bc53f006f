/*
 * Tests how Processor saves and loads its state. The single-thread tests cover a byte-for-byte
 * round trip, properties missing from a state returning to their defaults, unusable chunks leaving
 * everything unchanged, non-finite or out-of-range parameter values, how the editor child is
 * merged, and the sample-rate warning. The thread tests check that a load from another thread
 * waits for the message thread and suspends processing, while a save on another thread never waits
 * for it. They also check that a save running during loads and presets sees a whole state, that a
 * save begun after a move carries the modified mark, and that the Pro Tools check and a stopped
 * message loop are handled. Every wait is bounded by hangGuardMs, and a call still hung after that
 * aborts the run rather than blocking it.
 */
#include "state/ProcessorState.h"

#include "Processor.h"
#include "editor/Editor.h"
#include "state/StateIdentifiers.h"
#include "support/MessageLoop.h"
#include "support/StateChunks.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>

using namespace test_support;

namespace
{
/** Moves every parameter and state property away from its default. */
void changeEverything (Processor& processor)
{
    // Normalised 0.8 when the default lies below the middle, else 0.2, so each parameter ends up
    // away from its default.
    for (auto* parameter : processor.getParameters())
        setToLegalValue (dynamic_cast<juce::RangedAudioParameter&> (*parameter),
                         parameter->getDefaultValue() < 0.5f ? 0.8f : 0.2f);

    processor.getBandLinkEnabledValue() = false;
    processor.getSideChainGateEnabledValue() = false;
    // A fresh instance has a void preset index, so any number here differs from the default.
    processor.getPresetIndexValue() = 7;
    processor.getPresetModifiedValue() = true;
}

juce::ValueTree editorChild (const juce::MemoryBlock& chunk)
{
    // Gives an invalid tree when the chunk has no editor child; reading a property from it then
    // yields a void var.
    return treeOf (chunk).getChildWithName (StateIdentifiers::editor);
}

/** The chunk with its "EDITOR" child replaced by one holding the given properties. */
juce::MemoryBlock withEditorChild (const juce::MemoryBlock& chunk, const juce::NamedValueSet& properties)
{
    // When the chunk has no editor child, the removal finds nothing and the new child is simply
    // appended, so the result always ends with exactly this child.
    auto tree = treeOf (chunk);
    tree.removeChild (tree.getChildWithName (StateIdentifiers::editor), nullptr);

    juce::ValueTree editor (StateIdentifiers::editor);
    for (const auto& property : properties)
        editor.setProperty (property.name, property.value, nullptr);

    tree.appendChild (editor, nullptr);
    return chunkOf (tree);
}

/** The lines of the first chunk's tree, as XML, that the second one's lacks. */
std::string linesOnlyInFirst (const juce::MemoryBlock& first, const juce::MemoryBlock& second)
{
    // Compares whole XML lines as strings and ignores their order, so a changed property shows up
    // as the changed line of its element.
    juce::StringArray secondLines;
    secondLines.addLines (treeOf (second).toXmlString());
    juce::StringArray firstLines;
    firstLines.addLines (treeOf (first).toXmlString());

    std::string lines;
    for (const auto& line : firstLines)
        if (! secondLines.contains (line))
            lines += line.toStdString() + "\n";

    return lines;
}

/** Waits, without delivering messages, until condition() holds; false only after the hang guard. */
bool waitFor (const std::function<bool()>& condition)
{
    // The deadline is fixed once, so slow checks of the condition cannot stretch the wait.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + test_support::hangGuardMs;

    while (! condition() && juce::Time::getMillisecondCounterHiRes() < deadline)
        juce::Thread::sleep (1);

    // Checks once more, so a condition that became true just as the deadline passed still counts
    // as met.
    return condition();
}

template <typename Result>
bool isReady (const std::future<Result>& future)
{
    // A zero-length wait only polls the future and never blocks.
    return future.wait_for (std::chrono::seconds (0)) == std::future_status::ready;
}

/** For a call on another thread that ended neither by itself nor with the message thread's help:
    waiting for its thread would hold the test, and the whole run, for ever. */
[[noreturn]] void giveUpOnAHungCall (const char* call)
{
    // Aborts because the std::async future's destructor would block until the hung call ends,
    // which would never happen.
    std::cerr << call << " on another thread never ended, not even with messages delivered" << std::endl;
    std::abort();
}

/** A save on a thread of its own while the message thread only waits for it, as a host's message
    thread joining its saving thread does; nothing when the save waited for the message thread
    (whose messages are then delivered, so that it ends). */
std::optional<juce::MemoryBlock> saveWhileTheMessageThreadWaits (Processor& processor)
{
    juce::MemoryBlock chunk;
    // chunk is captured by reference and read only once the future is ready.
    auto saver = std::async (std::launch::async, [&] { processor.getStateInformation (chunk); });
    const auto isDone = [&] { return isReady (saver); };

    // A save that waits for the message thread would wait here until the guard.
    if (saver.wait_for (std::chrono::milliseconds (test_support::hangGuardMs)) == std::future_status::ready)
        return chunk;

    // Delivers messages until the save ends, so the future's destructor does not block; the caller
    // then sees no value and fails.
    if (! dispatchMessagesUntil (isDone))
        giveUpOnAHungCall ("A save");

    return std::nullopt;
}

/** Replaces the host check for the test's lifetime. */
struct ScopedHostStateThreadCheck
{
    // The destructor puts nullptr back, so later tests run without this check.
    explicit ScopedHostStateThreadCheck (HostStateThreadCheck check) { setHostStateThreadCheck (check); }
    ~ScopedHostStateThreadCheck() { setHostStateThreadCheck (nullptr); }
};
} // namespace

TEST (ProcessorStateTest, RoundTripRestoresEverySettingByteForByte)
{
    Processor source;
    changeEverything (source);
    // An instance that never opened an editor takes a loaded "EDITOR" child as it is.
    loadState (source, withEditorChild (saveState (source), { { StateIdentifiers::lastHeight, 700 } }));

    const auto chunk = saveState (source);
    // Saving twice proves a save does not itself change the state it writes.
    EXPECT_EQ (saveState (source), chunk) << "saving twice gives the same bytes";

    Processor restored;
    loadState (restored, chunk);

    const auto& sourceParameters = source.getParameters();
    const auto& restoredParameters = restored.getParameters();
    // Eleven parameters; the assertion stops the loop from indexing into a short list.
    ASSERT_EQ (restoredParameters.size(), 11);

    for (int i = 0; i < restoredParameters.size(); ++i)
    {
        // Shows that changeEverything moved every parameter, so that matching values prove
        // something.
        EXPECT_NE (restoredParameters[i]->getValue(), restoredParameters[i]->getDefaultValue()) << i;
        EXPECT_NEAR (restoredParameters[i]->getValue(), sourceParameters[i]->getValue(), 1e-6f) << i;
    }

    EXPECT_FALSE (static_cast<bool> (restored.getBandLinkEnabledValue().getValue()));
    EXPECT_FALSE (static_cast<bool> (restored.getSideChainGateEnabledValue().getValue()));
    EXPECT_EQ (static_cast<int> (restored.getPresetIndexValue().getValue()), 7);
    EXPECT_TRUE (static_cast<bool> (restored.getPresetModifiedValue().getValue()));
    // The editor child's height survives the trip as well.
    EXPECT_EQ (static_cast<int> (editorChild (saveState (restored))[StateIdentifiers::lastHeight]), 700);
    EXPECT_EQ (saveState (restored), chunk);
}

TEST (ProcessorStateTest, PropertiesMissingFromAStateReturnToTheirDefaults)
{
    Processor target;
    changeEverything (target);
    // The temporary fresh Processor lives until the end of the statement, and its save holds
    // default values throughout.
    loadState (target, saveState (*std::make_unique<Processor>()));

    EXPECT_TRUE (static_cast<bool> (target.getBandLinkEnabledValue().getValue()));
    EXPECT_TRUE (static_cast<bool> (target.getSideChainGateEnabledValue().getValue()));
    // A fresh state holds no preset index, so loading it leaves the index void rather than 0.
    EXPECT_TRUE (target.getPresetIndexValue().getValue().isVoid());
    EXPECT_FALSE (static_cast<bool> (target.getPresetModifiedValue().getValue()));

    for (auto* parameter : target.getParameters())
        EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 1e-6f);
}

TEST (ProcessorStateTest, UnusableChunksChangeNothing)
{
    const auto valid = saveState (*std::make_unique<Processor>());
    const auto validTree = [&] { return treeOf (valid); };

    auto otherVersion = validTree();
    // Stored as an int, where a saved state holds the version as a string.
    otherVersion.setProperty (StateIdentifiers::chunkVersion, 2, nullptr);
    auto noVersion = validTree();
    noVersion.removeProperty (StateIdentifiers::chunkVersion, nullptr);
    juce::ValueTree otherRoot ("NotProcessor");
    // Same contents, but the root type differs.
    otherRoot.copyPropertiesAndChildrenFrom (validTree(), nullptr);

    const auto randomBytes = [] (int seed)
    {
        juce::MemoryBlock block (400);
        juce::Random (seed).fillBitsRandomly (block.getData(), block.getSize());
        return block;
    };

    // A root whose property count claims the maximum; juce::ValueTree::readFromStream would
    // spin through two billion empty reads on it.
    juce::MemoryOutputStream hostile;
    hostile.writeString ("Processor");
    hostile.writeCompressedInt (std::numeric_limits<int>::max());

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
    } cases[] = {
        { "chunkVersion 2", chunkOf (otherVersion) },
        { "no chunkVersion", chunkOf (noVersion) },
        { "root of another type", chunkOf (otherRoot) },
        { "empty", {} },
        { "truncated", juce::MemoryBlock (valid.getData(), valid.getSize() - 1) },
        { "half", juce::MemoryBlock (valid.getData(), valid.getSize() / 2) },
        { "random bytes", randomBytes (1) },
        { "more random bytes", randomBytes (2) },
        { "huge property count", hostile.getMemoryBlock() },
    };

    Processor target;
    changeEverything (target);
    const auto before = saveState (target);

    // Each case must leave the saved bytes equal to those from before, so no unusable chunk may
    // apply any part of itself.
    for (const auto& c : cases)
    {
        loadState (target, c.chunk);
        EXPECT_EQ (saveState (target), before) << c.name;
    }

    // A null pointer with a positive size and a negative size with valid data must both be
    // ignored.
    target.setStateInformation (nullptr, 100);
    target.setStateInformation (valid.getData(), -1);
    EXPECT_EQ (saveState (target), before);
}

TEST (ProcessorStateTest, NonFiniteParameterValuesFallBackToDefaultsAndOthersToHoldableOnes)
{
    Processor source;
    changeEverything (source);
    auto tree = treeOf (saveState (source));

    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    // The default as a plain value, which is the form these expectations use.
    const auto defaultOf = [&] (const char* id)
    {
        auto& parameter = parameterWithId (source, id);
        return parameter.convertFrom0to1 (parameter.getDefaultValue());
    };

    // Stored value, and the plain value the parameter must take.
    const auto cases = std::map<juce::String, std::pair<juce::var, float>> {
        { "lowBandShift", { nan, defaultOf ("lowBandShift") } },
        { "dryWet", { -infinity, defaultOf ("dryWet") } },
        { "splitFreq", { "1e999", defaultOf ("splitFreq") } },
        { "highBandShift", { 1e300, 36.0f } },
        { "resolution", { -1e300, 1.0f } },
        { "lowBandOnOff", { 0.3, 0.0f } },
        { "highBandOnOff", { 0.7, 1.0f } },
        { "soloBand", { 1.6, 2.0f } },
        { "carrierSource", { 99, 6.0f } },
    };

    // Children are matched by their "id" property; parameters not listed keep the values
    // changeEverything gave them.
    for (auto child : tree)
        if (auto entry = cases.find (child["id"].toString()); entry != cases.end())
            child.setProperty ("value", entry->second.first, nullptr);

    Processor target;
    loadState (target, chunkOf (tree));
    Processor restored;
    // A second load from target's save shows that the values target took do not change again on
    // the next save and load.
    loadState (restored, saveState (target));

    for (auto* parameter : target.getParameters())
    {
        const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        const auto& id = ranged.getParameterID();
        SCOPED_TRACE (id);

        if (auto entry = cases.find (id); entry != cases.end())
            EXPECT_NEAR (plainValue (ranged), entry->second.second, 1e-4f);
        else
            EXPECT_NEAR (ranged.getValue(), parameterWithId (source, id).getValue(), 1e-6f);

        EXPECT_TRUE (std::isfinite (plainValue (ranged)));
        // Exact equality: one save-and-load cycle must settle each value for good.
        EXPECT_EQ (ranged.getValue(), parameterWithId (restored, id).getValue()) << "changed by a save";
    }

    // A bad parameter value falls back alone and does not stop the rest of the state from loading.
    EXPECT_FALSE (static_cast<bool> (target.getBandLinkEnabledValue().getValue()))
        << "the rest of the state applies";
}

TEST (ProcessorStateTest, RunningInstanceKeepsItsEditorChildAndTakesOnlyTheHeight)
{
    Processor processor;
    const auto base = saveState (processor);
    const auto loadEditor = [&] (const juce::NamedValueSet& properties)
    {
        loadState (processor, withEditorChild (base, properties));
        return editorChild (saveState (processor));
    };

    // First load: this instance has no editor child yet, so the loaded one is taken whole.
    auto kept = loadEditor ({ { StateIdentifiers::lastHeight, 700 }, { "origin", "first" } });
    EXPECT_EQ (kept["origin"].toString(), "first") << "no child before: the loaded one is taken";

    // From now on only the height is taken; the other properties stay as in the first child.
    kept = loadEditor ({ { StateIdentifiers::lastHeight, 900 }, { "origin", "second" } });
    EXPECT_EQ (kept["origin"].toString(), "first");
    EXPECT_EQ (static_cast<int> (kept[StateIdentifiers::lastHeight]), 900);

    kept = loadEditor ({ { "origin", "third" } });
    EXPECT_EQ (kept["origin"].toString(), "first");
    EXPECT_EQ (static_cast<int> (kept[StateIdentifiers::lastHeight]), 900)
        << "a state without a height keeps ours";

    // base comes from a fresh instance and has no editor child, so ours must stay and remain the
    // last child.
    loadState (processor, base);
    const auto tree = treeOf (saveState (processor));
    kept = tree.getChildWithName (StateIdentifiers::editor);
    EXPECT_EQ (kept["origin"].toString(), "first") << "a state without the child keeps ours";
    EXPECT_EQ (tree.indexOf (kept), tree.getNumChildren() - 1);
}

TEST (ProcessorStateTest, SampleRateWarningFollowsTheRealRateAcrossLoads)
{
    const auto warning = [] (Processor& p) { return p.getSampleRateTooLowValue().getValue(); };

    Processor tooLow;
    // The warning is set through a message, so the assertion delivers messages until it appears.
    tooLow.prepareToPlay (8000.0, 256);
    ASSERT_TRUE (dispatchMessagesUntil ([&] { return static_cast<bool> (warning (tooLow)); }));

    Processor fine;
    fine.prepareToPlay (44100.0, 256);
    ASSERT_TRUE (dispatchMessagesUntil ([&] { return ! warning (fine).isVoid(); }));

    // Loading a state saved at a good rate must not clear the warning, which follows this
    // instance's own prepared rate.
    loadState (tooLow, saveState (fine));
    EXPECT_TRUE (static_cast<bool> (warning (tooLow)));

    Processor unprepared;
    loadState (unprepared, saveState (tooLow));
    EXPECT_TRUE (warning (unprepared).isVoid()) << "no prepare yet: no warning either way";

    // A prepared instance at a good rate reads false, not void, even after loading a state from
    // one that warned.
    loadState (fine, saveState (tooLow));
    EXPECT_FALSE (static_cast<bool> (warning (fine)));
    EXPECT_FALSE (warning (fine).isVoid());
}

TEST (ProcessorStateTest, ALoadFromAnotherThreadWaitsForTheMessageThreadAndSuspends)
{
    Processor source;
    changeEverything (source);
    const auto chunk = saveState (source);
    Processor target;

    std::atomic<bool> loaded { false };
    std::thread loader (
        [&]
        {
            // Blocks until the message thread runs the load.
            target.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
            loaded = true;
        });

    // The flag is written under the callback lock, so another thread reads it under that lock too.
    EXPECT_TRUE (waitFor (
        [&]
        {
            // isSuspended is read under the callback lock, like the flag's writer.
            const juce::ScopedLock sl (target.getCallbackLock());
            return target.isSuspended();
        }));
    // Gives the loader time to finish, so a load that did not wait for the message thread would be
    // caught by the next check.
    juce::Thread::sleep (20);
    EXPECT_FALSE (loaded) << "nothing is applied until the message thread runs it";
    // Delivering messages lets the queued load run, which in turn releases the loader thread.
    if (! dispatchMessagesUntil ([&] { return loaded.load(); }))
        giveUpOnAHungCall ("A load");

    loader.join();

    // The load's own suspension is lifted once it has finished.
    EXPECT_FALSE (target.isSuspended());
    EXPECT_EQ (saveState (target), chunk);

    target.suspendProcessing (true);
    loadState (target, chunk);
    // The load ends only its own suspension and not one made earlier.
    EXPECT_TRUE (target.isSuspended()) << "a suspension from before stays";
}

TEST (ProcessorStateTest, ASaveOnAnotherThreadNeverWaitsForTheMessageThreadAndGivesItsBytes)
{
    // Moves the parameter from another thread and joins it, as host automation would.
    const auto moveOnAnotherThread = [] (Processor& processor, const char* id, float normalisedValue)
    {
        std::thread automation ([&] { setToLegalValue (parameterWithId (processor, id), normalisedValue); });
        automation.join();
    };

    // A state unlike any the plug-in writes: values that are no floats or that the parameters
    // round, a parameter without a value, and parts nobody reads.
    auto odd = treeOf (saveState (*std::make_unique<Processor>()));
    // A value that is not exact as a float, an index past the last choice, and a parameter whose
    // value is removed.
    const std::pair<const char*, juce::var> storedValues[] = { { "dryWet", 33.333333333333 },
                                                               { "carrierSource", 99 },
                                                               { "lowBandOnOff", juce::var() } };
    for (const auto& [id, value] : storedValues)
    {
        auto child = odd.getChildWithProperty ("id", id);
        if (value.isVoid())
            child.removeProperty ("value", nullptr);
        else
            child.setProperty ("value", value, nullptr);
    }
    // An extra root property and a child type this processor does not know about.
    odd.setProperty ("productVersion", "0.1.0", nullptr);
    odd.appendChild (juce::ValueTree ("Unknown").setProperty ("x", 1, nullptr), nullptr);
    const auto oddChunk = chunkOf (odd);

    // Shared with the case lambdas, which capture it by reference, so the loop can tear down
    // whatever editor a case opened.
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    const struct
    {
        const char* name;
        std::function<void (Processor&)> arrange;
    } cases[] = {
        { "a fresh instance", [] (Processor&) {} },
        { "an open editor at another height",
          [&] (Processor& p)
          {
              changeEverything (p);
              // Opens an editor and sets a height that differs from the stored one, so the tree's
              // editor child has to be brought up to date at save time.
              editor.reset (p.createEditorIfNeeded());
              dynamic_cast<Editor&> (*editor).setEditorHeight (700);
          } },
        { "parameters moved after the tree last changed",
          [&] (Processor& p)
          {
              changeEverything (p);
              setToLegalValue (parameterWithId (p, "dryWet"), 0.3f);
              // A move from another thread after the last tree change, so a save must still catch
              // up with it.
              moveOnAnotherThread (p, "splitFreq", 0.9f);
          } },
        { "an odd state loaded, then a parameter moved",
          [&] (Processor& p)
          {
              loadState (p, oddChunk);
              moveOnAnotherThread (p, "resolution", 0.6f);
          } },
        { "a preset changed, its mark not written yet",
          [&] (Processor& p)
          {
              p.loadFactoryPreset (1);
              dispatchPendingMessages();
              // The move comes after the preset's messages have run, so the modified mark is still
              // waiting to be written.
              moveOnAnotherThread (p, "dryWet", 0.2f);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Processor processor;
        c.arrange (processor);

        // The other thread first: a save on the message thread brings the tree up to date.
        const auto chunk = saveWhileTheMessageThreadWaits (processor);
        // A save on the message thread first delivers everything pending; the other thread's bytes
        // must already match it.
        const auto expected = saveState (processor);

        // The processor hears of the editor's end before the editor is destroyed, and both happen
        // before the processor goes out of scope at the end of the iteration.
        if (editor != nullptr)
            processor.editorBeingDeleted (editor.get());

        editor.reset();

        // One save that waited for the message thread is enough: every later case would wait as long.
        ASSERT_TRUE (chunk.has_value()) << "the save waited for the message thread";
        EXPECT_EQ (*chunk, expected);
    }
}

TEST (ProcessorStateTest, ASaveDuringALoadOrAPresetGivesTheWholeStateFromBeforeOrAfterIt)
{
    // An open editor: a load takes its child out of the tree and puts it back.
    Processor processor;
    // The editor's child is part of both reference states.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    changeEverything (processor);
    // loaded is the state after changeEverything and preset the state after "Default"; any save
    // equal to neither is mixed.
    const auto loaded = saveState (processor);
    processor.loadFactoryPreset (0);
    const auto preset = saveState (processor);

    std::atomic<bool> changing { true };
    std::atomic<int> numSaves { 0 };
    // numMixed and firstMixed are written only by the saver and read only after saver.get() has
    // joined it.
    int numMixed = 0;
    juce::MemoryBlock firstMixed;
    auto saver = std::async (std::launch::async,
                             [&]
                             {
                                 // Each save is compared with both reference states, and the first
                                 // mixed one is kept for the failure message.
                                 for (; changing; ++numSaves)
                                     if (const auto chunk = saveState (processor);
                                         chunk != loaded && chunk != preset && numMixed++ == 0)
                                         firstMixed = chunk;
                             });

    // Loads and presets in turn on the message thread, with saves among them, until there were
    // enough of both. Nothing else runs there meanwhile: no message is delivered that could make a
    // third state.
    constexpr int enough = 200;
    const auto deadline = juce::Time::getMillisecondCounter() + test_support::hangGuardMs;

    // Stops once there have been enough changes and enough saves, or at the deadline if saves were
    // held up.
    for (int changes = 0;
         (changes < enough || numSaves.load() < enough) && juce::Time::getMillisecondCounter() < deadline;
         ++changes)
    {
        // Even turns load the full state and odd turns apply "Default", so consecutive states
        // always differ.
        if (changes % 2 == 0)
            loadState (processor, loaded);
        else
            processor.loadFactoryPreset (0);
    }

    changing = false;

    // A save that waited for the message thread would never end otherwise. Saves held up until the
    // guard have shown that already: they are not given the guard's time again.
    const auto savesHeldUp = numSaves.load() < enough;

    const auto saveEnded = [&] { return isReady (saver); };

    if (savesHeldUp ||
        saver.wait_for (std::chrono::milliseconds (test_support::hangGuardMs)) != std::future_status::ready)
        if (! dispatchMessagesUntil (saveEnded))
            giveUpOnAHungCall ("A save");

    // Rethrows anything the saver threw.
    saver.get();

    EXPECT_GE (numSaves.load(), enough);
    // On failure, prints the lines of the first mixed save that neither reference state has.
    EXPECT_EQ (numMixed, 0) << "of " << numSaves.load() << " saves; the first against the loaded state:\n"
                            << linesOnlyInFirst (firstMixed, loaded) << "and against the preset:\n"
                            << linesOnlyInFirst (firstMixed, preset);
    processor.editorBeingDeleted (editor.get());
}

TEST (ProcessorStateTest, ASaveBegunAfterAParameterMovedCarriesThePresetsModifiedMark)
{
    // The mark a move sets reaches the tree later, on the message thread: a save begun after the
    // move carries it, however far that writer got meanwhile.
    Processor processor;
    auto& dryWet = parameterWithId (processor, "dryWet");
    constexpr int numMoves = 300;
    // The value each move left, stored before the move counts as done.
    std::array<float, numMoves + 1> movedValues {};
    std::atomic<int> movesDone { 0 };

    std::atomic<bool> moving { true };
    int numUnmarked = 0;
    juce::String firstUnmarked;
    auto saver =
        std::async (std::launch::async,
                    [&]
                    {
                        while (moving)
                        {
                            // Read before the save starts, so the save began after this move and
                            // must carry its mark.
                            const auto lastMove = movesDone.load();
                            const auto tree = treeOf (saveState (processor));
                            const auto dryWetChild = tree.getChildWithProperty ("id", "dryWet");

                            // A save showing this move's value but no mark is the failure being
                            // counted; the first one is kept as XML.
                            if (lastMove > 0 &&
                                static_cast<float> (dryWetChild["value"]) ==
                                    movedValues[static_cast<std::size_t> (lastMove)] &&
                                ! static_cast<bool> (tree[StateIdentifiers::presetModificationProperty]) &&
                                numUnmarked++ == 0)
                                firstUnmarked = tree.toXmlString();
                        }
                    });

    for (int move = 1; move <= numMoves; ++move)
    {
        // Reloading the preset clears the mark, so each move has to set it afresh.
        processor.loadFactoryPreset (1);
        // Values of their own: none the preset's, none a recent move's.
        std::thread automation (
            [&] { setToLegalValue (dryWet, 0.1f + 0.8f * static_cast<float> (move % 97) / 97.0f); });
        automation.join();
        // Stored before movesDone is published, so the saver never reads a slot that has not been
        // written yet.
        movedValues[static_cast<std::size_t> (move)] = plainValue (dryWet);
        movesDone = move;
        // The mark's writer runs.
        dispatchPendingMessages();
    }

    moving = false;

    // A save under way when the moves stopped may still need the message thread.
    if (! dispatchMessagesUntil ([&] { return isReady (saver); }))
        giveUpOnAHungCall ("A save");

    saver.get();
    EXPECT_EQ (numUnmarked, 0) << "of " << numMoves << " moves; the first such save:\n" << firstUnmarked;
}

TEST (ProcessorStateTest, ProToolsIsServedOnItsOwnThread)
{
    // The unary plus turns the captureless lambda into the function pointer the check expects;
    // returning true takes the Pro Tools path.
    const ScopedHostStateThreadCheck proTools (+[] { return true; });

    Processor source;
    changeEverything (source);
    Processor target;
    juce::MemoryBlock chunk;

    auto host =
        std::async (std::launch::async,
                    [&]
                    {
                        source.getStateInformation (chunk);
                        target.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
                    });

    // Both calls must end within the guard with no messages delivered.
    const auto finishedAlone =
        host.wait_for (std::chrono::milliseconds (test_support::hangGuardMs)) == std::future_status::ready;
    EXPECT_TRUE (finishedAlone) << "the calls waited for the message thread";

    if (! finishedAlone && ! dispatchMessagesUntil ([&] { return isReady (host); }))
        giveUpOnAHungCall ("A save and a load");

    host.get();
    // The save from the host thread must match one made on the message thread, and the load must
    // apply it completely.
    EXPECT_EQ (chunk, saveState (source));
    EXPECT_EQ (saveState (target), chunk);
}

TEST (ProcessorStateTest, WithoutAMessageThreadTheCallerStillGetsTheState)
{
    // Stopping the dispatch loop makes every later post fail for good, hence a child process.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    // Runs in a child process, which reports through its exit status and the stderr text matched
    // below.
    EXPECT_EXIT (
        {
            Processor source;
            changeEverything (source);
            const auto expected = saveState (source);
            Processor target;
            const auto targetBefore = saveState (target);

            juce::MessageManager::getInstance()->stopDispatchLoop();

            juce::MemoryBlock chunk;
            auto host = std::async (std::launch::async,
                                    [&]
                                    {
                                        source.getStateInformation (chunk);
                                        target.setStateInformation (expected.getData(),
                                                                    static_cast<int> (expected.getSize()));
                                    });

            if (host.wait_for (std::chrono::milliseconds (test_support::hangGuardMs)) !=
                std::future_status::ready)
            {
                std::fprintf (stderr, "the calls waited for the message thread\n");
                // std::_Exit ends the child at once, without destructors or atexit handlers.
                std::_Exit (1);
            }

            const auto written = chunk == expected;
            const auto nothingApplied = saveState (target) == targetBefore;
            std::fprintf (stderr, "written %d, nothing applied %d\n", written, nothingApplied);
            std::_Exit (written && nothingApplied ? 0 : 1);
        },
        testing::ExitedWithCode (0), "written 1, nothing applied 1");
}
