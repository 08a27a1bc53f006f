#pragma once

#include "brelix-ui/values/CallbackValueListener.h"
#include "brelix-ui/widgets/ToggleButton.h"
#include "editor/panels/PanelBase.h"

class Editor;

/** The per-user and per-project options: the sidechain input gate, tooltips, and the current window
    height as the default for new instances. The controls refer to the live values, so the panel
    follows changes made elsewhere while it is open. */
class PreferencePanel : public PanelBase
{
public:
    explicit PreferencePanel (Editor& editor);

protected:
    void layoutContent (juce::Rectangle<int> contentArea) override;

private:
    juce::Label gateLabel;
    juce::Label gateDescription;
    brelix::Components::ToggleButton gateToggle { {}, {} };
    juce::Label tooltipLabel;
    brelix::Components::ToggleButton tooltipToggle { {}, {} };
    PanelButton sizeButton;
    juce::Label sizeLabel;
    brelix::CallbackValueListener sizeListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PreferencePanel)
};

/** A row of the label (400 wide, narrower if the row needs it but never narrower than its text), a
    gap of 15 and the control as a centred square whose side is 0.68 times the height of the label's
    font. */
juce::FlexBox makePreferenceRow (juce::Label& label, juce::Component& control);
