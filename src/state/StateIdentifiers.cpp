/*
 * Defines each identifier declared in the header. The string inside each one is the name a saved
 * state uses for that property or child, not the C++ name.
 */
#include "state/StateIdentifiers.h"

namespace StateIdentifiers
{
const juce::Identifier chunkVersion ("chunkVersion");
const juce::Identifier isBandLinkEnabled ("isBandLinkEnabled");
const juce::Identifier isSideChainGateEnabled ("isSideChainGateEnabled");
const juce::Identifier presetIndexProperty ("presetIndexProperty");
const juce::Identifier presetModificationProperty ("presetModificationProperty");
const juce::Identifier sampleRateTooLow ("sampleRateTooLow");
const juce::Identifier editor ("EDITOR");
const juce::Identifier lastHeight ("LastHeight");
} // namespace StateIdentifiers
