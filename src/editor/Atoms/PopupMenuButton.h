#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Atoms
{
/** A clickable row of an Atoms::PopupMenu. Its toggle state marks the current choice; it paints
    itself instead of through the look-and-feel. */
class PopupMenuButton : public juce::TextButton
{
public:
    /** isFirst and isLast round the hover fill's top or bottom corners, to match the menu's box. */
    PopupMenuButton (const juce::String& text, const juce::Font& font, juce::Justification justification,
                     bool isFirst, bool isLast);

    void paint (juce::Graphics& g) override;

private:
    juce::Font font;
    int justification;
    bool isFirst;
    bool isLast;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupMenuButton)
};
} // namespace Atoms
