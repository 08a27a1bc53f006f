#include "editor/panels/AboutPanel.h"

#include "editor/Palette.h"
#include "editor/Styling.h"

#include <memory>
#include <vector>

namespace
{
constexpr float buttonWidth = 236.0f;
constexpr float buttonHeight = 35.0f;

/** Opens the document with xdg-open, the path as one argument: no shell sees it, so quotes, `$` or
    backticks in the install folder stay plain characters. */
void openWithXdgOpen (const juce::File& document)
{
    // Finished viewers are reaped on the next launch rather than left as zombies until the host exits.
    static std::vector<std::unique_ptr<juce::ChildProcess>> launched;
    std::erase_if (launched, [] (const auto& process) { return ! process->isRunning(); });

    auto process = std::make_unique<juce::ChildProcess>();

    if (process->start (juce::StringArray { "xdg-open", document.getFullPathName() }, 0))
        launched.push_back (std::move (process));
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
    versionLabel.setText (config.versionText, juce::dontSendNotification);
    detailLabel.setText (config.detailText, juce::dontSendNotification);

    getTitle().setText ("ABOUT", juce::dontSendNotification);
    getTitle().setVisible (true);

    userGuideButton.onClick = []
    {
        const auto manual = getUserManualFile();

        if (manual.getFullPathName().isNotEmpty() && manual.existsAsFile() && getLaunchers().openDocument)
            getLaunchers().openDocument (manual);
    };

    webButton.onClick = []
    {
        if (getLaunchers().openWebPage)
            getLaunchers().openWebPage (juce::URL (webPageAddress));
    };

    addAndMakeVisible (versionLabel);
    addAndMakeVisible (detailLabel);
    addAndMakeVisible (userGuideButton);
    addAndMakeVisible (webButton);
}

AboutPanel::Launchers& AboutPanel::getLaunchers()
{
    static Launchers launchers { openWithXdgOpen,
                                 [] (const juce::URL& url) { url.launchInDefaultBrowser(); } };
    return launchers;
}

juce::File AboutPanel::getUserManualFile()
{
    // The binary sits in Contents/<architecture>/ of the bundle.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory()
        .getParentDirectory()
        .getChildFile ("Resources")
        .getChildFile ("VESKAR User Manual.pdf");
}

void AboutPanel::layoutContent (juce::Rectangle<int> contentArea)
{
    const auto detailLines = juce::StringArray::fromLines (detailLabel.getText()).size();

    juce::FlexBox column;
    column.flexDirection = juce::FlexBox::Direction::column;
    column.items.add (juce::FlexItem (versionLabel).withHeight (versionLabel.getFont().getHeight()));
    column.items.add (spacer (20.0f));
    column.items.add (
        juce::FlexItem (detailLabel).withHeight (detailLabel.getFont().getHeight() * (float)detailLines));
    column.items.add (juce::FlexItem().withFlex (1.0f));
    column.items.add (centredButton (userGuideButton));
    column.items.add (spacer (3.0f));
    column.items.add (centredButton (webButton));
    column.items.add (spacer (27.0f));
    column.performLayout (contentArea);
}
