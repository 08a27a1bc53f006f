/*
 * Defines the keys declared in the header. Each key's text carries a brx:: prefix, so it never
 * equals an unprefixed property of the same name.
 */
#include "brelix-ui/lookandfeel/StyleIdentifiers.h"

namespace brx
{
const juce::Identifier FontNameId ("brx::FontNameId");
const juce::Identifier FontTypefaceNameId ("brx::FontTypefaceNameId");
const juce::Identifier roundedOutlineCornerRadiusInPx ("brx::roundedOutlineCornerRadiusInPx");
const juce::Identifier ShadowWidthInPxId ("brx::ShadowWidthInPxId");
const juce::Identifier OnTextId ("brx::OnTextId");
const juce::Identifier OffTextId ("brx::OffTextId");
} // namespace brx
