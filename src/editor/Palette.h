#pragma once

#include <juce_graphics/juce_graphics.h>

/** The editor's named colours. The derived ones are computed by static initialisers; a unit that
    uses them in its own static initialisers includes this header first, which orders them. */
namespace Palette
{
inline const juce::Colour black { 0xff000000 };
inline const juce::Colour white { 0xffffffff };
inline const juce::Colour textGrey { 0xffa2abb2 };
inline const juce::Colour iconGrey { 0xff80878c };
inline const juce::Colour darkGrey { 0xff585d61 };
inline const juce::Colour shadowGrey { 0xff45494c };
inline const juce::Colour controlActive { 0xff8b9399 };
inline const juce::Colour controlInactive { 0x998b9399 };
inline const juce::Colour meterGrey { 0xff98a1a9 };
inline const juce::Colour editorGrey { 0xff666666 };
inline const juce::Colour panelBackground { 0xff232527 };
inline const juce::Colour orange { 0xffffa358 };
inline const juce::Colour blue { 0xff47a0ff };
inline const juce::Colour yellow { 0xfff7e282 };
inline const juce::Colour amber { 0xffd49200 };

inline const juce::Colour textGreyDark = textGrey.darker (0.4f);
inline const juce::Colour white80 = white.withAlpha (0.8f);
inline const juce::Colour white50 = white.withAlpha (0.5f);
inline const juce::Colour white30 = white.withAlpha (0.3f);
inline const juce::Colour white15 = white.withAlpha (0.15f);

inline const juce::DropShadow tooltipShadow { black.withAlpha (0.5f), 5, { -2, 5 } };

/** How far the tooltip shadow reaches beyond each side of the rectangle that casts it. */
inline const juce::BorderSize<int> tooltipShadowExtent {
    juce::jmax (0, tooltipShadow.radius - tooltipShadow.offset.y),
    juce::jmax (0, tooltipShadow.radius - tooltipShadow.offset.x),
    juce::jmax (0, tooltipShadow.radius + tooltipShadow.offset.y),
    juce::jmax (0, tooltipShadow.radius + tooltipShadow.offset.x),
};
} // namespace Palette
