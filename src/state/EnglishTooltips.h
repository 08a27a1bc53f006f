#pragma once

#include <juce_core/juce_core.h>

/** The embedded English tooltip table in JUCE's translation-file syntax. */
juce::String getEnglishTooltipSource();

/** Makes the table JUCE's current translations (keys case-insensitive), replacing earlier ones. */
void installEnglishTooltips();
