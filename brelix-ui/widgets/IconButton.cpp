/*
 * Draws a toggle button as its off or on icon, tinting the icon first when a matching colour id is
 * found on the button, its parents or the look-and-feel. The highlighted ids apply only while the
 * highlight is drawn and they are available; otherwise the plain id for the toggle state is used.
 * setIcons fills in a missing on icon, so paint can dereference it without a check.
 */
#include "brelix-ui/widgets/IconButton.h"

namespace brelix
{
namespace
{
juce::Colour findIconColour (const juce::Component& button, int colourId)
{
    // Set on the button or its look-and-feel, so the plain lookup finds it.
    if (button.isColourSpecified (colourId) || button.getLookAndFeel().isColourSpecified (colourId))
        return button.findColour (colourId);

    // Only a parent has it: the lookup without inheritance would assert and answer black.
    return button.findColour (colourId, true);
}
} // namespace

bool isColourAvailable (const juce::Component& component, int colourId)
{
    // Walks from the component up through each parent, so a colour set on a container applies to
    // every button inside it.
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (c->isColourSpecified (colourId))
            return true;

    // The look-and-feel is asked only after no component in the chain had the colour.
    return component.getLookAndFeel().isColourSpecified (colourId);
}

IconButton::IconButton() : juce::Button (juce::String()) {}

void IconButton::setIcons (Icons newIcons)
{
    if (! newIcons.onIcon.has_value())
        newIcons.onIcon = newIcons.offIcon.clone();

    icons = std::move (newIcons);
    repaint();
}

void IconButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    if (! icons.has_value())
        return;

    const auto on = getToggleState();
    const auto plainId = on ? iconOnColourId : iconColourId;
    const auto highlightedId = on ? iconOnHighlightedColourId : iconHighlightedColourId;
    // For example, when the button is on and highlighted and only iconOnColourId is set,
    // iconOnHighlightedColourId is unavailable, so iconOnColourId tints the icon.
    const auto colourId =
        shouldDrawButtonAsHighlighted && isColourAvailable (*this, highlightedId) ? highlightedId : plainId;

    auto& icon = on ? *icons->onIcon : icons->offIcon;

    // The tint is written into the stored drawable: a stroke that the fill mode made transparent
    // stays so for later paints in another mode.
    if (isColourAvailable (*this, colourId))
    {
        const auto colour = findIconColour (*this, colourId);
        // While on, an empty colouringModeOn falls back to the off mode.
        const auto mode =
            on ? icons->colouringModeOn.value_or (icons->colouringModeOff) : icons->colouringModeOff;

        switch (mode)
        {
            case fill:
                icon.recolour (colour, juce::Colours::transparentBlack);
                break;
            case stroke:
                icon.recolour (juce::Colours::transparentBlack, colour);
                break;
            // Any mode value other than fill and stroke tints both fill and stroke.
            default:
                icon.recolour (colour);
                break;
        }
    }

    icon.draw (g, getLocalBounds().toFloat(), juce::RectanglePlacement (icons->placement));
}

void IconButton::colourChanged()
{
    // Repaints so the next paint picks up the changed colour.
    repaint();
}
} // namespace brelix
