#include "StemFormatLayouts.h"

#include <algorithm>

namespace aax
{
namespace
{
using Set = juce::AudioChannelSet;

Set withoutChannels (Set set, std::initializer_list<Set::ChannelType> channels)
{
    for (auto channel : channels)
        set.removeChannel (channel);

    return set;
}

/** The channel set of every entry of stemFormats, in the same order. */
const std::array<Set, stemFormats.size()>& getStemFormatChannelSets()
{
    static const std::array<Set, stemFormats.size()> sets {
        Set::mono(),
        Set::stereo(),
        Set::createLCR(),
        Set::createLCRS(),
        Set::quadraphonic(),
        Set::create5point0(),
        Set::create5point1(),
        Set::create6point0(),
        Set::create6point1(),
        Set::create7point0SDDS(),
        Set::create7point1SDDS(),
        Set::create7point0(),
        Set::create7point1(),
        Set::create7point0point2(),
        Set::create7point1point2(),
        Set::ambisonic (1),
        Set::ambisonic (2),
        Set::ambisonic (3),
        withoutChannels (Set::create5point1point2(), { Set::LFE }),
        Set::create5point1point2(),
        withoutChannels (Set::create5point1point4(), { Set::LFE }),
        Set::create5point1point4(),
        Set::create7point0point4(),
        Set::create7point1point4(),
        withoutChannels (Set::create7point1point6(), { Set::LFE }),
        Set::create7point1point6(),
        withoutChannels (Set::create9point1point6(), { Set::LFE, Set::topSideLeft, Set::topSideRight }),
        withoutChannels (Set::create9point1point6(), { Set::topSideLeft, Set::topSideRight }),
        withoutChannels (Set::create9point1point6(), { Set::LFE }),
        Set::create9point1point6(),
        Set::ambisonic (4),
        Set::ambisonic (5),
        // JUCE has channel types up to 5th order only; sets of the 6th and 7th order's sizes (49 and 64)
        // still stand apart from every other format.
        Set::discreteChannels (49),
        Set::discreteChannels (64),
    };

    return sets;
}

/** Position of a set in the list behind the default plug-in identifiers: disabled, then JUCE's own list
    of formats, so those keep the identifiers JUCE gives them, then the remaining stem formats in table
    order. */
int getPlugInIdFormatIndex (const Set& set)
{
    static const auto ordered = []
    {
        std::vector<Set> sets { Set::disabled(),          Set::mono(),          Set::stereo(),
                                Set::createLCR(),         Set::createLCRS(),    Set::quadraphonic(),
                                Set::create5point0(),     Set::create5point1(), Set::create6point0(),
                                Set::create6point1(),     Set::create7point0(), Set::create7point1(),
                                Set::create7point0SDDS(), Set::create7point1SDDS(),
                                Set::create7point0point2(), Set::create7point1point2(),
                                Set::ambisonic (1),       Set::ambisonic (2),   Set::ambisonic (3) };

        for (const auto& stemSet : getStemFormatChannelSets())
            if (std::find (sets.begin(), sets.end(), stemSet) == sets.end())
                sets.push_back (stemSet);

        return sets;
    }();

    const auto found = std::find (ordered.begin(), ordered.end(), set);

    if (found == ordered.end())
    {
        jassertfalse; // a layout outside the stem-format table cannot be described
        return 0;
    }

    return int (std::distance (ordered.begin(), found));
}
} // namespace

juce::AudioChannelSet getChannelSetForStemFormat (StemFormat format)
{
    const auto found = std::find (stemFormats.begin(), stemFormats.end(), format);

    if (found == stemFormats.end())
        return Set::disabled();

    return getStemFormatChannelSets()[size_t (std::distance (stemFormats.begin(), found))];
}

StemFormat getStemFormatForChannelSet (const juce::AudioChannelSet& set)
{
    const auto& sets = getStemFormatChannelSets();
    const auto found = std::find (sets.begin(), sets.end(), set);

    if (set.isDisabled() || found == sets.end())
        return stemFormatNone;

    return stemFormats[size_t (std::distance (sets.begin(), found))];
}

std::optional<juce::AudioProcessor::BusesLayout> completeBusesLayout (const juce::AudioProcessor& processor,
                                                                      const juce::AudioChannelSet& mainIn,
                                                                      const juce::AudioChannelSet& mainOut)
{
    juce::AudioProcessor::BusesLayout layout;

    for (int i = 0; i < processor.getBusCount (true); ++i)
        layout.inputBuses.add (processor.getBus (true, i)->getDefaultLayout());

    for (int i = 0; i < processor.getBusCount (false); ++i)
        layout.outputBuses.add (processor.getBus (false, i)->getDefaultLayout());

    // JUCE moves each main bus to its format and may adapt the other buses to suit the processor.
    const auto* input = processor.getBus (true, 0);
    const auto* output = processor.getBus (false, 0);

    if (input != nullptr && ! input->isLayoutSupported (mainIn, &layout))
        return {};

    if (output != nullptr && ! output->isLayoutSupported (mainOut, &layout))
        return {};

    // Moving the output may have moved the input away from its format again.
    if (processor.getBusCount (true) > 0 && layout.getMainInputChannelSet() != mainIn)
        return {};

    for (int i = 1; i < layout.inputBuses.size(); ++i)
        layout.inputBuses.getReference (i) = Set::disabled();

    for (int i = 1; i < layout.outputBuses.size(); ++i)
        layout.outputBuses.getReference (i) = Set::disabled();

    std::optional<juce::AudioProcessor::BusesLayout> completed;

    if (processor.checkBusesLayoutSupported (layout))
        completed = layout;

    // The host feeds a sidechain in mono only; a processor that takes it gets it.
    if (layout.inputBuses.size() > 1)
    {
        layout.inputBuses.getReference (1) = Set::mono();

        if (processor.checkBusesLayoutSupported (layout))
            completed = layout;
    }

    return completed;
}

int32_t getDefaultPlugInId (const juce::AudioChannelSet& mainInput,
                            const juce::AudioChannelSet& mainOutput,
                            bool forAudioSuite)
{
    const auto base = forAudioSuite ? fourCharCode ("jyaa") : fourCharCode ("jcaa");
    const auto formats = (getPlugInIdFormatIndex (mainInput) << 8) | getPlugInIdFormatIndex (mainOutput);
    return int32_t (base + TypeId (formats));
}
} // namespace aax
