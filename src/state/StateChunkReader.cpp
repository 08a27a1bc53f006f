/*
 * Parses a ValueTree chunk by moving a cursor through one byte range. read checks the overall
 * size, then readTree recurses through the type name, the property count, the properties and the
 * children. Each property value is a var with a length prefix, which readVar parses in a nested
 * reader limited to exactly that length, so a value can never read past its own slice. Every
 * helper returns false when bytes run short or are malformed, and that false travels up to read,
 * which then returns an invalid tree. The depth is passed down, so trees and arrays count against
 * one nesting cap.
 */
#include "state/StateChunkReader.h"

#include "brelix-ui/core/Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Type markers of juce::var's binary format; any other marker stands for a void var.
enum VarMarker : juce::uint8
{
    intMarker = 1,
    boolTrueMarker = 2,
    boolFalseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};

// Walks the text one code point at a time. A zero length means the bytes at the cursor are not
// well-formed UTF-8, and that rejects the whole text. Empty text passes.
bool isValidUtf8 (const juce::uint8* text, std::size_t numBytes)
{
    // Text juce::String would store differently from how it measures it would not be written back
    // as it was read: the names after it would shift in the saved chunk.
    while (numBytes > 0)
    {
        const auto length = wellFormedUtf8Length (text, numBytes);

        if (length == 0)
            return false;

        text += length;
        numBytes -= length;
    }

    return true;
}
} // namespace

juce::ValueTree StateChunkReader::read (const void* data, std::size_t numBytes)
{
    // Null, empty and oversized input are refused before any byte is looked at.
    if (data == nullptr || numBytes == 0 || numBytes > maxChunkSize)
        return {};

    const auto* start = static_cast<const juce::uint8*> (data);
    StateChunkReader reader (start, start + numBytes);
    juce::ValueTree tree;

    // tree is assigned only when the whole root parses, so a failure anywhere returns an invalid
    // tree, never a partial one.
    if (! reader.readTree (tree, 0))
        return {};

    return tree;
}

StateChunkReader::StateChunkReader (const juce::uint8* start, const juce::uint8* endToUse) noexcept
    : position (start), end (endToUse)
{
}

bool StateChunkReader::readTree (juce::ValueTree& result, int depth)
{
    // The root is depth 0, so with a cap of 32 a tree may have 33 levels and one more level is
    // refused.
    if (depth > maxNestingDepth)
        return false;

    juce::String type;
    int numProperties = 0;

    if (! readName (type) || ! readCount (numProperties))
        return false;

    // type is never empty here, because readName refuses a name of zero length.
    juce::ValueTree tree { juce::Identifier (type) };

    for (int i = 0; i < numProperties; ++i)
    {
        juce::String name;
        juce::var value;

        // ValueTree::writeToStream never repeats a name; setting one twice would also make JUCE
        // compare the two values, and two empty binary values reach memcmp with null pointers.
        if (! readName (name) || tree.hasProperty (name) || ! readVar (value, depth))
            return false;

        tree.setProperty (name, value, nullptr);
    }

    int numChildren = 0;

    if (! readCount (numChildren))
        return false;

    for (int i = 0; i < numChildren; ++i)
    {
        juce::ValueTree child;

        if (! readTree (child, depth + 1))
            return false;

        tree.appendChild (child, nullptr);
    }

    // result is assigned only after every property and child has been read, so on failure the
    // caller's tree stays as it was.
    result = tree;
    return true;
}

bool StateChunkReader::readVar (juce::var& result, int depth)
{
    int numBytes = 0;

    // The length is a compressed int. A negative length, or one longer than the bytes left, fails
    // before any slice is made.
    if (! readCompressedInt (numBytes) || numBytes < 0 ||
        static_cast<std::size_t> (numBytes) > remainingBytes())
        return false;

    // A length of zero holds no marker byte and stands for a void var.
    if (numBytes == 0)
    {
        result = juce::var();
        return true;
    }

    // The length covers the marker and the value; the value must fill it exactly.
    StateChunkReader payload (position, position + numBytes);

    // Example: an int value with length 5 holds the marker and 4 bytes and fills the slice
    // exactly. The same value with length 6 leaves one byte unread and is refused.
    if (! payload.readVarPayload (result, depth) || payload.position != payload.end)
        return false;

    position = payload.end;
    return true;
}

bool StateChunkReader::readVarPayload (juce::var& result, int depth)
{
    // readVar calls this only with a slice of at least one byte, so the marker byte is always
    // present.
    const auto marker = *position++;
    // These are the bytes of the value itself, counted after the marker.
    const auto remaining = remainingBytes();
    juce::uint64 bits = 0;

    switch (marker)
    {
        case intMarker:
            if (! readLittleEndian (bits, 4))
                return false;
            // The four bytes are read as an unsigned 32-bit number and then converted to int, so a
            // set top bit gives a negative value: FF FF FF FF gives -1.
            result = static_cast<int> (static_cast<juce::uint32> (bits));
            return true;

        case int64Marker:
            if (! readLittleEndian (bits, 8))
                return false;
            result = static_cast<juce::int64> (bits);
            return true;

        case doubleMarker:
        {
            if (! readLittleEndian (bits, 8))
                return false;
            double value;
            // The bits are copied, not converted, so NaN and infinities come through as stored.
            std::memcpy (&value, &bits, sizeof (value));
            result = value;
            return true;
        }

        case boolTrueMarker:
        case boolFalseMarker:
            // The bool markers carry no bytes, so their slice must be exactly one byte long. Any
            // extra byte fails the fill check in readVar.
            result = (marker == boolTrueMarker);
            return true;

        case stringMarker:
        {
            // UTF-8 followed by one terminating zero, which is the only zero in it.
            if (remaining == 0 ||
                static_cast<const juce::uint8*> (std::memchr (position, 0, remaining)) != end - 1 ||
                ! isValidUtf8 (position, remaining - 1))
                return false;
            // Example: a payload of 'a', 'b', 0 gives remaining 3. memchr finds the zero at end -
            // 1, and the string is built from 2 bytes.
            result = juce::String::fromUTF8 (reinterpret_cast<const char*> (position),
                                             static_cast<int> (remaining) - 1);
            position = end;
            return true;
        }

        case arrayMarker:
        {
            int numElements = 0;

            // An array counts toward the nesting cap the same way a tree does. Its elements are
            // read at depth + 1, and an array at depth 32 or deeper is refused.
            if (depth >= maxNestingDepth || ! readCount (numElements))
                return false;

            juce::Array<juce::var> elements;

            for (int i = 0; i < numElements; ++i)
            {
                juce::var element;

                if (! readVar (element, depth + 1))
                    return false;

                elements.add (std::move (element));
            }

            result = std::move (elements);
            return true;
        }

        case binaryMarker:
            // A binary value takes the rest of the slice; a slice with no bytes left gives an
            // empty block.
            result = juce::MemoryBlock (position, remaining);
            position = end;
            return true;

        default:
            result = juce::var();
            // The rest of the slice is skipped, so the fill check in readVar still passes for an
            // unknown marker.
            position = end;
            return true;
    }
}

bool StateChunkReader::readName (juce::String& result)
{
    const auto remaining = remainingBytes();
    // With no bytes left, memchr finds no zero and the name fails. The search never goes past end.
    const auto* terminator = static_cast<const juce::uint8*> (std::memchr (position, 0, remaining));

    if (terminator == nullptr || terminator == position)
        return false;

    const auto length = (std::size_t) (terminator - position);

    if (! isValidUtf8 (position, length))
        return false;

    result = juce::String::fromUTF8 (reinterpret_cast<const char*> (position), static_cast<int> (length));
    // The cursor moves past the terminator only when the name is accepted.
    position = terminator + 1;
    return true;
}

bool StateChunkReader::readCompressedInt (int& result)
{
    if (position == end)
        return false;

    // A size byte (bit 7: negative, bits 0-6: number of magnitude bytes, at most 4), then the
    // magnitude, little-endian.
    const auto sizeByte = *position++;
    // Example: the bytes 82 10 27 give a size byte of 0x82 (not negative, 2 magnitude bytes) and
    // the magnitude 0x2710, which is 10000.
    const auto numBytes = sizeByte & 0x7f;
    juce::uint64 magnitude = 0;

    if (numBytes > 4 || ! readLittleEndian (magnitude, numBytes))
        return false;

    const auto value =
        (sizeByte & 0x80) != 0 ? -static_cast<juce::int64> (magnitude) : static_cast<juce::int64> (magnitude);

    // Four magnitude bytes can hold up to 2^32 - 1 in either sign, which is beyond int. Only
    // values from INT_MIN to INT_MAX pass.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;

    result = static_cast<int> (value);
    return true;
}

// A count must also be non-negative.
bool StateChunkReader::readCount (int& result)
{
    // Every element takes at least one byte, so a count beyond the remaining bytes is a lie.
    return readCompressedInt (result) && result >= 0 && static_cast<std::size_t> (result) <= remainingBytes();
}

bool StateChunkReader::readLittleEndian (juce::uint64& result, int numBytes)
{
    // Reading zero bytes always succeeds and gives 0.
    if (remainingBytes() < static_cast<std::size_t> (numBytes))
        return false;

    result = 0;

    // Byte i fills bits 8i to 8i + 7.
    for (int i = 0; i < numBytes; ++i)
        result |= static_cast<juce::uint64> (position[i]) << (8 * i);

    position += numBytes;
    return true;
}
