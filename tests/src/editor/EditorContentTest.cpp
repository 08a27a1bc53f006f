/*
 * Checks the editor's content component. It covers the header, spectral view and tile layout in
 * design units, and the tooltip window that follows a model setting. It also covers the help and
 * settings buttons, preset picks and the modified mark, whole-editor snapshots with live curves,
 * and two free text functions. The fixture's helpers act as a user or host would: pickPreset opens
 * the box's menu and clicks a row, and changeAParameter moves the dry/wet parameter through the
 * host-notifying path. The remaining helpers read the preset index and the modification flag from
 * the processor's state tree. Each acting helper drains pending messages afterwards, because the
 * editor and state react through the message loop.
 */
#include "editor/Editor.h"

#include "editor/Palette.h"
#include "editor/TextStyles.h"
#include "editor/panels/AboutPanel.h"
#include "editor/panels/PreferencePanel.h"
#include "src/editor/Atoms/AtomsTesting.h"
#include "src/editor/EditorTesting.h"
#include "src/editor/spectrum/SpectralTesting.h"
#include "state/FactoryPresets.h"
#include "support/ComponentPixels.h"
#include "support/MouseEvents.h"

#include <cmath>
#include <vector>

namespace
{
class EditorContentTest : public test_support::EditorFixture
{
protected:
    Editor::Content& content() { return editor->getContent(); }

    /** Opens the box's menu and clicks the row, as a user picks a preset. */
    void pickPreset (int index)
    {
        auto& box = content().getPresetBox();
        box.mouseUp (test_support::mouseEventOn (box, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
        auto* menu = atoms_testing::findMenu (content());
        ASSERT_NE (menu, nullptr);
        // Rows are the menu's buttons in item order. JUCE's triggerClick delivers the click
        // through the message loop, so the dispatch below is what makes the pick take effect.
        dynamic_cast<juce::Button&> (*menu->getChildComponent (index)).triggerClick();
        test_support::dispatchPendingMessages();
    }

    /** A parameter change as a host or a knob makes it, which marks the chosen preset modified. */
    void changeAParameter()
    {
        auto& dryWet = processor->getDryWetParameter();
        // Flips the value to the far side of the middle, so the new value always differs from the
        // old: a normalised 0.7 becomes 0.2 and a 0.3 becomes 0.8.
        dryWet.setValueNotifyingHost (dryWet.convertTo0to1 (dryWet.get()) > 0.5f ? 0.2f : 0.8f);
        test_support::dispatchPendingMessages();
    }

    // A var, void while the property was never set; callers cast it.
    juce::var presetIndex() { return processor->getStateTree()[StateIdentifiers::presetIndexProperty]; }
    bool presetModified()
    {
        return static_cast<bool> (processor->getStateTree()[StateIdentifiers::presetModificationProperty]);
    }
};

TEST_F (EditorContentTest, LaysOutHeaderViewAndTilesInDesignUnits)
{
    // At height 900 the editor is scaled up, but the content's own bounds stay in design units, so
    // every expected number below is in units of the 912 x 600 design.
    openEditor().setEditorHeight (900);
    test_support::dispatchPendingMessages();
    auto& c = content();

    const auto logo = c.getProductLogo().getBounds();
    const auto box = c.getPresetBox().getBounds();
    const auto help = c.getHelpButton().getBounds();
    const auto settings = c.getSettingsButton().getBounds();

    EXPECT_EQ (logo, juce::Rectangle<int> (16, 24, 137, 24));
    // The right margin is 16 units, so settings ends at 912 - 16 = 896.
    EXPECT_EQ (settings, juce::Rectangle<int> (896 - 24, 24, 24, 24));
    // Help sits 32 units left of settings: its own 24 plus an 8-unit gap.
    EXPECT_EQ (help, settings.translated (-32, 0));
    EXPECT_EQ (box.getY(), 24);
    EXPECT_EQ (box.getHeight(), 24);
    EXPECT_EQ (box.getWidth(), c.getPresetBox().getIdealWidth());
    // What the box leaves is shared 1 : 0.2 between the gap after the logo and the one before help.
    const auto space = 880 - 137 - box.getWidth() - 24 - 8 - 24;
    EXPECT_NEAR (box.getX() - logo.getRight(), space / 1.2, 1.0);

    EXPECT_EQ (c.getSpectralView().getBounds(), juce::Rectangle<int> (0, 58, 912, 340));

    const juce::Component* tiles[] = { &c.getCarrierControlTile(), &c.getBandsControlTile(),
                                       &c.getResolutionControlTile(), &c.getMixControlTile() };
    // The shares sum to 447. The row of 880 less three 2-unit gaps is 874, so the carrier tile is
    // about 874 x 120 / 447 ≈ 234.6 wide.
    const double shares[] = { 120.0, 207.0, 60.0, 60.0 };
    juce::Rectangle<int> row;

    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        const auto bounds = tiles[i]->getBounds();
        // The union of all four tiles is checked after the loop, showing together that they span
        // exactly the margins.
        row = i == 0 ? bounds : row.getUnion (bounds);
        // The row less its three gaps, shared in proportion.
        EXPECT_NEAR (bounds.getWidth(), (880.0 - 3 * 2) * shares[i] / 447.0, 1.0);
        EXPECT_EQ (bounds.getY(), 404);
        EXPECT_EQ (bounds.getHeight(), 180);

        if (i > 0)
        {
            EXPECT_NEAR (bounds.getX() - tiles[i - 1]->getRight(), 2, 1);
        }
    }

    EXPECT_EQ (row, juce::Rectangle<int> (16, 404, 880, 180));

    // The split-frequency ground lies behind everything, over the whole content.
    EXPECT_EQ (c.getChildComponent (0)->getBounds(), juce::Rectangle<int> (912, 600));
}

TEST_F (EditorContentTest, TooltipWindowFollowsTheSetting)
{
    // Runs from both starting values, because the window is made either when the editor opens or
    // later when the setting changes.
    for (const bool initially : { false, true })
    {
        SCOPED_TRACE (initially ? "on at opening" : "off at opening");
        processor->getModel().tooltipWindow.setValue (initially);
        openEditor();
        EXPECT_EQ (content().getTooltipWindow() != nullptr, initially);

        processor->getModel().tooltipWindow.setValue (! initially);
        test_support::dispatchPendingMessages();
        EXPECT_EQ (content().getTooltipWindow() != nullptr, ! initially);

        // Whichever path came first, switching the setting on must leave a non-opaque window
        // parented to the content.
        processor->getModel().tooltipWindow.setValue (true);
        test_support::dispatchPendingMessages();
        auto* window = content().getTooltipWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getParentComponent(), &content());
        EXPECT_FALSE (window->isOpaque());

        // Deleted so the next iteration opens a fresh editor under the new starting value.
        deleteEditor();
    }
}

TEST_F (EditorContentTest, HelpAndSettingsButtonsShowTheirPanels)
{
    openEditor();
    content().getHelpButton().triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_NE (dynamic_cast<AboutPanel*> (shownPanel()), nullptr);

    content().getSettingsButton().triggerClick();
    test_support::dispatchPendingMessages();
    EXPECT_NE (dynamic_cast<PreferencePanel*> (shownPanel()), nullptr);
}

TEST_F (EditorContentTest, APresetPickAppliesItThenSetsTheIndexThenClearsTheMark)
{
    openEditor();
    pickPreset (0);
    changeAParameter();
    ASSERT_TRUE (presetModified());

    // What the state held when the mark went off.
    struct Recorder : juce::ValueTree::Listener
    {
        explicit Recorder (Processor& p) : processor (p) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
        {
            if (property == StateIdentifiers::presetModificationProperty &&
                ! static_cast<bool> (processor.getStateTree()[property]))
            {
                indexWhenCleared = processor.getStateTree()[StateIdentifiers::presetIndexProperty];
                resolutionWhenCleared = processor.getResolutionParameter().get();
            }
        }
        Processor& processor;
        juce::var indexWhenCleared;
        float resolutionWhenCleared = -1.0f;
    } recorder (*processor);
    // Attached only after the first pick and change, so it records just the clearing caused by the
    // pick under test.
    processor->getStateTree().addListener (&recorder);

    // The last preset moves the resolution away from the default's.
    const int pick = numFactoryPresets - 1;
    // A separate processor loading the same preset supplies the expected resolution without
    // hard-coding it.
    Processor reference;
    reference.loadFactoryPreset (pick);
    // Ensures the pick really changes the resolution; otherwise the recorder's resolution check
    // would pass in any order.
    ASSERT_NE (reference.getResolutionParameter().get(), processor->getResolutionParameter().get());

    pickPreset (pick);
    // The state tree outlives the local recorder, so the listener is removed before the checks and
    // the end of scope.
    processor->getStateTree().removeListener (&recorder);

    EXPECT_EQ (processor->getResolutionParameter().get(), reference.getResolutionParameter().get());
    EXPECT_EQ (static_cast<int> (presetIndex()), pick);
    EXPECT_FALSE (presetModified()) << "the preset's own changes leave it unmarked";
    EXPECT_EQ (static_cast<int> (recorder.indexWhenCleared), pick);
    EXPECT_EQ (recorder.resolutionWhenCleared, reference.getResolutionParameter().get());
}

TEST_F (EditorContentTest, AChangeAfterAPickShowsTheNameModifiedUntilTheNextPick)
{
    openEditor();
    auto& box = content().getPresetBox();
    const auto names = processor->getFactoryPresetNames();
    // The widest name, so that its "*" widens the box.
    int widest = 0;
    // Measured with text style 5, whose height the preset text uses, as the last tests check.
    for (int i = 1; i < names.size(); ++i)
        if (TextStyles::get()[5].getStringWidthFloat (names[i]) >
            TextStyles::get()[5].getStringWidthFloat (names[widest]))
            widest = i;

    // Leaves out the box's rightmost 20 units, so only the name's ink is sampled.
    const auto nameArea = [&box] { return box.getLocalBounds().withTrimmedRight (20); };
    const auto expectNameIn = [&] (juce::Colour colour, juce::Colour notColour)
    {
        // Painted at scale 2, hence the doubled area below.
        const auto image = test_support::paintToImage (box, 2.0f);
        const auto area = nameArea() * 2;
        EXPECT_TRUE (atoms_testing::anyPixelNear (image, area, colour));
        EXPECT_FALSE (atoms_testing::anyPixelNear (image, area, notColour));
    };

    pickPreset (widest);
    const auto plainWidth = box.getWidth();
    // An unmodified name is drawn in text grey, a modified one in dark grey.
    expectNameIn (Palette::textGrey, Palette::darkGrey);

    changeAParameter();
    EXPECT_TRUE (presetModified());
    // The mark makes the box lay itself out again at its ideal width, now wider by the asterisk.
    EXPECT_EQ (box.getWidth(), box.getIdealWidth());
    EXPECT_GT (box.getWidth(), plainWidth) << "room for the trailing *";
    expectNameIn (Palette::darkGrey, Palette::textGrey);
    test_support::saveSnapshot (test_support::paintToImage (*editor, 2.0f), "editor-preset-modified-x2");

    // A new pick clears the mark, and the next change sets it again.
    pickPreset (0);
    EXPECT_FALSE (presetModified());
    EXPECT_EQ (box.getWidth(), box.getIdealWidth());
    expectNameIn (Palette::textGrey, Palette::darkGrey);

    changeAParameter();
    expectNameIn (Palette::darkGrey, Palette::textGrey);
}

TEST_F (EditorContentTest, TheWholeEditorShowsItsHeaderAndLiveCurvesAtBothScales)
{
    spectral_test::setParameter (*processor, "lowBandShift", 7.0f);
    spectral_test::setParameter (*processor, "highBandShift", -5.0f);
    spectral_test::SignalFeeder feeder { *processor };
    const auto vowel = spectral_test::makeLoopedVowel();
    // Each call pushes the looped vowel through the processor for the given seconds of audio.
    const auto play = [&] (double seconds) { feeder.feed (vowel, seconds); };
    openEditor();
    play (2.0);

    const auto view = content().getSpectralView().getBounds();
    const auto countNear = spectral_test::countPixelsNear;

    juce::Image image;
    // Each poll feeds another 50 ms and repaints; the curves count as shown once more than 20
    // pixels each of blue and orange lie inside the view.
    const auto curvesShow = [&]
    {
        play (0.05);
        image = test_support::paintToImage (*editor);
        return countNear (image, view, Palette::blue) > 20 && countNear (image, view, Palette::orange) > 20;
    };
    ASSERT_TRUE (test_support::dispatchMessagesUntil (curvesShow));

    for (const auto scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // At scale 1 the image from the last successful poll is reused.
        if (scale != 1.0f)
            image = test_support::paintToImage (*editor, scale);

        test_support::saveSnapshot (image, "editor-x" + juce::String (scale));
        // The image follows the scale: 912 x 600 at 1, 1824 x 1200 at 2.
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (912, 600) * scale);

        // Each header item puts icon or text ink on the ground above it.
        auto& c = content();
        const std::pair<const char*, juce::Component*> items[] = { { "logo", &c.getProductLogo() },
                                                                   { "preset box", &c.getPresetBox() },
                                                                   { "help", &c.getHelpButton() },
                                                                   { "settings", &c.getSettingsButton() } };
        for (const auto& [name, item] : items)
        {
            const auto area = (item->getBounds().toFloat() * scale).toNearestInt();
            // Samples the ground at design y 8, above the header items, which start at y 24.
            const auto ground = image.getPixelAt (area.getCentreX(), juce::roundToInt (8 * scale));
            // Counts the pixels in the item's area that differ from the ground; more than 10 per
            // unit of scale means the item drew something.
            EXPECT_GT (area.getWidth() * area.getHeight() - countNear (image, area, ground), 10 * scale)
                << name;
        }
    }
}

TEST (EditorContentFunctions, PresetTextMarksTheChosenNameAndBrightensUnderTheMouse)
{
    // Per these cases, the second argument adds a trailing "*" and italics, and the third only
    // changes the colour.
    const struct
    {
        bool isItem, isHighlighted;
        const char* text;
        bool italic;
        juce::uint32 colour;
    } cases[] = {
        { true, false, "Voice Darth*", true, 0xff585d61 },
        { true, true, "Voice Darth*", true, 0xff878b8e },
        { false, false, "Voice Darth", false, 0xff585d61 },
        { false, true, "Voice Darth", false, 0xff878b8e },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + (c.isHighlighted ? " highlighted" : ""));
        const auto text = makePresetText ("Voice Darth", c.isItem, c.isHighlighted);
        EXPECT_EQ (text.getText(), c.text);
        ASSERT_EQ (text.getNumAttributes(), 1);
        EXPECT_EQ (text.getAttribute (0).font.isItalic(), c.italic);
        EXPECT_EQ (text.getAttribute (0).font.getHeight(), TextStyles::get()[5].getHeight());
        EXPECT_EQ (text.getAttribute (0).colour, juce::Colour (c.colour));
        EXPECT_EQ (text.getJustification(), juce::Justification::centredRight);
    }
}

TEST (EditorContentFunctions, ResolutionTextIsTheRoundedValue)
{
    // Halves round up: 12.6 gives 13 and 99.6 gives 100.
    const std::pair<double, const char*> cases[] = {
        { 0.0, "0" }, { 12.4, "12" }, { 12.6, "13" }, { 99.6, "100" }
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (resolutionValueToText (value), text) << value;
}
} // namespace
