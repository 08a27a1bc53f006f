#pragma once

#include "AaxStemFormat.h"
#include "AaxTypes.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

/** How the stem formats of the AAX interface meet JUCE's channel sets and bus layouts. */
namespace aax
{
/** The channel set of a stem format of the table; disabled for stemFormatNone and unknown formats. */
juce::AudioChannelSet getChannelSetForStemFormat (StemFormat format);

/** The stem format of a channel set; stemFormatNone for a disabled or unknown set. */
StemFormat getStemFormatForChannelSet (const juce::AudioChannelSet& set);

/** A full bus layout of the processor with the given main buses that it supports, or nothing.

    The host sets only the main formats, so every other bus is fixed by them: a sidechain input is mono
    where the processor takes that, else disabled, like every further bus.
*/
std::optional<juce::AudioProcessor::BusesLayout> completeBusesLayout (const juce::AudioProcessor& processor,
                                                                      const juce::AudioChannelSet& mainIn,
                                                                      const juce::AudioChannelSet& mainOut);

/** JUCE's default plug-in identifier for a main input and output layout; unique per pair of formats. */
int32_t getDefaultPlugInId (const juce::AudioChannelSet& mainInput,
                            const juce::AudioChannelSet& mainOutput,
                            bool forAudioSuite);
} // namespace aax
