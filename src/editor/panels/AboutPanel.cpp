#include "editor/panels/AboutPanel.h"

#include "editor/Palette.h"
#include "editor/Styling.h"
#include "editor/panels/StartedPrograms.h"

namespace
{
constexpr float buttonWidth = 236.0f;
constexpr float buttonHeight = 35.0f;
constexpr float textGap = 20.0f;
// Between the message about the manual and what lies above and below it: small, so that a path of
// three lines still fits the panel the editor shows.
constexpr int messageGap = 8;

const juce::String manualMissingText ("The user guide was not found at:");
const juce::String manualNotOpenedText ("The user guide could not be opened. It is at:");

/** Opens the document with xdg-open, the path as one argument. The web page goes the same way: JUCE's
    own openers start a shell and never collect it. */
void openWithXdgOpen (const juce::File& document, std::function<void()> onFailure)
{
    StartedPrograms::getInstance()->start ({ "xdg-open", document.getFullPathName() }, std::move (onFailure));
}

juce::FlexItem spacer (float height)
{
    return juce::FlexItem().withHeight (height);
}

juce::FlexItem centredButton (juce::Component& button)
{
    return juce::FlexItem (button)
        .withWidth (buttonWidth)
        .withHeight (buttonHeight)
        .withAlignSelf (juce::FlexItem::AlignSelf::center);
}
} // namespace

AboutPanel::AboutPanel (const Config& config) : PanelBase (true)
{
    styleLabel (versionLabel, Palette::textGrey);
    styleLabel (detailLabel, Palette::textGrey);
    styleLabel (manualProblemLabel, Palette::textGrey);
    versionLabel.setText (config.versionText, juce::dontSendNotification);
    detailLabel.setText (config.detailText, juce::dontSendNotification);

    // Drawn as the labels are: same font and colour, no box, no margins.
    manualPathText.setMultiLine (true, true);
    manualPathText.setReadOnly (true);
    manualPathText.setCaretVisible (false);
    manualPathText.setScrollbarsShown (false);
    manualPathText.setPopupMenuEnabled (false);
    manualPathText.setBorder ({});
    manualPathText.setIndents (0, 0);
    manualPathText.setFont (manualProblemLabel.getFont());
    manualPathText.setColour (juce::TextEditor::textColourId, Palette::textGrey);
    manualPathText.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);

    getTitle().setText ("ABOUT", juce::dontSendNotification);
    getTitle().setVisible (true);

    userGuideButton.onClick = [this] { openUserManual(); };

    webButton.onClick = []
    {
        if (getLaunchers().openWebPage)
            getLaunchers().openWebPage (juce::URL (webPageAddress));
    };

    addAndMakeVisible (versionLabel);
    addAndMakeVisible (detailLabel);
    addChildComponent (manualProblemLabel);
    addChildComponent (manualPathText);
    addAndMakeVisible (userGuideButton);
    addAndMakeVisible (webButton);
}

AboutPanel::Launchers& AboutPanel::getLaunchers()
{
    static Launchers launchers { openWithXdgOpen,
                                 [] (const juce::URL& url)
                                 { StartedPrograms::getInstance()->start ({ "xdg-open", url.toString (true) }, {}); } };
    return launchers;
}

juce::File AboutPanel::getUserManualFile()
{
    // The binary sits in Contents/<architecture>/ of the bundle.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile ("Resources")
        .getChildFile (VESKAR_USER_GUIDE_NAME);
}

void AboutPanel::openUserManual()
{
    const auto manual = getUserManualFile();
    showManualProblem ({}, manual);

    if (! manual.existsAsFile())
    {
        showManualProblem (manualMissingText, manual);
        return;
    }

    if (getLaunchers().openDocument)
        getLaunchers().openDocument (manual,
                                     [panel = juce::Component::SafePointer<AboutPanel> (this), manual]
                                     {
                                         if (panel != nullptr)
                                             panel->showManualProblem (manualNotOpenedText, manual);
                                     });
}

void AboutPanel::showManualProblem (const juce::String& problem, const juce::File& manual)
{
    manualProblemLabel.setText (problem, juce::dontSendNotification);
    // Only ever shown: the path is text here, whatever characters it holds.
    manualPathText.setText (problem.isEmpty() ? juce::String() : manual.getFullPathName(), false);
    manualProblemLabel.setVisible (problem.isNotEmpty());
    manualPathText.setVisible (problem.isNotEmpty());
    resized();
}

void AboutPanel::layoutContent (juce::Rectangle<int> contentArea)
{
    const auto detailLines = juce::StringArray::fromLines (detailLabel.getText()).size();

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem (versionLabel).withHeight (versionLabel.getFont().getHeight()));
    column.items.add (spacer (textGap));
    column.items.add (
        juce::FlexItem (detailLabel).withHeight (detailLabel.getFont().getHeight() * (float)detailLines));
    column.items.add (juce::FlexItem().withFlex (1.0f));
    column.items.add (centredButton (userGuideButton));
    column.items.add (spacer (3.0f));
    column.items.add (centredButton (webButton));
    column.items.add (spacer (27.0f));
    column.performLayout (contentArea);

    if (manualProblemLabel.isVisible())
        layoutManualProblem (contentArea, (detailLines > 0 ? detailLabel : versionLabel).getBottom());
}

void AboutPanel::layoutManualProblem (juce::Rectangle<int> contentArea, int textBottom)
{
    // The message sits above the button it is about. The path wraps at the column's width and gets
    // the whole lines it needs while they fit below the texts; a longer one scrolls.
    const auto labelHeight = juce::roundToInt (manualProblemLabel.getFont().getHeight());
    const auto lineHeight = juce::roundToInt (manualPathText.getFont().getHeight());
    manualPathText.setSize (contentArea.getWidth(), manualPathText.getHeight());
    const auto neededLines =
        juce::jmax (1, juce::roundToInt ((float)manualPathText.getTextHeight() / (float)lineHeight));
    const auto room = userGuideButton.getY() - textBottom - 2 * messageGap - labelHeight;
    const auto lines = juce::jlimit (1, juce::jmax (1, room / lineHeight), neededLines);

    auto area = contentArea.withBottom (userGuideButton.getY() - messageGap);
    manualPathText.setBounds (area.removeFromBottom (lines * lineHeight));
    manualProblemLabel.setBounds (area.removeFromBottom (labelHeight));
}
