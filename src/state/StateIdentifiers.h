#pragma once

#include <juce_core/juce_core.h>

/** Names of the properties and children that the processor keeps on the root of its state tree. */
namespace StateIdentifiers
{
extern const juce::Identifier chunkVersion;
extern const juce::Identifier isBandLinkEnabled;
extern const juce::Identifier isSideChainGateEnabled;
extern const juce::Identifier presetIndexProperty;
extern const juce::Identifier presetModificationProperty;
extern const juce::Identifier sampleRateTooLow;
extern const juce::Identifier editor;
extern const juce::Identifier lastHeight;

/** Written as a plain string on construction; nothing in the plug-in reads it back. */
inline constexpr const char* productVersionId = "productVersion";
inline constexpr const char* productVersion = "1.0.1+67abf06";

/** The state layout version; a state with another one is not applied. */
inline constexpr int currentChunkVersion = 1;
} // namespace StateIdentifiers
