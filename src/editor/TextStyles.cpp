/*
 * Builds the editor's fourteen text-style fonts once, in a function-local static, and returns that
 * same table on every call. makeFont requests each named face in its "Regular" style at the given
 * height.
 */
#include "editor/TextStyles.h"

namespace
{
juce::Font makeFont (const char* typefaceName, float height)
{
    return juce::Font (typefaceName, "Regular", height);
}
} // namespace

const std::array<juce::Font, TextStyles::numStyles>& TextStyles::get()
{
    // An entry's position is its style number, so reordering entries changes the font behind every
    // styles[n] in the editor.
    static const std::array<juce::Font, numStyles> styles {
        makeFont ("Nunito Sans", 18.0f),
        makeFont ("Red Hat Display", 18.0f),
        makeFont ("Red Hat Display", 14.0f),
        makeFont ("Red Hat Display", 23.0f),
        makeFont ("Nunito Sans", 20.0f),
        makeFont ("Nunito Sans", 18.0f),
        makeFont ("Red Hat Display", 25.0f).withExtraKerningFactor (0.1f),
        makeFont ("Red Hat Display", 18.0f),
        makeFont ("Nunito Sans", 18.0f),
        makeFont ("Red Hat Display 600", 20.0f),
        makeFont ("Red Hat Display 400", 18.0f),
        makeFont ("Red Hat Display 400", 13.0f),
        makeFont ("Red Hat Display 600", 16.0f),
        makeFont ("Red Hat Display 400", 16.0f),
    };
    return styles;
}
