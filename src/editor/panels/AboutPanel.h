#pragma once

#include "editor/panels/PanelBase.h"

#include <functional>

/** Shows the version and a detail line, with buttons that open the user manual and the product's
    web page. */
class AboutPanel : public PanelBase
{
public:
    struct Config
    {
        juce::String versionText;
        juce::String detailText;
    };

    /** How documents and web pages are opened: process-wide and replaceable, so that tests open
        nothing. */
    struct Launchers
    {
        std::function<void (const juce::File&)> openDocument;
        std::function<void (const juce::URL&)> openWebPage;
    };

    static constexpr const char* webPageAddress = "https://brelix.example/products/veskar/";

    explicit AboutPanel (const Config& config);

    static Launchers& getLaunchers();

    /** The manual inside the bundle: Contents/Resources next to the folder of the plug-in binary. */
    static juce::File getUserManualFile();

protected:
    void layoutContent (juce::Rectangle<int> contentArea) override;

private:
    juce::Label versionLabel;
    juce::Label detailLabel;
    PanelButton userGuideButton { "Open User Guide" };
    PanelButton webButton { "Visit Brelix online" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
