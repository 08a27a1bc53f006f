/*
 * Describes a JUCE processor to an AAX host. GetEffectDescriptions gets a new effect descriptor
 * from the collection, fills it through getPlugInDescription, then registers it with the
 * manufacturer and package details. getPlugInDescription creates a temporary processor to read
 * names, meter count and bus support. For each pair of input and output stem formats that
 * completeBusesLayout turns into a layout, it has createDescriptor fill a new component.
 * createDescriptor declares the context fields in Port order, then hands a property map over with
 * the process procedure, and plugInIds collects native identifiers across these calls.
 */
#include "EffectDescription.h"

#include "StemFormatLayouts.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace aax
{
namespace
{
constexpr auto effectIdentifier = "com.brelix.VESKAR";
constexpr uint32_t effectCategory = 0x2000;

/** The fields of the wrapper's algorithm context; the host fills them in this order, with no gaps. */
enum Port : PortId
{
    inputChannels = 0,
    outputChannels,
    bufferLength,
    bypass,
    midiNodeIn,
    midiNodeOut,
    pluginInstance,
    preparedFlag,
    meterTapBuffers,
    sideChainBuffers
};

// Sizes of the wrapper's context fields on a 64-bit host: a pointer or a 32-bit flag.
constexpr uint32_t pointerFieldSize = 8;
constexpr uint32_t flagFieldSize = 4;

// One bit per MIDI channel.
constexpr uint32_t allChannels = 0xffff;

// Failed results are asserted, not returned, so a rejected call does not stop the description.
void check (Result result)
{
    jassertquiet (result == success);
}

bool isMeterParameter (const juce::AudioProcessorParameter& parameter)
{
    // JUCE's meter categories are the ones of group 2 in the category's top 16 bits.
    return ((unsigned (parameter.getCategory()) & 0xffff0000u) >> 16) == 2;
}

int countMeterParameters (const juce::AudioProcessor& processor)
{
    const auto& parameters = processor.getParameters();
    const auto isMeter = [] (auto* parameter) { return isMeterParameter (*parameter); };
    return int (std::count_if (parameters.begin(), parameters.end(), isMeter));
}

void addMeterTaps (ComponentDescriptor& component, int numMeters)
{
    if (numMeters <= 0)
    {
        // The context has no gaps, so the unused meter field still takes a pointer's room.
        check (component.addPrivateData (meterTapBuffers, pointerFieldSize));
        return;
    }

    std::vector<TypeId> meterIds;

    // Meter identifiers are consecutive from the "Metr" code, so three meters get that code plus
    // 0, 1 and 2.
    for (int i = 0; i < numMeters; ++i)
        meterIds.push_back (fourCharCode ("Metr") + TypeId (i));

    check (component.addMeters (meterTapBuffers, meterIds.data(), uint32_t (meterIds.size())));
}
} // namespace

std::unique_ptr<juce::AudioProcessor> createAaxProcessor()
{
    return juce::createPluginFilterOfType (juce::AudioProcessor::wrapperType_AAX);
}

Result GetEffectDescriptions (Collection& collection, const WrapperProcedures& procedures)
{
    // Keeps JUCE's GUI support initialised while the processor is created and queried within this
    // call.
    const juce::ScopedJuceInitialiser_GUI guiSupport;

    std::unique_ptr<const FeatureInfo> stemFormatInfo;

    if (const auto* host = collection.descriptionHost())
        stemFormatInfo = host->acquireFeatureProperties (stemFormatFeature);

    auto* descriptor = collection.newDescriptor();

    // Without a descriptor nothing is described or registered, and the host gets nullObjectError.
    if (descriptor == nullptr)
        return nullObjectError;

    getPlugInDescription (*descriptor, procedures);

    check (collection.addEffect (effectIdentifier, descriptor));
    check (collection.setManufacturerName (JucePlugin_Manufacturer));
    check (collection.addPackageName (JucePlugin_Desc));
    check (collection.addPackageName (JucePlugin_Name));
    check (collection.setPackageVersion (JucePlugin_VersionCode));
    return success;
}

void getPlugInDescription (EffectDescriptor& descriptor,
                           const WrapperProcedures& procedures,
                           const ProcessorFactory& makeProcessor)
{
    const auto processor = makeProcessor();
    jassert (processor != nullptr);

    auto names = processor->getAlternateDisplayNames();
    // The plug-in name goes first. removeDuplicates (false) compares case-sensitively and keeps
    // the first copy of each name, so the plug-in name stays first even when an alternate name
    // repeats it.
    names.insert (0, JucePlugin_Name);
    names.removeDuplicates (false);

    for (const auto& name : names)
        check (descriptor.addName (name.toRawUTF8()));

    check (descriptor.addCategory (effectCategory));

    const auto numMeters = countMeterParameters (*processor);

    check (descriptor.addProcPtr (procedures.createEffectGui, ProcedureKind::effectGui));
    check (descriptor.addProcPtr (procedures.createEffectParameters, ProcedureKind::effectParameters));

    // A direction without buses is described once, with no format.
    static constexpr std::array<StemFormat, 1> noFormat { stemFormatNone };
    // A direction with a bus offers all 34 formats, and one without offers only stemFormatNone, so
    // the nested loop still runs. With both inputs and outputs that is 34 x 34 pairs; with no
    // input buses it is 1 x 34.
    const auto formatsFor = [&] (bool isInput) -> std::span<const StemFormat>
    {
        if (processor->getBusCount (isInput) > 0)
            return stemFormats;

        return noFormat;
    };
    const auto inputFormats = formatsFor (true);
    const auto outputFormats = formatsFor (false);

    juce::Array<int32_t> plugInIds;

    for (auto inputFormat : inputFormats)
    {
        for (auto outputFormat : outputFormats)
        {
            const auto layout = completeBusesLayout (*processor,
                                                     getChannelSetForStemFormat (inputFormat),
                                                     getChannelSetForStemFormat (outputFormat));

            // A pair for which completeBusesLayout gives no layout gets no component.
            if (! layout.has_value())
                continue;

            // A null component descriptor skips this pair without an error.
            if (auto* component = descriptor.newComponentDescriptor())
            {
                createDescriptor (*component,
                                  *layout,
                                  *processor,
                                  plugInIds,
                                  numMeters,
                                  procedures.processNative);
                check (descriptor.addComponent (component));
            }
        }
    }
}

void createDescriptor (ComponentDescriptor& component,
                       const juce::AudioProcessor::BusesLayout& fullLayout,
                       juce::AudioProcessor& processor,
                       juce::Array<int32_t>& plugInIds,
                       int numMeters,
                       ProcPtr processProcedure)
{
    const auto mainInput = fullLayout.getMainInputChannelSet();
    const auto mainOutput = fullLayout.getMainOutputChannelSet();

    check (component.addAudioIn (inputChannels));
    check (component.addAudioOut (outputChannels));
    check (component.addAudioBufferLength (bufferLength));
    check (component.addDataInPort (bypass, flagFieldSize));

    if (processor.acceptsMidi())
        check (component.addMidiNode (midiNodeIn, MidiNodeType::localInput, JucePlugin_Name, allChannels));

    if (processor.producesMidi())
    {
        const auto* name = JucePlugin_Name " Out";
        check (component.addMidiNode (midiNodeOut, MidiNodeType::localOutput, name, allChannels));
    }

    // The instance pointer and prepared flag are declared only by their sizes, with no meaning
    // given to the host.
    check (component.addPrivateData (pluginInstance, pointerFieldSize));
    check (component.addPrivateData (preparedFlag, flagFieldSize));
    addMeterTaps (component, numMeters);

    auto* properties = component.newPropertyMap();
    jassert (properties != nullptr);

    if (properties == nullptr)
        return;

    // Both identifiers come from the same main input and output sets, and only the native one is
    // recorded in plugInIds.
    const auto nativeId = getDefaultPlugInId (mainInput, mainOutput, false);
    const auto audioSuiteId = getDefaultPlugInId (mainInput, mainOutput, true);
    jassert (! plugInIds.contains (nativeId)); // the host tells components apart by this identifier
    plugInIds.add (nativeId);

    check (properties->addProperty (PropertyId::manufacturerId, JucePlugin_ManufacturerCode));
    check (properties->addProperty (PropertyId::productId, JucePlugin_PluginCode));
    check (properties->addProperty (PropertyId::canBypass, 1));
    check (properties->addProperty (PropertyId::inputStemFormat, getStemFormatForChannelSet (mainInput)));
    check (properties->addProperty (PropertyId::outputStemFormat, getStemFormatForChannelSet (mainOutput)));
    check (properties->addProperty (PropertyId::hasNoEditor, processor.hasEditor() ? 0 : 1));
    check (properties->addProperty (PropertyId::nativePlugInId, nativeId));
    check (properties->addProperty (PropertyId::audioSuitePlugInId, audioSuiteId));
    check (properties->addProperty (PropertyId::hostFlag304, 1));
    check (properties->addProperty (PropertyId::hostFlag352, 1));
    check (properties->addProperty (PropertyId::hostFlag309, 1));

    // A mono second input bus is offered as the side-chain input. Otherwise the side-chain field
    // still takes a pointer's room, so the context keeps no gaps.
    if (fullLayout.getChannelSet (true, 1) == juce::AudioChannelSet::mono())
    {
        check (component.addSideChainIn (sideChainBuffers));
        check (properties->addProperty (PropertyId::supportsSideChainInput, 1));
    }
    else
    {
        check (component.addPrivateData (sideChainBuffers, pointerFieldSize));
    }

    // The property map goes to the host together with the process procedure, as the last step for
    // this component.
    check (component.addProcessProcNative (processProcedure, properties));
}
} // namespace aax
