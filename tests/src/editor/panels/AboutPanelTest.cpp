#include "editor/panels/AboutPanel.h"

#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"

#include <optional>

namespace
{
using AboutPanelTest = test_support::EditorLookAndFeelFixture;

/** Records what the panel asks to open instead of opening it. */
struct RecordingLaunchers
{
    RecordingLaunchers()
    {
        AboutPanel::getLaunchers() = { [this] (const juce::File& f) { document = f; },
                                       [this] (const juce::URL& u) { webPage = u; } };
    }

    ~RecordingLaunchers() { AboutPanel::getLaunchers() = saved; }

    AboutPanel::Launchers saved = AboutPanel::getLaunchers();
    std::optional<juce::File> document;
    std::optional<juce::URL> webPage;
};

std::vector<PanelBase::PanelButton*> buttonsOf (AboutPanel& panel)
{
    std::vector<PanelBase::PanelButton*> buttons;

    for (auto* child : panel.getChildren())
        if (auto* button = dynamic_cast<PanelBase::PanelButton*> (child);
            button != nullptr && button->isVisible())
            buttons.push_back (button);

    return buttons;
}

PanelBase::PanelButton& buttonWithText (AboutPanel& panel, const juce::String& text)
{
    for (auto* button : buttonsOf (panel))
        if (button->getButtonText() == text)
            return *button;

    throw std::runtime_error ("no such button");
}

TEST_F (AboutPanelTest, ButtonsHandTheManualAndTheWebPageToTheLaunchers)
{
    RecordingLaunchers launchers;
    AboutPanel panel ({ "version", "detail" });
    auto& guide = buttonWithText (panel, "Open User Guide");
    auto& web = buttonWithText (panel, "Visit Brelix online");

    web.triggerClick();
    test_support::dispatchPendingMessages();
    ASSERT_TRUE (launchers.webPage.has_value());
    EXPECT_EQ (launchers.webPage->toString (true), "https://brelix.example/products/veskar/");

    // A missing manual opens nothing.
    const auto manual = AboutPanel::getUserManualFile();
    ASSERT_FALSE (manual.exists());
    guide.triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_FALSE (launchers.document.has_value());

    // The guide the bundle ships, put where the panel looks while this program stands in for the
    // plug-in binary: the bundle names it as the panel expects.
    const juce::File shipped (VESKAR_BUNDLE_GUIDE);
    ASSERT_TRUE (shipped.existsAsFile()) << shipped.getFullPathName();
    EXPECT_EQ (shipped.getFileName(), manual.getFileName());
    EXPECT_EQ (shipped.getParentDirectory().getFileName(), manual.getParentDirectory().getFileName());
    ASSERT_TRUE (manual.getParentDirectory().createDirectory());
    ASSERT_TRUE (shipped.createSymbolicLink (manual, false));
    guide.triggerClick();
    test_support::dispatchPendingMessages();
    const auto opened = launchers.document.value_or (juce::File()).getLinkedTarget();
    manual.deleteFile();
    manual.getParentDirectory().deleteFile();
    ASSERT_TRUE (launchers.document.has_value());
    EXPECT_EQ (*launchers.document, manual);
    EXPECT_EQ (opened, shipped);
}

TEST_F (AboutPanelTest, ManualLivesInTheBundleResourcesNextToTheBinaryFolder)
{
    const auto binary = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    EXPECT_EQ (
        AboutPanel::getUserManualFile(),
        binary.getParentDirectory().getSiblingFile ("Resources").getChildFile ("VESKAR User Manual.pdf"));
}

TEST_F (AboutPanelTest, LayoutStacksTextsAtTheTopAndButtonsAtTheBottom)
{
    AboutPanel panel ({ "VESKAR - Version", "line one\nline two" });
    panel.setBounds (0, 0, 570, 540);

    juce::Label* labels[2] {};
    int found = 0;

    for (auto* child : panel.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child);
            label != nullptr && label->getText().contains ("line"))
            labels[1] = label;
        else if (label != nullptr && label->getText().startsWith ("VESKAR"))
            labels[0] = label;

    for (auto* label : labels)
        found += label != nullptr ? 1 : 0;

    ASSERT_EQ (found, 2);
    const auto fontHeight = labels[0]->getFont().getHeight();
    EXPECT_NEAR (labels[0]->getHeight(), fontHeight, 1.0f);
    EXPECT_NEAR (labels[1]->getY() - labels[0]->getBottom(), 20, 1);
    EXPECT_NEAR (labels[1]->getHeight(), 2.0f * labels[1]->getFont().getHeight(), 1.0f);

    auto& guide = buttonWithText (panel, "Open User Guide");
    auto& web = buttonWithText (panel, "Visit Brelix online");
    EXPECT_EQ (guide.getBounds().withZeroOrigin(), juce::Rectangle<int> (236, 35));
    EXPECT_EQ (web.getBounds().withZeroOrigin(), juce::Rectangle<int> (236, 35));
    EXPECT_NEAR (guide.getBounds().getCentreX(), 285, 1);
    EXPECT_NEAR (web.getY() - guide.getBottom(), 3, 1);
}
} // namespace
