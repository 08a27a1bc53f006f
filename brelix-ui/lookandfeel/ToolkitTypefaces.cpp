#include "brelix-ui/lookandfeel/ToolkitTypefaces.h"

namespace brelix
{
namespace
{
juce::Typeface::Ptr systemSansSerif (const char* style)
{
    // Straight from the system rather than through a look-and-feel, which may be the one asking. A
    // style the installed family lacks falls back to one it has.
    return juce::Font::getDefaultTypefaceForFont (
        juce::Font (juce::Font::getDefaultSansSerifFontName(), style, 18.0f));
}
} // namespace

ToolkitTypefaces::ToolkitTypefaces()
    : thin (systemSansSerif ("Thin")), light (systemSansSerif ("Light")),
      regular (systemSansSerif ("Regular")), medium (systemSansSerif ("Medium")),
      bold (systemSansSerif ("Bold"))
{
}

bool ToolkitTypefaces::isToolkitFontName (const juce::String& name)
{
    return name == "Roboto" || name == juce::Font::getDefaultSansSerifFontName();
}

juce::Typeface::Ptr ToolkitTypefaces::forStyle (const juce::String& style) const
{
    if (style.equalsIgnoreCase ("thin"))
        return thin;
    if (style.equalsIgnoreCase ("light"))
        return light;
    if (style.equalsIgnoreCase ("bold"))
        return bold;
    if (style.equalsIgnoreCase ("medium"))
        return medium;

    return regular;
}
} // namespace brelix
