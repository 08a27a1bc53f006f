#pragma once

#include "editor/panels/PanelBase.h"

#include <functional>

/** Shows the version and a detail line, with buttons that open the user manual and the product's
    web page. When the manual cannot be opened, the panel says so and shows where it lies. */
class AboutPanel : public PanelBase
{
public:
    struct Config
    {
        juce::String versionText;
        juce::String detailText;
    };

    /** How documents and web pages are opened: process-wide and replaceable, so that tests open
        nothing. openDocument calls its second argument on the message thread, at once or later,
        when the document could not be opened. */
    struct Launchers
    {
        std::function<void (const juce::File&, std::function<void()>)> openDocument;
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
    void openUserManual();
    /** Shows the problem with the manual's path, or hides both given no problem. */
    void showManualProblem (const juce::String& problem, const juce::File& manual);
    void layoutManualProblem (juce::Rectangle<int> contentArea, int textBottom);

    juce::Label versionLabel;
    juce::Label detailLabel;
    juce::Label manualProblemLabel;
    // Selectable, so that the user can copy the path and open the manual themselves.
    juce::TextEditor manualPathText;
    PanelButton userGuideButton { "Open User Guide" };
    PanelButton webButton { "Visit Brelix online" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
