/*
 * Builds the sample-rate warning: a fixed title and message with no Close button, where the
 * message fills the content area from its top left.
 */
#include "editor/panels/SampleRateWarningPanel.h"

#include "editor/Palette.h"
#include "editor/Styling.h"

SampleRateWarningPanel::SampleRateWarningPanel() : PanelBase (false)
{
    getTitle().setText ("SAMPLE RATE MISMATCH", juce::dontSendNotification);
    getTitle().setVisible (true);

    styleLabel (message, Palette::textGrey);
    // Top-left, so the two lines start right below the title.
    message.setJustificationType (juce::Justification::topLeft);
    message.setText ("Audio muted - sample rate too low!\n"
                     "Please set your host's sample rate to a minimum of 11025 Hz.",
                     juce::dontSendNotification);
    addAndMakeVisible (message);
}

void SampleRateWarningPanel::layoutContent (juce::Rectangle<int> contentArea)
{
    message.setBounds (contentArea);
}
