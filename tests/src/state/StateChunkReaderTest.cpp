/*
 * Checks StateChunkReader::read against what juce::ValueTree::writeToStream produces and against
 * hand-built malformed chunks. The helpers serialize trees (toChunk), build raw byte streams in
 * the same format (RawChunk, treeWithRawVar), and make random, state-like or deeply nested trees.
 * The round-trip test requires the read tree to be equivalent and to serialize back to identical
 * bytes. The other tests require no valid tree for every truncation and every listed hostile
 * chunk, valid trees right at the nesting and size caps, and void for an unknown var marker, as
 * juce's own reader gives.
 */
#include "state/StateChunkReader.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock toChunk (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

juce::ValueTree read (const juce::MemoryBlock& chunk)
{
    return StateChunkReader::read (chunk.getData(), chunk.getSize());
}

/** Raw bytes in the stream format, for chunks that juce::ValueTree::writeToStream cannot make. */
struct RawChunk
{
    // Writes the string followed by its zero terminator, the way type and property names appear in
    // the stream.
    RawChunk& text (const char* t)
    {
        stream.writeString (t);
        return *this;
    }

    RawChunk& number (int n)
    {
        // Writes n in the compressed form used for counts and var lengths, so negative or huge
        // values that no real tree would produce can be announced.
        stream.writeCompressedInt (n);
        return *this;
    }

    RawChunk& bytes (std::initializer_list<juce::uint8> values)
    {
        // Writes each byte exactly as given, for var payloads and malformed encodings.
        for (auto b : values)
            stream.writeByte (static_cast<char> (b));
        return *this;
    }

    // Lets a chained builder be passed wherever a juce::MemoryBlock is expected, as in the cases
    // table below.
    operator juce::MemoryBlock() const { return stream.getMemoryBlock(); }

    juce::MemoryOutputStream stream;
};

juce::var randomVar (juce::Random& random, int depth)
{
    // At depth 0 the range is 0 to 7, which leaves out the array case in default so the recursion
    // stops; with the depth of 2 that randomTree passes, arrays nest at most two levels.
    switch (random.nextInt (depth > 0 ? 9 : 8))
    {
        case 0:
            return {};
        case 1:
            return random.nextInt();
        case 2:
            return random.nextInt64();
        case 3:
            // Spreads doubles over about -5e5 to 5e5 so both signs occur.
            return random.nextDouble() * 1e6 - 5e5;
        case 4:
            return random.nextBool();
        case 5:
            // A non-empty string with a random number appended, so strings differ between
            // properties.
            return juce::String (juce::CharPointer_UTF8 ("r\xc3\xa9sonance \xe2\x89\x88 \xf0\x9f\x94\x8a ")) +
                   juce::String (random.nextInt());
        case 6:
            // The empty string is its own case, distinct from void in case 0.
            return juce::String();
        case 7:
        {
            // Between 0 and 39 random bytes, so empty blocks are covered too.
            juce::MemoryBlock block (static_cast<size_t> (random.nextInt (40)));
            random.fillBitsRandomly (block.getData(), block.getSize());
            return block;
        }
        default:
        {
            juce::Array<juce::var> elements;
            // Zero to three elements, each built one level shallower.
            for (int i = random.nextInt (4); --i >= 0;)
                elements.add (randomVar (random, depth - 1));
            return elements;
        }
    }
}

juce::ValueTree randomTree (juce::Random& random, int depth)
{
    // Only five type names, so siblings often share a type.
    juce::ValueTree tree ("t" + juce::String (random.nextInt (5)));

    // Counting down gives the names p(n-1) down to p0, all distinct, so no property is set twice.
    for (int i = random.nextInt (6); --i >= 0;)
        tree.setProperty ("p" + juce::String (i), randomVar (random, 2), nullptr);

    // Children only while depth remains: randomTree (random, 3) makes trees up to four levels
    // deep, counting the root.
    if (depth > 0)
        for (int i = random.nextInt (4); --i >= 0;)
            tree.appendChild (randomTree (random, depth - 1), nullptr);

    return tree;
}

/** A tree like the plug-in's state: parameters, root properties and the editor's child. */
juce::ValueTree stateLikeTree()
{
    juce::ValueTree tree ("Processor");
    tree.setProperty ("productVersion", "1.0.1+67abf06", nullptr);
    tree.setProperty ("chunkVersion", 1, nullptr);
    // Stored as int64 so the round trip also covers that var type.
    tree.setProperty ("presetIndexProperty", (juce::int64)6, nullptr);

    for (auto id : { "lowBandShift", "lowBandOnOff", "resolution", "splitFreq" })
        tree.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", 12.5 } }), nullptr);

    tree.appendChild (juce::ValueTree ("EDITOR").setProperty ("LastHeight", 700, nullptr), nullptr);
    return tree;
}

/** A chain of nested children, numLevels trees deep counting the root. */
juce::ValueTree nestedTree (int numLevels)
{
    juce::ValueTree root ("n");
    // leaf is a handle to the same shared node as root, so appending to it grows the tree under
    // root.
    auto leaf = root;

    // For numLevels 3 this appends two children, giving root, child and grandchild; numLevels of 1
    // or less leaves a lone root.
    for (int i = 1; i < numLevels; ++i)
    {
        juce::ValueTree child ("n");
        leaf.appendChild (child, nullptr);
        leaf = child;
    }

    return root;
}

/** Root "R" with one property "p" holding a var of the given declared length and payload, and no
    children. */
juce::MemoryBlock treeWithRawVar (int declaredLength, std::initializer_list<juce::uint8> payload)
{
    // Stream layout: type, property count, name, declared var length, var bytes whose first is the
    // type marker, then a zero child count. The declared length need not match the payload, which
    // lets the cases try each mismatch.
    return RawChunk().text ("R").number (1).text ("p").number (declaredLength).bytes (payload).number (0);
}
} // namespace

TEST (StateChunkReaderTest, ReadsWhatValueTreeWritesByteForByte)
{
    juce::Random random (20240613);

    for (int i = 0; i < 300; ++i)
    {
        // Case 0 is the state-like tree; the rest are random trees up to depth 3 from a fixed
        // seed, so failures reproduce.
        const auto original = i == 0 ? stateLikeTree() : randomTree (random, 3);
        const auto chunk = toChunk (original);
        const auto tree = read (chunk);

        ASSERT_TRUE (tree.isValid()) << i;
        EXPECT_TRUE (tree.isEquivalentTo (original)) << i;
        // Byte equality also proves that property order and each var's type survive the read,
        // which equivalence alone does not.
        EXPECT_EQ (toChunk (tree), chunk) << i;
    }
}

TEST (StateChunkReaderTest, EveryTruncationGivesNoTree)
{
    const auto chunk = toChunk (stateLikeTree());

    // Every prefix, from empty up to one byte short, must be refused, so a partly read tree is
    // never accepted.
    for (size_t size = 0; size < chunk.getSize(); ++size)
        EXPECT_FALSE (StateChunkReader::read (chunk.getData(), size).isValid()) << size << " bytes";
}

TEST (StateChunkReaderTest, RefusesMalformedAndHostileChunks)
{
    // Serializes a tree with one zero-filled binary property of the given size; at maxChunkSize
    // the headers push the chunk past the cap.
    const auto largeBinary = [] (std::size_t size)
    {
        juce::ValueTree tree ("R");
        tree.setProperty ("blob", juce::MemoryBlock (size, true), nullptr);
        return toChunk (tree);
    };

    const struct
    {
        const char* name;
        juce::MemoryBlock chunk;
    } cases[] = {
        { "empty type", RawChunk().text ("").number (0).number (0) },
        { "2^31-1 properties announced", RawChunk().text ("R").number (0x7fffffff).text ("a") },
        { "negative property count", RawChunk().text ("R").number (-1) },
        { "2^31-1 children announced", RawChunk().text ("R").number (0).number (0x7fffffff) },
        { "2^31-1 array elements announced", treeWithRawVar (6, { 7, 0x04, 0xff, 0xff, 0xff, 0x7f }) },
        { "2 GB binary announced",
          RawChunk().text ("R").number (1).text ("p").number (0x7fffffff).bytes ({ 8 }) },
        { "string without its zero", treeWithRawVar (3, { 5, 'a', 'b' }) },
        { "string with an inner zero", treeWithRawVar (4, { 5, 'a', 0, 0 }) },
        { "int shorter than four bytes", treeWithRawVar (3, { 1, 1, 2 }) },
        { "bool with a stray byte", treeWithRawVar (2, { 2, 0 }) },
        { "var length past the end", treeWithRawVar (9, { 4, 0, 0 }) },
        { "negative var length", treeWithRawVar (-3, { 1, 0, 0, 0, 0 }) },
        { "five-byte compressed int", RawChunk().text ("R").bytes ({ 5, 1, 1, 1, 1, 1 }) },
        { "invalid UTF-8 in a name", RawChunk().bytes ({ 0xc3, 0 }).number (0).number (0) },
        // Forms juce::String takes but would write back with other lengths, shifting what follows.
        { "overlong UTF-8 in a name", RawChunk().bytes ({ 'P', 0xc1, 0xad, 0 }).number (0).number (0) },
        { "overlong UTF-8 in a string", treeWithRawVar (5, { 5, 0xe0, 0x81, 0xad, 0 }) },
        { "UTF-8 surrogate", treeWithRawVar (5, { 5, 'a', 0xed, 0xa0, 0x80, 0 }) },
        { "UTF-8 beyond U+10FFFF", treeWithRawVar (6, { 5, 0xf4, 0x90, 0x80, 0x80, 0 }) },
        { "empty property name", RawChunk().text ("R").number (1).text ("").number (0).number (0) },
        { "property name repeated",
          RawChunk().text ("R").number (2).text ("p").number (1).bytes ({ 8 }).text ("p").number (1).bytes (
              { 8 }) },
        { "child with an empty type",
          RawChunk().text ("R").number (0).number (1).text ("").number (0).number (0) },
        { "trees nested too deeply", toChunk (nestedTree (StateChunkReader::maxNestingDepth + 2)) },
        { "larger than the cap", largeBinary (StateChunkReader::maxChunkSize) },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (read (c.chunk).isValid()) << c.name;

    // Null data with a non-zero size must also give an invalid tree.
    EXPECT_FALSE (StateChunkReader::read (nullptr, 100).isValid());
}

TEST (StateChunkReaderTest, AcceptsTheLimitsItself)
{
    // A chain of maxNestingDepth + 1 trees is accepted, while the chain of maxNestingDepth + 2
    // above is refused, so the cap lies exactly between them.
    EXPECT_TRUE (read (toChunk (nestedTree (StateChunkReader::maxNestingDepth + 1))).isValid());
    // Bytes after the root's complete structure do not make the read fail.
    EXPECT_TRUE (
        read (RawChunk().text ("R").number (0).number (0).text ("trailing bytes are ignored")).isValid());

    juce::ValueTree big ("R");
    // Staying 64 bytes below the cap leaves room for the type, name and length headers.
    big.setProperty ("blob", juce::MemoryBlock (StateChunkReader::maxChunkSize - 64, true), nullptr);
    const auto chunk = toChunk (big);
    // Makes sure the chunk really is within the cap; otherwise the next check would be testing a
    // refusal.
    ASSERT_LE (chunk.getSize(), StateChunkReader::maxChunkSize);
    EXPECT_TRUE (read (chunk).isEquivalentTo (big));
}

TEST (StateChunkReaderTest, UnknownVarTypesReadAsVoidLikeJuceDoes)
{
    // Marker 9 is what juce::var writes for an undefined value; both readers turn it into void.
    const auto chunk = treeWithRawVar (3, { 9, 1, 2 });
    const auto tree = read (chunk);

    ASSERT_TRUE (tree.isValid());
    EXPECT_TRUE (tree.hasProperty ("p"));
    EXPECT_TRUE (tree["p"].isVoid());
    // Compares with juce's own reader on the same bytes, so both agree on the unknown marker.
    EXPECT_TRUE (tree.isEquivalentTo (juce::ValueTree::readFromData (chunk.getData(), chunk.getSize())));
}
