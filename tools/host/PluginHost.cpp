#include "PluginHost.h"

#include "tools/HangGuard.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

// Long enough for any value text; hosts usually truncate to what they can show.
constexpr int maximumTextLength = 1024;
} // namespace

PluginHost::PluginHost (const juce::File& bundle)
{
    if (! bundle.exists())
        fail ("no plug-in at " + bundle.getFullPathName());

    formatManager.addFormat (new juce::VST3PluginFormat());

    juce::OwnedArray<juce::PluginDescription> found;
    formatManager.getFormat (0)->findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
        fail (bundle.getFullPathName() + " holds no VST3 plug-in that can be loaded");

    description = *found.getFirst();

    // The initial rate and block size only matter until the first prepare().
    juce::String error;
    instance = formatManager.createPluginInstance (description, 48000.0, 512, error);

    if (instance == nullptr)
        fail ("cannot create " + description.name + " from " + bundle.getFullPathName() + ": " + error);
}

PluginHost::~PluginHost() = default;

juce::AudioProcessorParameter* PluginHost::findParameter (const juce::String& identifier) const
{
    // JUCE's VST3 wrapper publishes a parameter's string identifier as its 32-bit hash with the top bit
    // cleared (some hosts reject negative parameter ids); the hosted parameter shows that number.
    const auto hash = static_cast<juce::uint32> (identifier.hashCode()) & 0x7fffffffu;
    const auto vstParameterId = juce::String (hash);

    for (auto* parameter : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == vstParameterId)
                return parameter;

    return nullptr;
}

void PluginHost::setParameter (const juce::String& identifier, const juce::String& valueText) const
{
    auto* parameter = findParameter (identifier);

    if (parameter == nullptr)
        fail (description.name + " has no parameter \"" + identifier + "\"");

    const auto text = valueText.trim();
    const auto setting = identifier + "=" + valueText;

    if (parameter->isDiscrete())
    {
        const auto numSteps = parameter->getNumSteps();
        juce::StringArray valueTexts;

        for (int step = 0; step < numSteps; ++step)
        {
            const auto normalised = static_cast<float> (step) / static_cast<float> (numSteps - 1);
            const auto stepText = parameter->getText (normalised, maximumTextLength);

            if (text == juce::String (step) || text.equalsIgnoreCase (stepText))
            {
                parameter->setValueNotifyingHost (normalised);
                return;
            }

            valueTexts.addIfNotAlreadyThere (stepText);
        }

        fail (setting + ": the value must be one of " + valueTexts.joinIntoString (", ") +
              " or an index from 0 to " + juce::String (numSteps - 1));
    }

    const auto parsed = parseDecimal (text);

    if (! parsed)
        fail (setting + ": the value is not a plain decimal number");

    const auto value = *parsed;

    // The plug-in's own texts of the range ends give the range in the parameter's units.
    const auto lowest = parameter->getText (0.0f, maximumTextLength).getDoubleValue();
    const auto highest = parameter->getText (1.0f, maximumTextLength).getDoubleValue();

    if (value < lowest || value > highest)
        fail (setting + ": the value is outside " + juce::String (lowest) + " .. " + juce::String (highest) +
              " " + parameter->getLabel());

    // The plug-in gets the number checked above, written out plainly, never the user's own text.
    constexpr int decimalsKept = 9;
    parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (value, decimalsKept)));
}

std::optional<double> PluginHost::parseDecimal (const juce::String& text)
{
    const auto body = text.startsWithChar ('-') || text.startsWithChar ('+') ? text.substring (1) : text;
    const auto integerPart = body.upToFirstOccurrenceOf (".", false, false);
    const auto fraction = body.fromFirstOccurrenceOf (".", false, false);

    if (! body.containsOnly ("0123456789.") || integerPart.length() + fraction.length() == 0 ||
        fraction.containsChar ('.'))
        return std::nullopt;

    // What is left is plain decimal notation, which strtod reads exactly as written.
    const auto digits = text.toStdString();
    const auto value = std::strtod (digits.c_str(), nullptr);
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

void PluginHost::prepare (double sampleRate, int maximumBlockSize) const
{
    instance->prepareToPlay (sampleRate, maximumBlockSize);

    // The plug-in announces a new latency from its own message thread, and the announcement needs turns
    // of our message loop before JUCE's host side shows it. Wait for the value the plug-in itself gives:
    // it takes a few turns, so the limit only ends a wait for an announcement that never comes, even
    // on a machine slowed many times by other work or a sanitizer.
    constexpr int sliceMs = 10;
    const auto latency = getLatencyFromPlugin();
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + hang_guard::milliseconds;

    while (instance->getLatencySamples() != latency)
    {
        if (juce::Time::getMillisecondCounterHiRes() >= giveUpAt)
            throw std::runtime_error ("the plug-in's latency of " + std::to_string (latency) +
                                      " samples did not reach the host");

        runMessageLoop (sliceMs);
    }
}

int PluginHost::getLatencyFromPlugin() const
{
    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

        Steinberg::Vst::IComponent* component = nullptr;
    };

    ComponentFinder finder;
    instance->getExtensions (finder);
    auto* component = finder.component;
    void* processor = nullptr;

    if (component == nullptr ||
        component->queryInterface (Steinberg::Vst::IAudioProcessor::iid, &processor) !=
            Steinberg::kResultOk ||
        processor == nullptr)
        fail (description.name + " does not process audio");

    auto* audioProcessor = static_cast<Steinberg::Vst::IAudioProcessor*> (processor);
    const auto latency = static_cast<int> (audioProcessor->getLatencySamples());
    audioProcessor->release();
    return latency;
}

void PluginHost::runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
