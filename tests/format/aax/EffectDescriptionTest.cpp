/*
 * Runs `aax::GetEffectDescriptions` against recording fakes of the host's collection, effect,
 * component and property map, then checks what was registered. It expects one effect with its
 * package identity, names, category and GUI and parameter procedures. It expects one component per
 * stem format, in a fixed order, with equal input and output and a fixed list of ports and
 * properties. It checks that native ids are unique, and that feature info and temporary processors
 * are released before the call returns. `createDescriptor` is also called directly to check the
 * sidechain and meter variants.
 */
#include "EffectDescription.h"

#include "AaxStemFormat.h"
#include "Processor.h"
#include "format/aax/RecordingCollection.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// These empty functions only provide distinct addresses to compare against the recorded
// procedures.
void createGui() {}
void createParameters() {}
void process() {}

const aax::WrapperProcedures procedures { &createGui, &createParameters, &process };

// The audio-suite id of each component is its native id moved from this base to
// `audioSuiteIdBase`.
constexpr auto nativeIdBase = aax::fourCharCode ("jcaa");
constexpr auto audioSuiteIdBase = aax::fourCharCode ("jyaa");

/** The stem formats as index and channel count, in the order the host must receive them. */
constexpr std::pair<int, int> expectedFormats[] {
    { 0, 1 },   { 1, 2 },   { 2, 3 },   { 3, 4 },   { 4, 4 },   { 5, 5 },   { 6, 6 },   { 7, 6 },
    { 8, 7 },   { 9, 7 },   { 10, 8 },  { 11, 7 },  { 12, 8 },  { 20, 9 },  { 13, 10 }, { 14, 4 },
    { 18, 9 },  { 19, 16 }, { 21, 7 },  { 22, 8 },  { 23, 9 },  { 24, 10 }, { 25, 11 }, { 26, 12 },
    { 35, 13 }, { 36, 14 }, { 27, 13 }, { 28, 14 }, { 29, 15 }, { 30, 16 }, { 31, 25 }, { 32, 36 },
    { 33, 49 }, { 34, 64 }
};

// Reads the last value set for `id` in the component's first property map. An absent property
// gives -1, so any equality check against it fails. `at(0)` throws if the component has no map.
aax::PropertyValue property (const RecordingComponentDescriptor& component, aax::PropertyId id)
{
    return component.propertyMaps.at (0)->find (id).value_or (-1);
}

class EffectDescriptionTest : public testing::Test
{
protected:
    // Connects the host before describing. The test that calls `GetEffectDescriptions` directly
    // leaves the host null.
    aax::Result describe()
    {
        collection.host = &host;
        return aax::GetEffectDescriptions (collection, procedures);
    }

    const RecordingEffectDescriptor& effect() const { return *collection.effects.at (0).second; }

    RecordingDescriptionHost host;
    RecordingCollection collection;
};

TEST_F (EffectDescriptionTest, RegistersOneEffectWithThePackageIdentity)
{
    ASSERT_EQ (describe(), aax::success);

    ASSERT_EQ (collection.effects.size(), 1u);
    EXPECT_EQ (collection.effects[0].first, "com.brelix.VESKAR");
    EXPECT_NE (collection.effects[0].second, nullptr);
    EXPECT_EQ (collection.manufacturerName, "Brelix");
    EXPECT_EQ (collection.packageNames, (std::vector<std::string> { "VESKAR", "VESKAR" }));
    EXPECT_EQ (collection.packageVersion, 0x00010001u);

    ASSERT_EQ (host.requested.size(), 1u);
    EXPECT_EQ (host.requested[0], aax::stemFormatFeature);
    // `held` counts feature-info objects still alive, so 0 means each acquired one was destroyed
    // before the call returned.
    EXPECT_EQ (host.held, 0) << "the stem-format feature information must be released";
}

TEST_F (EffectDescriptionTest, NamesCategoryAndFactories)
{
    ASSERT_EQ (describe(), aax::success);

    EXPECT_EQ (effect().names, (std::vector<std::string> { "VESKAR", "VESKAR 1.0.1" }));
    EXPECT_EQ (effect().categories, (std::vector<uint32_t> { 0x2000 }));

    using Kind = aax::ProcedureKind;
    const std::vector<std::pair<Kind, aax::ProcPtr>> expected {
        { Kind::effectGui, &createGui },
        { Kind::effectParameters, &createParameters },
    };
    // The process procedure is not an effect-level procedure; each component registers it instead.
    EXPECT_EQ (effect().procedures, expected);
}

TEST_F (EffectDescriptionTest, OneComponentPerStemFormatWithEqualInputAndOutput)
{
    ASSERT_EQ (describe(), aax::success);
    // Components must come in table order, because component i is compared with
    // `expectedFormats[i]`.
    ASSERT_EQ (effect().components.size(), std::size (expectedFormats));

    for (size_t i = 0; i < effect().components.size(); ++i)
    {
        const auto& component = *effect().components[i];
        const auto [index, channels] = expectedFormats[i];
        SCOPED_TRACE ("component " + std::to_string (i));

        ASSERT_EQ (component.propertyMaps.size(), 1u);
        // A stem format packs the index above the channel count, so {20, 9} gives 20 * 65536 + 9 =
        // 1310729.
        EXPECT_EQ (property (component, aax::PropertyId::inputStemFormat), index * 65536 + channels);
        EXPECT_EQ (property (component, aax::PropertyId::outputStemFormat), index * 65536 + channels);
    }
}

TEST_F (EffectDescriptionTest, EveryComponentDeclaresPortsPropertiesAndProcessProcedure)
{
    ASSERT_EQ (describe(), aax::success);

    // JUCE completes every main layout with a mono sidechain, which this processor takes.
    const std::vector<std::string> expectedPorts { "audioIn 0",
                                                   "audioOut 1",
                                                   "bufferLength 2",
                                                   "dataIn 3 size 4",
                                                   "midiNode 4 localInput \"VESKAR\" mask 65535",
                                                   "privateData 6 size 8",
                                                   "privateData 7 size 4",
                                                   "privateData 8 size 8",
                                                   "sideChainIn 9" };

    for (size_t i = 0; i < effect().components.size(); ++i)
    {
        const auto& component = *effect().components[i];
        SCOPED_TRACE ("component " + std::to_string (i));

        // Each string follows `record`'s "kind id details" form, so port ids, sizes and the MIDI
        // node are compared as one string each.
        EXPECT_EQ (component.ports, expectedPorts);

        ASSERT_EQ (component.propertyMaps.size(), 1u);
        const auto format = aax::makeStemFormat (expectedFormats[i].first, expectedFormats[i].second);
        // The native id differs per component, so it is read back here and checked separately in
        // `NativeIdentifiersAreJuceDefaultsAndUnique`.
        const auto nativeId = property (component, aax::PropertyId::nativePlugInId);

        using P = aax::PropertyId;
        const std::vector<RecordingPropertyMap::Entry> expectedProperties {
            { P::manufacturerId, int32_t (aax::fourCharCode ("Brlx")) },
            { P::productId, int32_t (aax::fourCharCode ("Vskr")) },
            { P::canBypass, 1 },
            { P::inputStemFormat, format },
            { P::outputStemFormat, format },
            { P::hasNoEditor, 0 },
            { P::nativePlugInId, nativeId },
            { P::audioSuitePlugInId, int32_t (nativeId - nativeIdBase + audioSuiteIdBase) },
            { P::hostFlag304, 1 },
            { P::hostFlag352, 1 },
            { P::hostFlag309, 1 },
            { P::supportsSideChainInput, 1 }
        };
        // Comparing the whole vector also fixes the order and rules out extra properties.
        EXPECT_EQ (component.propertyMaps[0]->entries, expectedProperties);

        ASSERT_EQ (component.processProcedures.size(), 1u);
        EXPECT_EQ (component.processProcedures[0].procedure, &process);
        // The process procedure must carry the same map the component filled, not a copy.
        EXPECT_EQ (component.processProcedures[0].properties, component.propertyMaps[0].get());
    }
}

TEST_F (EffectDescriptionTest, NativeIdentifiersAreJuceDefaultsAndUnique)
{
    ASSERT_EQ (describe(), aax::success);

    std::set<aax::PropertyValue> nativeIds, audioSuiteIds;

    for (const auto* component : effect().components)
    {
        nativeIds.insert (property (*component, aax::PropertyId::nativePlugInId));
        audioSuiteIds.insert (property (*component, aax::PropertyId::audioSuitePlugInId));
    }

    // A set as large as the component list means no two components share an id.
    EXPECT_EQ (nativeIds.size(), effect().components.size());
    EXPECT_EQ (audioSuiteIds.size(), effect().components.size());

    // JUCE numbers disabled 0, mono 1 and stereo 2, input in the second-lowest byte: sessions saved with
    // a JUCE build of the plug-in find these components again.
    const auto nativeIdOf = [this] (size_t i)
    { return property (*effect().components[i], aax::PropertyId::nativePlugInId); };
    // Component 0 is format {0, 1}, mono in and out, so both bytes hold 1; component 1 is stereo,
    // so both hold 2.
    EXPECT_EQ (nativeIdOf (0), int32_t (nativeIdBase + 0x0101));
    EXPECT_EQ (nativeIdOf (1), int32_t (nativeIdBase + 0x0202));
}

TEST_F (EffectDescriptionTest, WithoutDescriptorNothingIsRegistered)
{
    // Makes `newDescriptor` return null, as a host that cannot create one would.
    collection.givesDescriptors = false;

    EXPECT_EQ (describe(), -20004);
    EXPECT_TRUE (collection.effects.empty());
    EXPECT_FALSE (collection.manufacturerName.has_value());
    EXPECT_TRUE (collection.packageNames.empty());
    EXPECT_FALSE (collection.packageVersion.has_value());
    // Nothing acquired, or everything released: either way no feature info is left held.
    EXPECT_EQ (host.held, 0);
}

TEST_F (EffectDescriptionTest, WithoutDescriptionHostTheEffectIsStillDescribed)
{
    // `collection.host` stays null here, so `descriptionHost()` returns null; all components must
    // still be described.
    EXPECT_EQ (aax::GetEffectDescriptions (collection, procedures), aax::success);
    ASSERT_EQ (collection.effects.size(), 1u);
    EXPECT_EQ (effect().components.size(), std::size (expectedFormats));
}

// Counts constructions and live instances in static counters shared across the whole test run.
class TrackedProcessor final : public Processor
{
public:
    TrackedProcessor()
    {
        ++built;
        ++alive;
    }

    ~TrackedProcessor() override { --alive; }

    static inline int built = 0;
    static inline int alive = 0;
};

TEST (EffectDescription, TemporaryProcessorIsGoneWhenTheDescriptionReturns)
{
    // `built` is compared as a difference because earlier tests may have built processors; `alive`
    // must be back to zero outright.
    const auto builtBefore = TrackedProcessor::built;
    RecordingEffectDescriptor descriptor;
    // The factory lambda is the only way the description obtains a processor, and it must be
    // called once and its result destroyed before the call returns.
    aax::getPlugInDescription (descriptor, procedures, [] { return std::make_unique<TrackedProcessor>(); });

    EXPECT_EQ (TrackedProcessor::built - builtBefore, 1);
    EXPECT_EQ (TrackedProcessor::alive, 0);
    EXPECT_EQ (descriptor.components.size(), std::size (expectedFormats));
}

TEST (EffectDescription, DescriptionProcessorIsThePluginTypedAsAax)
{
    const auto processor = aax::createAaxProcessor();

    EXPECT_NE (dynamic_cast<Processor*> (processor.get()), nullptr);
    EXPECT_EQ (processor->wrapperType, juce::AudioProcessor::wrapperType_AAX);
}

TEST (EffectDescription, ComponentFollowsSidechainAndMeters)
{
    using Set = juce::AudioChannelSet;

    // Each case pairs a sidechain layout and meter count with the ports 7 and 8 it expects, and
    // whether the sidechain property is set.
    struct Case
    {
        const char* name;
        Set sideChain;
        int numMeters;
        std::string meterPort, sideChainPort;
        bool sideChainProperty;
    };

    // Only a mono sidechain gives the `sideChainIn` port and property; stereo and disabled ones
    // get a private-data port instead. Two meters turn the port at 8 into a meters port.
    const Case cases[] {
        { "stereo sidechain", Set::stereo(), 0, "privateData 8 size 8", "privateData 9 size 8", false },
        { "disabled sidechain", Set::disabled(), 0, "privateData 8 size 8", "privateData 9 size 8", false },
        { "two meters", Set::mono(), 2, "meters 8 Metr Mets", "sideChainIn 9", true },
    };

    Processor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = { Set::stereo(), c.sideChain };
        layout.outputBuses = { Set::stereo() };

        RecordingComponentDescriptor component;
        // `ids` gains one entry for each `createDescriptor` call.
        juce::Array<int32_t> ids;
        aax::createDescriptor (component, layout, processor, ids, c.numMeters, &process);

        // Every case declares nine ports, so only their kinds at positions 7 and 8 differ.
        ASSERT_EQ (component.ports.size(), 9u);
        EXPECT_EQ (component.ports[7], c.meterPort);
        EXPECT_EQ (component.ports[8], c.sideChainPort);
        EXPECT_EQ (component.propertyMaps.at (0)->find (aax::PropertyId::supportsSideChainInput).has_value(),
                   c.sideChainProperty);
        EXPECT_EQ (ids.size(), 1);
    }
}
} // namespace
