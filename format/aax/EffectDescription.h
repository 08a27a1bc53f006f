#pragma once

#include "AaxCollection.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace aax
{
/** The entry points of the AAX wrapper that the description registers with the host. */
struct WrapperProcedures
{
    ProcPtr createEffectGui = nullptr;
    ProcPtr createEffectParameters = nullptr;
    ProcPtr processNative = nullptr; ///< the algorithm callback, which runs the processor's processBlock
};

/** Builds the processor an effect is described from. */
using ProcessorFactory = std::function<std::unique_ptr<juce::AudioProcessor>()>;

/** The plug-in's processor as the AAX wrapper creates it: through createPluginFilter, typed as AAX. */
std::unique_ptr<juce::AudioProcessor> createAaxProcessor();

/** The module's description entry: describes the one effect of the module in the collection.

    Returns success, or nullObjectError (describing nothing) when the host gives no effect descriptor.
*/
Result GetEffectDescriptions (Collection& collection, const WrapperProcedures& procedures);

/** Adds names, category, factories and one component per supported pair of main stem formats.

    The processor is built by makeProcessor for the description and deleted before this returns.
*/
void getPlugInDescription (EffectDescriptor& descriptor,
                           const WrapperProcedures& procedures,
                           const ProcessorFactory& makeProcessor = createAaxProcessor);

/** Describes one full bus layout of the processor: ports, MIDI nodes, properties and process procedure.

    The native plug-in identifier is appended to plugInIds, which collects them over all components.
*/
void createDescriptor (ComponentDescriptor& component,
                       const juce::AudioProcessor::BusesLayout& fullLayout,
                       juce::AudioProcessor& processor,
                       juce::Array<int32_t>& plugInIds,
                       int numMeters,
                       ProcPtr processProcedure);
} // namespace aax
