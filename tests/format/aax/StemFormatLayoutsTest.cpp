/*
 * Checks how stem formats map to JUCE channel sets and back. Each format in `aax::stemFormats`
 * must give a set of its own channel count that maps back to it. Formats without a set give a
 * disabled set, and sets without a format give `stemFormatNone`. `completeBusesLayout` accepts
 * only equal, enabled main buses and adds a mono sidechain input.
 */
#include "StemFormatLayouts.h"

#include "Processor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

TEST (StemFormatLayouts, EveryStemFormatHasItsOwnChannelSetOfItsChannelCount)
{
    for (auto format : aax::stemFormats)
    {
        SCOPED_TRACE ("stem format " + std::to_string (format));
        const auto set = aax::getChannelSetForStemFormat (format);

        EXPECT_EQ (set.size(), aax::getStemFormatChannelCount (format));
        // The round trip fails if two formats share a channel set, since the set would map back to
        // only one of them.
        EXPECT_EQ (aax::getStemFormatForChannelSet (set), format) << "another format has this channel set";
    }

    EXPECT_TRUE (aax::getChannelSetForStemFormat (aax::stemFormatNone).isDisabled());
    EXPECT_TRUE (aax::getChannelSetForStemFormat (aax::makeStemFormat (15, 1)).isDisabled());
    EXPECT_EQ (aax::getStemFormatForChannelSet (Set::disabled()), aax::stemFormatNone);
    // Three discrete channels have no stem format.
    EXPECT_EQ (aax::getStemFormatForChannelSet (Set::discreteChannels (3)), aax::stemFormatNone);
}

TEST (StemFormatLayouts, CompletionKeepsEqualMainsAndFeedsTheSidechainInMono)
{
    struct Case
    {
        Set mainInput, mainOutput;
        bool supported;
    };

    const Case cases[] {
        { Set::stereo(), Set::stereo(), true },        { Set::mono(), Set::mono(), true },
        { Set::create7point1point4(), Set::create7point1point4(), true },
        { Set::mono(), Set::stereo(), false },         { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::disabled(), false },
    };

    Processor processor;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mainInput.getDescription() + " -> " + c.mainOutput.getDescription());
        // Returns an empty optional for layouts the processor refuses, such as unequal mains or
        // disabled ones.
        const auto layout = aax::completeBusesLayout (processor, c.mainInput, c.mainOutput);

        ASSERT_EQ (layout.has_value(), c.supported);

        if (! c.supported)
            continue;

        // Inputs are the main bus followed by a mono sidechain; outputs are the main bus alone.
        EXPECT_EQ (layout->inputBuses, (juce::Array<Set> { c.mainInput, Set::mono() }));
        EXPECT_EQ (layout->outputBuses, (juce::Array<Set> { c.mainOutput }));
    }
}
} // namespace
