// Feeds arbitrary bytes to Processor::setStateInformation, as a host does with a saved project.
// Besides the sanitizers' checks it aborts when a chunk that must be refused changed the state,
// when a parameter became non-finite, when the applied state does not survive its own round trip,
// when the bounded chunk reader reads a chunk differently from juce::ValueTree::readFromStream, or
// when a tree it accepted does not come back the same once written.

#include "Processor.h"
#include "state/StateChunkReader.h"
#include "state/StateIdentifiers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace juce
{
// JUCE's message-loop step: delivers what the processors posted to this, the message thread.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
juce::MemoryBlock freshState;

[[noreturn]] void fail (const char* what)
{
    std::fprintf (stderr, "state fuzzer: %s\n", what);
    std::abort();
}

juce::MemoryBlock saveState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

juce::MemoryBlock serialise (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

/** Whether the processor must take the chunk: a readable "Processor" tree of the current version. */
bool isApplicable (const juce::ValueTree& tree)
{
    return tree.hasType ("Processor") && ! tree[StateIdentifiers::chunkVersion].isVoid() &&
           tree[StateIdentifiers::chunkVersion] == juce::var (StateIdentifiers::currentChunkVersion);
}

void checkParametersAreFinite (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        if (! std::isfinite (parameter->getValue()))
            fail ("a parameter is not finite");
}

void checkSameParameters (juce::AudioProcessor& a, juce::AudioProcessor& b)
{
    const auto& first = a.getParameters();
    const auto& second = b.getParameters();

    for (int i = 0; i < first.size(); ++i)
    {
        if (std::abs (first[i]->getValue() - second[i]->getValue()) > 1e-6f)
        {
            std::fprintf (stderr, "state fuzzer: %s is %.9g, restored %.9g\n",
                          first[i]->getName (64).toRawUTF8(), static_cast<double> (first[i]->getValue()),
                          static_cast<double> (second[i]->getValue()));
            fail ("a restored parameter differs from the saved one");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The processor reads the per-user settings; keep the real ones out of reach.
    const auto home = juce::File::createTempFile ("veskar-fuzz-home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv ("XDG_CONFIG_HOME", home.getChildFile ("config").getFullPathName().toRawUTF8(), 1);

    // Makes this thread the message thread, so the state calls work at once. Never destroyed:
    // libFuzzer leaves through exit(), after JUCE's own statics are gone.
    static const auto* juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (juceInitialiser);

    Processor processor;
    freshState = saveState (processor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto numBytes =
        static_cast<int> (std::min (size, static_cast<std::size_t> (std::numeric_limits<int>::max())));

    {
        Processor processor;
        processor.setStateInformation (data, numBytes);
        checkParametersAreFinite (processor);

        const auto tree = StateChunkReader::read (data, static_cast<std::size_t> (numBytes));
        const auto saved = saveState (processor);

        if (! isApplicable (tree) && saved != freshState)
            fail ("a chunk that must be refused changed the state");

        if (tree.isValid() && serialise (tree) != serialise (juce::ValueTree::readFromData (
                                                      data, static_cast<std::size_t> (numBytes))))
            fail ("the bounded reader and JUCE's reader disagree");

        if (tree.isValid())
        {
            const auto written = serialise (tree);

            if (serialise (StateChunkReader::read (written.getData(), written.getSize())) != written)
                fail ("an accepted tree is not read back as it was written");
        }

        Processor restored;
        restored.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        checkSameParameters (processor, restored);
    }

    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }

    return 0;
}
