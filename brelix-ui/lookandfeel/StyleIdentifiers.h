#pragma once

#include <juce_core/juce_core.h>

/** Component property keys through which painters receive style values from the component they
    paint. Identifiers compare by their text, so a copy made elsewhere from the same text matches. */
namespace brx
{
/** Font name (string). */
extern const juce::Identifier FontNameId;
/** Typeface style name (string). */
extern const juce::Identifier FontTypefaceNameId;
/** Outline corner radius in pixels (number). */
extern const juce::Identifier roundedOutlineCornerRadiusInPx;
/** Shadow width in pixels (number). */
extern const juce::Identifier ShadowWidthInPxId;
/** Text shown in the on state (string). */
extern const juce::Identifier OnTextId;
/** Text shown in the off state (string). */
extern const juce::Identifier OffTextId;
} // namespace brx
