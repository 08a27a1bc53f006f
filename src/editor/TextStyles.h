#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The editor's fourteen fonts, indexed by text style. Their typeface names select the embedded
    faces through VeskarLookAndFeel, so they must first be measured or drawn while that is JUCE's
    default look-and-feel: a font keeps the typeface it first resolved to. */
struct TextStyles
{
    static constexpr int numStyles = 14;

    /** The table, built on the first call. */
    static const std::array<juce::Font, numStyles>& get();
};
