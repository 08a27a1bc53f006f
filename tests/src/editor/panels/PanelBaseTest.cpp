#include "editor/panels/PanelBase.h"

#include "editor/Palette.h"
#include "support/ComponentPixels.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"

namespace
{
using PanelBaseTest = test_support::EditorLookAndFeelFixture;

// A PanelBase that lays out no content of its own, so tests can read the frame's layout directly.
class TestPanel : public PanelBase
{
public:
    explicit TestPanel (bool showCloseButton, const juce::String& titleText = {})
        : PanelBase (showCloseButton)
    {
        getTitle().setText (titleText, juce::dontSendNotification);
        // An empty title stays hidden, so the content area starts right under the 97-unit header.
        getTitle().setVisible (titleText.isNotEmpty());
    }

    using PanelBase::configureHideButton;
    using PanelBase::getTitle;

    // The frame's children in the order the frame adds them; the Close button comes last.
    juce::Component& makerLogo() { return *getChildComponent (2); }
    // The reference dynamic_cast throws std::bad_cast if the frame adds its children in another
    // order, so a reordering fails loudly.
    juce::Label& footer() { return dynamic_cast<juce::Label&> (*getChildComponent (3)); }
    PanelButton& closeButton() { return dynamic_cast<PanelButton&> (*getChildComponent (4)); }

    // Empty until the frame first calls layoutContent; tests assert it has a value after
    // setBounds.
    std::optional<juce::Rectangle<int>> contentArea;

protected:
    // Only records the area; TestPanel has no content to place in it.
    void layoutContent (juce::Rectangle<int> area) override { contentArea = area; }
};

// The size the editor gives its panels in its 912 x 600 design.
const juce::Rectangle<int> panelBoundsInEditor { 171, 30, 570, 540 };

/** A 912 x 600 stand-in for the editor's content showing the panel as the editor does: over a dark
    backdrop, closing only through the panel itself. */
struct PanelOverContent
{
    // The raw pointer is taken before ownership moves into the container, so tests can still reach
    // the panel.
    explicit PanelOverContent (std::unique_ptr<PanelBase> panelToShow) : panel (panelToShow.get())
    {
        content.setSize (912, 600);
        brelix::OverlayPlacer::Options options;
        options.closeMode = 0;
        // Fixed bounds, so the shown panel sits exactly where ShownOverTheEditorContent expects
        // it.
        options.coordinatesFunction = [] (juce::Component&) { return panelBoundsInEditor; };
        options.paintFunction = [] (brelix::OverlayPlacer::Container&, juce::Graphics& g)
        { g.fillAll (Palette::black.withAlpha ((juce::uint8)0x80)); };
        // Held as a WeakReference, which turns null once the container is deleted.
        container = brelix::OverlayPlacer::place (std::move (panelToShow), content, std::move (options));
    }

    // If the container has already gone, get() returns null and deleting null does nothing.
    ~PanelOverContent() { delete container.get(); }

    struct Content : juce::Component
    {
        // A stand-in for the editor's controls, so the backdrop shows.
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xff3b3e3f));
            g.setColour (Palette::textGrey);
            // Stripes start 20 units in and 40 units down, so the backdrop sample at (5, 5) sees
            // only the plain fill under the black.
            for (int x = 0; x < getWidth(); x += 76)
                g.fillRect (x + 20, 40, 36, getHeight() - 80);
        }
    };

    Content content;
    PanelBase* panel;
    juce::WeakReference<brelix::OverlayPlacer::Container> container;
};

TEST_F (PanelBaseTest, ContentAreaLiesBetweenTitleAndFooter)
{
    // Both with and without a title, since the title changes where the content starts.
    for (const juce::String titleText : { "", "ABOUT" })
    {
        SCOPED_TRACE (titleText);
        TestPanel panel (true, titleText);
        panel.setBounds (panelBoundsInEditor);

        const auto titleHeight = panel.getTitle().getFont().getHeight();
        // For example, with a title font 24 high the content starts at 97 + 35 + 24 + 35 = 191.
        const int expectedTop = titleText.isEmpty() ? 97 : juce::roundToInt (97 + 35 + titleHeight + 35);
        ASSERT_TRUE (panel.contentArea.has_value());
        // The content spans x 50 to 520 and ends at 401, which is 540 - 139, the footer's top.
        EXPECT_EQ (*panel.contentArea,
                   juce::Rectangle<int>::leftTopRightBottom (50, expectedTop, 570 - 50, 540 - 139));

        if (titleText.isNotEmpty())
        {
            // The title sits 35 units under the header, at y 132, with 50-unit margins, so it is
            // 470 wide.
            EXPECT_EQ (panel.getTitle().getBounds(),
                       juce::Rectangle<float> (50, 97 + 35, 570 - 100, titleHeight).toNearestInt());
            EXPECT_EQ (panel.getTitle().findColour (juce::Label::textColourId), Palette::amber);
        }
    }
}

TEST_F (PanelBaseTest, FooterRowIsCentred)
{
    for (const bool withClose : { false, true })
    {
        SCOPED_TRACE (withClose ? "with Close" : "without Close");
        TestPanel panel (withClose);
        panel.setBounds (panelBoundsInEditor);

        const int footerTop = 540 - 139;
        const auto logo = panel.makerLogo().getBounds();
        const auto text = panel.footer().getBounds();
        // With Close the row sits 20 above the bottom: 540 - 20 - 42 = 478. Without it the row is
        // centred in the footer: 401 + 97 / 2 = 401 + 48 = 449.
        const int rowTop = withClose ? 540 - 20 - 42 : footerTop + (139 - 42) / 2;

        EXPECT_NEAR (logo.getY(), rowTop, 1);
        EXPECT_EQ (logo.getHeight(), 42);
        EXPECT_EQ (logo.getWidth(), 104);
        EXPECT_EQ (text.getX(), logo.getRight() + 16);
        // Together with the next check, the text is 28 high and shares the logo's bottom edge.
        EXPECT_EQ (text.getY(), logo.getY() + 14);
        EXPECT_EQ (text.getBottom(), logo.getBottom());
        // The logo's left margin equals the text's right margin, within a unit, so the row is
        // centred.
        EXPECT_NEAR (logo.getX(), 570 - text.getRight(), 1);

        const auto& font = panel.footer().getFont();
        EXPECT_EQ (text.getWidth(), (int)std::ceil (font.getStringWidthFloat (panel.footer().getText())));
        EXPECT_EQ (panel.closeButton().isVisible(), withClose);
        if (withClose)
        {
            // At x (570 - 97) / 2 = 236 and y 401 + 34 = 435, so it ends at 469, above the logo
            // row at 478.
            EXPECT_EQ (panel.closeButton().getBounds(),
                       juce::Rectangle<int> ((570 - 97) / 2, footerTop + 34, 97, 34));
        }
    }
}

TEST_F (PanelBaseTest, FooterNamesTheBuildYearAndTheMaker)
{
    TestPanel panel (false);
    const auto& footer = panel.footer();

    EXPECT_EQ (footer.getText(), juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 ")) +
                                     juce::String (VESKAR_BUILD_YEAR) + " Brelix");
    EXPECT_EQ (footer.findColour (juce::Label::textColourId), Palette::iconGrey);
    EXPECT_EQ (footer.getFont().getTypefaceName(), "Nunito Sans");
    EXPECT_EQ (footer.getFont().getHeight(), 18.0f);
}

TEST_F (PanelBaseTest, ReconfiguredCloseButtonMovesTheFooterRow)
{
    TestPanel panel (true);
    panel.setVisible (true);
    panel.setBounds (panelBoundsInEditor);
    // Recorded before reconfiguring, to check that showing Close again brings the row back.
    const int rowWithClose = panel.makerLogo().getY();

    // No new setBounds follows, so configureHideButton must lay out again by itself.
    panel.configureHideButton (false, "Close", {});
    EXPECT_FALSE (panel.closeButton().isVisible());
    // Centred in the footer now.
    EXPECT_EQ (panel.makerLogo().getY(), 540 - 139 + (139 - 42) / 2);

    panel.configureHideButton (true, "Done", {});
    EXPECT_TRUE (panel.closeButton().isVisible());
    EXPECT_TRUE (panel.closeButton().isEnabled());
    EXPECT_EQ (panel.closeButton().getButtonText(), "Done");
    EXPECT_EQ (panel.makerLogo().getY(), rowWithClose);
}

TEST_F (PanelBaseTest, PaintsLighterHeaderAndFooterAroundAFlatContentBand)
{
    const auto frame = Palette::panelBackground.overlaidWith (Palette::white.withAlpha ((juce::uint8)0x0d));
    // Without this check the band assertions below could pass even if no lighter frame were
    // painted.
    ASSERT_NE (frame, Palette::panelBackground);

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        TestPanel panel (true, "PREFERENCES");
        panel.setBounds (panelBoundsInEditor);
        const auto image = test_support::paintToImage (panel, scale);
        // Converts panel units to image pixels, rounded, for each scale.
        const auto at = [scale] (int units) { return juce::roundToInt ((float)units * scale); };

        // Left edge of each band, clear of the logos, the title and the button.
        EXPECT_TRUE (test_support::pixelNear (image, at (20), at (50), frame, 1));
        // Just below the 97-unit header, in the flat content band.
        EXPECT_TRUE (test_support::pixelNear (image, at (20), at (100), Palette::panelBackground, 1));
        // At 399, two units above the footer's top at 401; the next check samples 403, two units
        // inside the footer.
        EXPECT_TRUE (test_support::pixelNear (image, at (20), at (540 - 141), Palette::panelBackground, 1));
        EXPECT_TRUE (test_support::pixelNear (image, at (20), at (540 - 137), frame, 1));
        EXPECT_TRUE (test_support::pixelNear (image, at (20), at (530), frame, 1));
        // Rounded corners: the very corner stays clear.
        EXPECT_TRUE (test_support::pixelNear (image, 0, 0, juce::Colours::transparentBlack, 1));
        EXPECT_TRUE (test_support::pixelNear (image, image.getWidth() - 1, image.getHeight() - 1,
                                              juce::Colours::transparentBlack, 1));
    }
}

TEST_F (PanelBaseTest, ProductLogoAtNaturalSizeMakerLogoFitted)
{
    TestPanel panel (false);
    panel.setBounds (panelBoundsInEditor);

    // The product logo's document is 138 x 23; centred in the full-width 97-unit header.
    auto& header = *panel.getChildComponent (0);
    // Child 0 is the header, spanning the full width.
    EXPECT_EQ (header.getBounds(), juce::Rectangle<int> (0, 0, 570, 97));
    const auto productInk = test_support::inkBounds (test_support::paintToImage (header));
    // The logo's 138 x 23 box centred at (285, 48), with one unit of slack for antialiasing.
    EXPECT_TRUE (juce::Rectangle<int> (138, 23).withCentre ({ 285, 48 }).expanded (1).contains (productInk))
        << productInk.toString();
    // Confirms the product logo is not shrunk below its natural width.
    EXPECT_GT (productInk.getWidth(), 120);

    // The maker logo (210 x 64) shrinks to the logo's 104-unit width, so it keeps clear of the row's
    // top and bottom.
    const auto makerInk = test_support::inkBounds (test_support::paintToImage (panel.makerLogo()));
    // At 104/210 of its size the logo is about 32 units high, leaving roughly 5 units above and
    // below within the 42-unit row.
    EXPECT_GT (makerInk.getWidth(), 90) << makerInk.toString();
    EXPECT_GT (makerInk.getY(), 2);
    EXPECT_LT (makerInk.getBottom(), 40);
}

TEST_F (PanelBaseTest, ShownOverTheEditorContent)
{
    const auto frame = Palette::panelBackground.overlaidWith (Palette::white.withAlpha ((juce::uint8)0x0d));

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // PanelOverContent takes ownership of the panel and places it in the container.
        PanelOverContent shown (std::make_unique<TestPanel> (true, "ABOUT"));
        ASSERT_NE (shown.container, nullptr);
        EXPECT_EQ (shown.panel->getBounds(), panelBoundsInEditor);

        const auto image = test_support::paintToImage (shown.content, scale);
        test_support::saveSnapshot (image, "PanelBase_over_content_x" + juce::String (scale, 0));

        const auto at = [scale] (int x, int y) { return juce::Point<int> (x, y) * scale; };
        const auto backdrop = at (5, 5);
        EXPECT_TRUE (test_support::pixelNear (
            image, backdrop.x, backdrop.y,
            juce::Colour (0xff3b3e3f).overlaidWith (Palette::black.withAlpha ((juce::uint8)0x80)), 1));
        // The content point (191, 80) is the panel's own (20, 50), inside its lighter header band.
        const auto inPanel = at (171 + 20, 30 + 50);
        EXPECT_TRUE (test_support::pixelNear (image, inPanel.x, inPanel.y, frame, 1));
    }
}

TEST_F (PanelBaseTest, PanelButtonOutlineFollowsItsColour)
{
    const juce::Colour outline (0xffff0000);
    PanelBase::PanelButton button ("OK");
    button.setSize (97, 34);
    const auto fillNearEdge = Palette::white30;

    // At scale 2 the 1-unit outline covers image pixels 1 and 2 fully; without it the fill reaches the edge.
    auto image = test_support::paintToImage (button, 2.0f);
    // y 34 at scale 2 is half-way down the 34-unit button.
    EXPECT_TRUE (test_support::pixelNear (image, 2, 34, fillNearEdge));
    EXPECT_TRUE (test_support::pixelNear (image, 0, 34, fillNearEdge));

    button.setColour (juce::TextButton::textColourOnId, outline);
    image = test_support::paintToImage (button, 2.0f);
    // With the outline colour set, pixel 2 takes the outline, pixel 4 the fill, and pixel 0 stays
    // clear.
    EXPECT_TRUE (test_support::pixelNear (image, 2, 34, outline));
    EXPECT_TRUE (test_support::pixelNear (image, 4, 34, fillNearEdge));
    EXPECT_TRUE (test_support::pixelNear (image, 0, 34, juce::Colours::transparentBlack));

    // Removing the colour goes back to drawing with no outline.
    button.removeColour (juce::TextButton::textColourOnId);
    image = test_support::paintToImage (button, 2.0f);
    EXPECT_TRUE (test_support::pixelNear (image, 2, 34, fillNearEdge));
}

TEST_F (PanelBaseTest, DisabledPanelButtonDrawsAtHalfAlpha)
{
    juce::Component parent;
    PanelBase::PanelButton button ("Close");
    parent.addAndMakeVisible (button);
    button.setSize (97, 34);

    // Scans every pixel; the highest alpha is where the glyphs lie over the fill.
    const auto maxAlpha = [] (const juce::Image& image)
    {
        int result = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                result = juce::jmax (result, (int)image.getPixelAt (x, y).getAlpha());
        return result;
    };

    const auto enabled = test_support::paintToImage (button);
    // White text at 0.8 over white fill at 0.3: 1 - 0.2 x 0.7 = 0.86 where the glyphs cover pixels.
    EXPECT_NEAR (maxAlpha (enabled), 0.86 * 255, 3);
    EXPECT_TRUE (test_support::pixelNear (enabled, 4, 17, Palette::white30, 1));

    // Disabling the button itself or only its parent must both dim it.
    for (auto* disabled : { static_cast<juce::Component*> (&button), &parent })
    {
        disabled->setEnabled (false);
        const auto image = test_support::paintToImage (button);
        // 1 - 0.6 x 0.85 = 0.49
        EXPECT_NEAR (maxAlpha (image), 0.49 * 255, 3);
        // 0x26 is about 0.15, half the enabled fill's 0.3.
        EXPECT_TRUE (test_support::pixelNear (image, 4, 17, Palette::white.withAlpha ((juce::uint8)0x26), 1));
        // Re-enabled so the next case starts from an enabled button.
        disabled->setEnabled (true);
    }
}

TEST_F (PanelBaseTest, CloseRunsOnHideAndClosesTheContainerWhileThereIsOne)
{
    enum class Shown
    {
        never,
        inContainer,
        containerExitsInOnHide
    };

    for (const auto shown : { Shown::never, Shown::inContainer, Shown::containerExitsInOnHide })
    {
        SCOPED_TRACE ((int)shown);
        auto owned = std::make_unique<TestPanel> (true);
        auto* panel = owned.get();
        // Turns null when the panel is deleted, which the container does as it closes.
        juce::Component::SafePointer<juce::Component> alive (panel);
        std::optional<PanelOverContent> overContent;
        if (shown != Shown::never)
            overContent.emplace (std::move (owned));

        int hideCalls = 0;
        panel->configureHideButton (true, "Close",
                                    [&]
                                    {
                                        ++hideCalls;
                                        if (shown == Shown::containerExitsInOnHide)
                                            overContent->container->exit (false);
                                    });

        panel->closeButton().triggerClick();
        // The click's effect may arrive through the message loop, so messages are pumped until
        // onHide has run, then pending ones are flushed so any closing can finish.
        ASSERT_TRUE (test_support::dispatchMessagesUntil ([&] { return hideCalls > 0; }));
        test_support::dispatchPendingMessages();

        // Exactly once, even when onHide has already exited the container.
        EXPECT_EQ (hideCalls, 1);
        // Wherever a container held the panel, closing deletes the panel too.
        EXPECT_EQ (alive == nullptr, shown != Shown::never);
        if (overContent)
        {
            EXPECT_EQ (overContent->container, nullptr);
        }
    }
}
} // namespace
