#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

/** Reads a juce::ValueTree from the binary format of juce::ValueTree::writeToStream, for bytes that
    come from outside (a host's saved project). Unlike juce::ValueTree::readFromStream it trusts no
    count or length in the data: anything that does not fit the remaining bytes, nests too deeply,
    repeats a property name, or is truncated or malformed gives an invalid tree instead of a partial
    one. Bytes after a complete tree are ignored, as juce::ValueTree::readFromStream does. */
class StateChunkReader
{
public:
    /** Chunks larger than this are refused without being read. A state of this plug-in is about a
        kilobyte; the cap bounds the memory and time a hostile chunk can cost (each property set
        searches the properties before it, so a tree of n properties takes n^2 / 2 steps). */
    static constexpr std::size_t maxChunkSize = 64 * 1024;

    /** Trees and arrays nested deeper than this are refused. The state is two levels deep; the
        cap keeps a hostile chunk from exhausting the stack of the recursive reader. */
    static constexpr int maxNestingDepth = 32;

    static juce::ValueTree read (const void* data, std::size_t numBytes);

private:
    StateChunkReader (const juce::uint8* start, const juce::uint8* end) noexcept;

    bool readTree (juce::ValueTree& result, int depth);
    bool readVar (juce::var& result, int depth);
    bool readVarPayload (juce::var& result, int depth);
    bool readName (juce::String& result);
    bool readCompressedInt (int& result);
    bool readCount (int& result);
    bool readLittleEndian (juce::uint64& result, int numBytes);
    std::size_t remainingBytes() const noexcept { return static_cast<std::size_t> (end - position); }

    const juce::uint8* position;
    const juce::uint8* end;
};
