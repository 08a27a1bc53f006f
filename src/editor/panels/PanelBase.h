#pragma once

#include "brelix-ui/widgets/IconComponent.h"
#include "brelix-ui/overlays/OverlayPlacer.h"

#include <functional>

/** The frame of the editor's overlay panels: a rounded background with a lighter header and footer,
    the product logo on top, an optional title, the maker's logo with a copyright line below, an
    optional Close button and a soft drop shadow. Concrete panels set the title, add their own
    controls and lay them out in the area left over (layoutContent).

    Shown through the overlay placer, so that Close can close the container that shows the panel.
*/
class PanelBase : public juce::Component, public brelix::OverlayPlacer::Overlay
{
public:
    /** The flat rounded text button of the panels. It draws an outline in its own
        juce::TextButton::textColourOnId while that colour is set on the button. */
    class PanelButton : public juce::TextButton
    {
    public:
        using juce::TextButton::TextButton;

        /** The width that fits the text in the button's font at the given button height, with the
            padding JUCE's look gives text buttons: half the height at each side. */
        static int getWidthToFitText (const juce::String& text, int height);

        void paint (juce::Graphics& g) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelButton)
    };

    explicit PanelBase (bool showCloseButton);
    ~PanelBase() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    /** Lays out the panel's own controls in the area between the title (or the header) and the footer. */
    virtual void layoutContent (juce::Rectangle<int> contentArea) = 0;

    /** Shows or hides the Close button with the text. A click calls onHide, when given, and then
        closes the container that shows the panel, when there still is one. */
    void configureHideButton (bool visible, const juce::String& text, std::function<void()> onHide);

    /** Empty and hidden until the concrete panel sets its text and shows it. */
    juce::Label& getTitle() noexcept { return title; }

private:
    brelix::IconComponent headerLogo;
    juce::Label title;
    PanelButton closeButton;
    brelix::IconComponent makerLogo;
    juce::Label footer;
    juce::DropShadower dropShadower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelBase)
};
