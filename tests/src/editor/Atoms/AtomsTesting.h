#pragma once

#include "editor/Atoms/PopupMenu.h"
#include "editor/Palette.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace atoms_testing
{
/** A component that hosts popup menus. */
struct Host : juce::Component, Atoms::PopupMenu::ParentComponent
{
};

/** The menu that the host shows, if any. */
inline Atoms::PopupMenu* findMenu (const juce::Component& host)
{
    for (auto* child : host.getChildren())
        if (auto* menu = dynamic_cast<Atoms::PopupMenu*> (child))
            return menu;

    return nullptr;
}

/** Passes when some pixel inside the area is within tolerance of the colour: for text, whose
    anti-aliased edges leave only the glyph cores at the full colour. */
inline testing::AssertionResult anyPixelNear (const juce::Image& image, juce::Rectangle<int> area,
                                              juce::Colour expected, int tolerance = 6)
{
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test_support::pixelNear (image, x, y, expected, tolerance))
                return testing::AssertionSuccess();

    return testing::AssertionFailure()
           << "no pixel near 0x" << expected.toDisplayString (true) << " in " << area.toString();
}

/** Saves a snapshot over a dark backdrop like the editor's, as a user sees the widget. */
inline void saveOnBackdrop (const juce::Image& image, const juce::String& name)
{
    juce::Image composed (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    juce::Graphics g (composed);
    g.fillAll (Palette::panelBackground);
    g.drawImageAt (image, 0, 0);
    test_support::saveSnapshot (composed, name);
}

} // namespace atoms_testing
