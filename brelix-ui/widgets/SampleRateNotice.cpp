/*
 * Paints a translucent panel asking for a sampling frequency above the stored minimum, using the
 * notice background colour and label text colour of brxLookAndFeel, with the text centred and
 * fitted to the bounds.
 */
#include "brelix-ui/widgets/SampleRateNotice.h"

#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"

namespace brelix
{
namespace
{
juce::String noticeText (float minimumSampleRateHz)
{
    return "Please choose \n a sampling frequency \nabove " + juce::String ((double)minimumSampleRateHz) +
           "Hz\n";
}
} // namespace

void SampleRateNotice::paint (juce::Graphics& g)
{
    auto* lookAndFeel = dynamic_cast<brxLookAndFeel*> (&getLookAndFeel());

    // Under any other look-and-feel nothing is drawn, not even the background.
    if (lookAndFeel == nullptr)
        return;

    // 0xd9: about 85 % opaque, so what lies below shows faintly through.
    g.fillAll (
        lookAndFeel->findColour (brxLookAndFeel::noticeBackgroundColourId).withAlpha ((juce::uint8)0xd9));
    g.setColour (lookAndFeel->findColour (juce::Label::textColourId));
    g.setFont (juce::Font ("Roboto", "Regular", 18.0f));
    // The last argument lets the fitted text wrap onto up to four lines.
    g.drawFittedText (noticeText (minimumSampleRate), getLocalBounds(), juce::Justification::centred, 4);
}
} // namespace brelix
