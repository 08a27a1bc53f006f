#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace brelix
{
/** The five weights of the system's sans-serif family that the toolkit's look-and-feels hand out for
    fonts named "Roboto" or the default sans-serif name, loaded once per look-and-feel. */
class ToolkitTypefaces
{
public:
    ToolkitTypefaces();

    /** Whether a font of this name is drawn with one of these typefaces. */
    static bool isToolkitFontName (const juce::String& name);

    /** The typeface of the style's weight ("thin", "light", "medium", "bold", ignoring case); any
        other style gets the regular one. */
    juce::Typeface::Ptr forStyle (const juce::String& style) const;

    juce::Typeface::Ptr getRegular() const { return regular; }

private:
    juce::Typeface::Ptr thin, light, regular, medium, bold;
};
} // namespace brelix
