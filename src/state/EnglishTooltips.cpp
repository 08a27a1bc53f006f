/*
 * Decodes the embedded English tooltip text as UTF-8 and installs it as JUCE's global translation
 * table, so juce::translate finds the tooltip keys in it.
 */
#include "state/EnglishTooltips.h"

#include <BinaryData.h>

juce::String getEnglishTooltipSource()
{
    return juce::String::fromUTF8 (BinaryData::TooltipsEnglish_txt, BinaryData::TooltipsEnglish_txtSize);
}

void installEnglishTooltips()
{
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (getEnglishTooltipSource(), true));
}
