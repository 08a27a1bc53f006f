#include "RenderPresets.h"

#include <state/EmbeddedPresets.h>
#include <host/PluginHost.h>

namespace
{
const juce::String defaultPresetName ("Default");
} // namespace

juce::StringArray RenderPresets::getNames()
{
    juce::StringArray names (defaultPresetName);

    for (int i = 0; i < EmbeddedPresets::numPresets; ++i)
        names.add (EmbeddedPresets::getName (i));

    return names;
}

void RenderPresets::apply (const juce::String& name, const PluginHost& host)
{
    if (name == defaultPresetName)
    {
        for (auto* parameter : host.getInstance().getParameters())
            parameter->setValueNotifyingHost (parameter->getDefaultValue());

        return;
    }

    const auto index = getNames().indexOf (name) - 1;
    jassert (index >= 0);

    // The documents also name identifiers that no parameter of this version has; they do nothing.
    for (const auto& setting : EmbeddedPresets::read (index))
    {
        const auto identifier = setting["id"].toString();

        if (const auto* parameter = host.findParameter (identifier))
        {
            // A switch or choice is given by its index; the documents write it as a number like "1.0".
            const auto& value = setting["value"];
            host.setParameter (identifier, parameter->isDiscrete()
                                               ? juce::String (juce::roundToInt (static_cast<double> (value)))
                                               : value.toString());
        }
    }
}
