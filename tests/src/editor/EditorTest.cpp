/*
 * Checks how the editor sizes, scales and shows panels. The content stays at the 912 x 600 design
 * size and is scaled by a transform. The editor's width follows its height as height x 912 / 600,
 * truncated, with heights limited to 480 below. Above, heights stop at a display's user area,
 * which FakeDisplays supplies through Editor's static user-area finder. Vst3Wrapper replays a
 * wrapper's order of scale and bounds calls to show the window size a host ends up with, and
 * dragGrip drives the corner Resizer with mouse events. Other tests cover the stored lastHeight,
 * the resizer's fade and the overlay panels.
 */
#include "editor/Editor.h"

#include "src/editor/EditorTesting.h"
#include "editor/panels/AboutPanel.h"
#include "editor/EditorIdentifiers.h"
#include "editor/panels/PreferencePanel.h"
#include "support/ComponentPixels.h"
#include "support/ManualAnimationClock.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"
#include "support/StateChunks.h"

#include <limits>

namespace
{
using EditorTest = test_support::EditorFixture;

const juce::Rectangle<int> designBounds { 912, 600 };

// Returns the first Resizer among the editor's direct children, or null.
Atoms::Resizer* findResizer (Editor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* resizer = dynamic_cast<Atoms::Resizer*> (child))
            return resizer;

    return nullptr;
}

/** Displays of the test's making under every editor, for the fake's lifetime: the user area the given
    function yields for the editor's screen bounds, or none. */
struct FakeDisplays
{
    explicit FakeDisplays (
        std::function<std::optional<juce::Rectangle<int>> (juce::Rectangle<int>)> userAreaFor)
    {
        // The finder is one static setting for every editor. The lambda holds its own copy of
        // userAreaFor, but anything that function captures by reference must outlive this object.
        Editor::setUserAreaFinder ([userAreaFor] (const juce::Component& c)
                                   { return userAreaFor (c.getScreenBounds()); });
    }

    // Clears the finder so later tests see no fake displays.
    ~FakeDisplays() { Editor::setUserAreaFinder ({}); }
};

/** JUCE 7.0.5's VST3 wrapper around an editor, cut down to what it does with the editor's size and
    scale, in its order. The host answers each request to resize its window at once, as it is made. */
class Vst3Wrapper : public juce::Component
{
public:
    /** As the wrapper makes the editor: the host's scale first, then it takes the editor's size. */
    void create (Editor& editorToWrap, float scale)
    {
        editor = &editorToWrap;
        // The scale is set before the editor is added and measured, matching the wrapper's order.
        editor->setScaleFactor (scale);
        addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 0);
        // The editor's bounds in the wrapper's coordinates, so its scaled size: 912 x 600 at scale
        // 2 gives 1824 x 1200.
        lastBounds = sizeToContainEditor();
        {
            // Keeps resized() from pushing the wrapper's bounds back into the editor during this
            // setBounds.
            const juce::ScopedValueSetter<bool> resizing (resizingParent, true);
            setBounds (lastBounds);
        }
        resizeHostWindow();
    }

    /** As a host's new content scale reaches an open editor: the editor's earlier bounds are set
        back right after its scale changed. */
    void setEditorScaleFactor (float scale)
    {
        // Taken in the editor's coordinates before the scale changes, so the earlier size is set
        // back unscaled right after it, as the wrapper does.
        const auto previous = editor->getLocalArea (this, lastBounds);
        {
            // Makes childBoundsChanged ignore the editor's bounds while scale and size are both
            // changing.
            const juce::ScopedValueSetter<bool> resizing (resizingChild, true);
            editor->setScaleFactor (scale);
            editor->setBounds (previous.withPosition (0, 0));
        }
        lastBounds = sizeToContainEditor();
        resizeHostWindow();
    }

    juce::Rectangle<int> sizeToContainEditor() const
    {
        return getLocalArea (editor, editor->getLocalBounds());
    }

    /** What the host's window was last resized to. */
    juce::Rectangle<int> hostWindow;

private:
    // Reacts when the editor resizes itself. The host is asked only when the scaled bounds differ
    // from the last ones known, and lastBounds is updated after the request.
    void childBoundsChanged (juce::Component*) override
    {
        if (resizingChild)
            return;

        if (const auto bounds = sizeToContainEditor(); bounds != lastBounds)
        {
            resizeHostWindow();
            lastBounds = bounds;
        }
    }

    // When the host resizes the wrapper, the editor gets the same area in its own coordinates; the
    // guard stops that setBounds from coming back through childBoundsChanged.
    void resized() override
    {
        if (editor == nullptr || resizingParent)
            return;

        {
            const juce::ScopedValueSetter<bool> resizing (resizingChild, true);
            editor->setBounds (editor->getLocalArea (this, getLocalBounds()).withPosition (0, 0));
        }
        lastBounds = getLocalBounds();
    }

    // The host answers at once: the wrapper takes the editor's scaled size, and resizingParent
    // keeps resized() from feeding that size back to the editor.
    void resizeHostWindow()
    {
        hostWindow = sizeToContainEditor();
        const juce::ScopedValueSetter<bool> resizing (resizingParent, true);
        setSize (hostWindow.getWidth(), hostWindow.getHeight());
    }

    Editor* editor = nullptr;
    juce::Rectangle<int> lastBounds;
    bool resizingChild = false, resizingParent = false;
};

/** Drags the editor's corner grip by the given distance, as the mouse does. */
void dragGrip (Editor& editor, juce::Point<float> distance)
{
    auto* resizer = findResizer (editor);
    ASSERT_NE (resizer, nullptr);
    juce::Component& grip = *resizer;
    // Down at the grip's origin, then drag and up at the given distance, so the grip sees one drag
    // of that length.
    grip.mouseDown (test_support::mouseEventOn (grip, {}, {}));
    grip.mouseDrag (test_support::mouseEventOn (grip, distance, {}, true));
    grip.mouseUp (test_support::mouseEventOn (grip, distance, {}, true));
}

TEST_F (EditorTest, OpensAtTheStoredOrDefaultHeightWithinLimits)
{
    // Widths truncate: 601 x 912 / 600 = 913.52 gives 913, and the minimum 480 gives 729. With no
    // display the limit is 2400, four times the design height, so 3648 wide.
    const struct
    {
        const char* name;
        juce::var lastHeight; // void: nothing stored
        std::optional<int> customDefault;
        juce::Point<int> expectedSize;
    } cases[] = {
        { "nothing stored", {}, {}, { 912, 600 } },
        { "custom default", {}, 700, { 1064, 700 } },
        { "width truncated", 601, {}, { 913, 601 } },
        { "below the minimum", 300, {}, { 729, 480 } },
        { "zero", 0, {}, { 729, 480 } },
        { "not a number", "abc", {}, { 729, 480 } },
        { "NaN falls back to the default", std::numeric_limits<double>::quiet_NaN(), 700, { 1064, 700 } },
        { "huge", 1.0e9, {}, { 3648, 2400 } },
        { "huge custom default", {}, 1000000000, { 3648, 2400 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor->getModel().customDefaultEditorHeight.setValue (c.customDefault);
        // Setting a void value and then removing it leaves the "nothing stored" cases with no
        // property at all.
        editorState().setProperty (EditorIdentifiers::lastHeight, c.lastHeight, nullptr);

        if (c.lastHeight.isVoid())
            editorState().removeProperty (EditorIdentifiers::lastHeight, nullptr);

        openEditor();
        EXPECT_EQ (editor->getBounds().getBottomRight(), c.expectedSize);
        EXPECT_EQ (editor->getContent().getBounds(), designBounds);
        // Opening writes the height actually used back into the state in each of these cases.
        EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), c.expectedSize.y);
        deleteEditor();
    }

    // Resets the model so later tests start without a custom default.
    processor->getModel().customDefaultEditorHeight.setValue (std::nullopt);
}

TEST_F (EditorTest, DoubleClickOnTheLogoAloneRestoresTheDesignHeight)
{
    openEditor();
    auto& content = editor->getContent();
    const std::pair<const char*, juce::Component*> cases[] = {
        { "spectral view", &content.getSpectralView() },
        { "preset box", &content.getPresetBox() },
        { "content", &content },
        { "logo", &content.getProductLogo() },
    };

    for (const auto& [name, component] : cases)
    {
        SCOPED_TRACE (name);
        editor->setEditorHeight (900);
        // A left double click at (5, 5) on each component; only on the logo does it bring the
        // height back to 600.
        editor->mouseDoubleClick (test_support::mouseEventOn (
            *component, { 5.0f, 5.0f }, { 5.0f, 5.0f }, false, juce::ModifierKeys::leftButtonModifier, 2));
        const auto expectedHeight = component == &content.getProductLogo() ? 600 : 900;
        EXPECT_EQ (editor->getBounds().getBottomRight(),
                   juce::Point<int> (expectedHeight * 912 / 600, expectedHeight));
    }
}

TEST_F (EditorTest, ResizingOnlyScalesTheContent)
{
    openEditor();
    int layouts = 0;

    // Counts resize notifications of the content; scaling through the transform must cause none.
    struct LayoutCounter : juce::ComponentListener
    {
        explicit LayoutCounter (int& c) : count (c) {}
        void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
        {
            count += wasResized ? 1 : 0;
        }
        int& count;
    } counter (layouts);

    editor->getContent().addComponentListener (&counter);

    // Heights whose enclosing rectangle of the inverse-scaled window rounds to 911 or 913 wide.
    for (const int height : { 492, 601, 733, 1000, 1199 })
    {
        editor->setEditorHeight (height);
        EXPECT_EQ (editor->getWidth(), height * 912 / 600);
        EXPECT_EQ (editor->getContent().getBounds(), designBounds);
        EXPECT_EQ (editor->getContent().getTransform(),
                   juce::AffineTransform::scale ((float)height / 600.0f));
        EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), height);
    }

    editor->getContent().removeComponentListener (&counter);
    EXPECT_EQ (layouts, 0);
}

TEST_F (EditorTest, LoadedLastHeightResizesTheOpenEditor)
{
    openEditor();
    // Round trip: save the state, edit the editor child's lastHeight, and load it back into the
    // open processor.
    auto state = test_support::treeOf (test_support::saveState (*processor));
    state.getChildWithName (StateIdentifiers::editor)
        .setProperty (EditorIdentifiers::lastHeight, 900, nullptr);

    test_support::loadState (*processor, test_support::chunkOf (state));
    // 900 x 912 / 600 = 1368.
    EXPECT_EQ (editor->getBounds().getBottomRight(), juce::Point<int> (1368, 900));

    juce::ValueTree source ("EDITOR");
    // A source without lastHeight leaves the open editor at 900; one holding 700 resizes it.
    copyLastHeight (editorState(), source);
    EXPECT_EQ (editor->getHeight(), 900);
    source.setProperty (EditorIdentifiers::lastHeight, 700, nullptr);
    copyLastHeight (editorState(), source);
    EXPECT_EQ (editor->getHeight(), 700);
}

TEST_F (EditorTest, ResizerScalesInTheCornerAndPaintsItsGrip)
{
    openEditor().setEditorHeight (1200);
    auto* resizer = findResizer (*editor);
    ASSERT_NE (resizer, nullptr);
    // At height 1200 the editor is 1824 wide, and the 50 x 50 resizer keeps its size in the
    // bottom-right corner, unscaled.
    EXPECT_EQ (resizer->getBounds(), juce::Rectangle<int> (1824 - 50, 1200 - 50, 50, 50));
    EXPECT_TRUE (resizer->isAlwaysOnTop());
    // Hidden until the mouse is over it; the fade test below covers that.
    EXPECT_EQ (resizer->getAlpha(), 0.0f);
}

TEST_F (EditorTest, GripAndHeightsStopAtTheUserAreaOfTheDisplay)
{
    const struct
    {
        const char* name;
        std::optional<juce::Rectangle<int>> userArea; // none: no display
        juce::Point<int> largestSize;
    } cases[] = {
        { "no display", {}, { 3648, 2400 } },
        { "a lower screen", juce::Rectangle<int> (4000, 1300), { 1976, 1300 } },
        { "a narrower screen", juce::Rectangle<int> (1920, 1300), { 1919, 1263 } },
        { "a larger screen", juce::Rectangle<int> (5120, 2880), { 3648, 2400 } },
        { "a screen below the minimum", juce::Rectangle<int> (800, 400), { 729, 480 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const FakeDisplays displays ([&c] (juce::Rectangle<int>) { return c.userArea; });
        openEditor();
        EXPECT_EQ (editor->getMaximumHeight(), c.largestSize.y);

        // The constrainer rounds the fixed aspect ratio its own way: a pixel less may come out.
        dragGrip (*editor, { 5000.0f, 5000.0f });
        EXPECT_LE (editor->getWidth(), c.largestSize.x);
        EXPECT_LE (editor->getHeight(), c.largestSize.y);
        EXPECT_GE (editor->getHeight(), c.largestSize.y - 1) << "dragged to the far corner";

        // An explicit height beyond the limit is clamped the same way as the drag.
        editor->setEditorHeight (5000);
        EXPECT_EQ (editor->getBounds().getBottomRight(), c.largestSize) << "asked for a larger height";
        deleteEditor();
    }
}

TEST_F (EditorTest, HostScaleCountsAgainstTheUserArea)
{
    const juce::Rectangle<int> userArea (0, 0, 4000, 1300);
    const FakeDisplays displays ([userArea] (juce::Rectangle<int>) { return userArea; });
    editorState().setProperty (EditorIdentifiers::lastHeight, 1000, nullptr);
    openEditor();
    ASSERT_EQ (editor->getHeight(), 1000);

    // Twice as large on the screen: 650 units of its own fill the 1300 pixels.
    editor->setScaleFactor (2.0f);
    // At scale 2, 1300 screen pixels hold 650 of the editor's own units, and the stored 1000 is
    // cut to that.
    EXPECT_EQ (editor->getMaximumHeight(), 650);
    EXPECT_EQ (editor->getHeight(), 650);

    dragGrip (*editor, { 5000.0f, 5000.0f });
    EXPECT_TRUE (userArea.contains (editor->getScreenBounds())) << editor->getScreenBounds().toString();

    // Back at scale 1 the limit returns to the full 1300.
    editor->setScaleFactor (1.0f);
    EXPECT_EQ (editor->getMaximumHeight(), 1300);
}

TEST_F (EditorTest, HostScaleThroughTheVst3WrapperLeavesAWindowThatFitsTheScreen)
{
    // For example, 1366 x 768 at 1.5 gives min (768, 1366 x 600 / 912 ≈ 898.7) / 1.5 = 512. 1400 x
    // 1000 at 2 gives min (1000, ≈ 921) / 2 = 460.5, raised to 480.
    const struct
    {
        juce::Rectangle<int> userArea;
        float scale;
        std::optional<int> storedHeight;
        int expectedHeight;
    } cases[] = {
        // The stored height (600 when none), at most the user area's height or its width x 600 / 912,
        // over the scale, and at least the minimum, 480.
        { { 1920, 1080 }, 2.0f, {}, 540 },   { { 1920, 1080 }, 1.5f, {}, 600 },
        { { 1366, 768 }, 1.5f, {}, 512 },    { { 1366, 768 }, 2.0f, {}, 480 },
        { { 1400, 1000 }, 1.5f, {}, 600 },   { { 1400, 1000 }, 2.0f, {}, 480 },
        { { 1920, 1080 }, 1.5f, 2000, 720 },
    };

    for (const auto& c : cases)
        for (const auto scaleBeforeOpening : { true, false })
        {
            SCOPED_TRACE (testing::Message()
                          << c.userArea.getWidth() << " x " << c.userArea.getHeight() << " at " << c.scale
                          << (scaleBeforeOpening ? " from the start" : " later") << ", stored "
                          << c.storedHeight.value_or (0));
            const FakeDisplays displays ([&c] (juce::Rectangle<int>) { return c.userArea; });
            // Cleared first so the cases without a stored height open at the default 600.
            editorState().removeProperty (EditorIdentifiers::lastHeight, nullptr);
            if (c.storedHeight)
                editorState().setProperty (EditorIdentifiers::lastHeight, *c.storedHeight, nullptr);

            Vst3Wrapper wrapper;
            wrapper.create (openEditor(), scaleBeforeOpening ? c.scale : 1.0f);
            if (! scaleBeforeOpening)
                wrapper.setEditorScaleFactor (c.scale);

            EXPECT_EQ (editor->getBounds(),
                       juce::Rectangle<int> (c.expectedHeight * 912 / 600, c.expectedHeight));
            EXPECT_EQ (wrapper.hostWindow, wrapper.sizeToContainEditor()) << "the host knows the last size";
            // Only the minimum size may leave the screen.
            if (c.expectedHeight > 480)
            {
                EXPECT_TRUE (c.userArea.contains (wrapper.hostWindow)) << wrapper.hostWindow.toString();
            }
            // The screen limit only changes what is shown: the stored height keeps its value, 2000
            // in the last case though 720 is shown.
            EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]),
                       c.storedHeight.value_or (600));
            deleteEditor();
        }
}

TEST_F (EditorTest, GripDragKeepsTheCornerInsideTheUserAreaWhereverTheWindowIs)
{
    // The user area starts 30 pixels down, so its bottom is 1300.
    const juce::Rectangle<int> userArea (0, 30, 1920, 1270);
    const FakeDisplays displays ([userArea] (juce::Rectangle<int>) { return userArea; });

    // The fixed aspect ratio must not push the edge the pointer does not lead past the screen.
    const struct
    {
        juce::Point<int> topLeft;
        juce::Point<float> drag;
    } cases[] = { { { 60, 40 }, { 2000.0f, 100.0f } },
                  { { 60, 40 }, { 100.0f, 2000.0f } },
                  { { 900, 500 }, { 2000.0f, 2000.0f } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "at " << c.topLeft.x << ", " << c.topLeft.y);
        openEditor().setTopLeftPosition (c.topLeft);
        dragGrip (*editor, c.drag);

        const auto bounds = editor->getBounds();
        EXPECT_TRUE (userArea.contains (bounds)) << bounds.toString();
        // Stopped by the nearer edge of the screen, not earlier (but for the rounding of the ratio).
        EXPECT_GE (
            juce::jmax (bounds.getRight() - userArea.getRight(), bounds.getBottom() - userArea.getBottom()),
            -4)
            << bounds.toString();
        deleteEditor();
    }
}

TEST_F (EditorTest, StoredHeightAboveTheScreenOpensLowerAndStaysStoredUntilTheUserResizes)
{
    const FakeDisplays displays ([] (juce::Rectangle<int>)
                                 { return juce::Rectangle<int> (0, 0, 2560, 1300); });
    editorState().setProperty (EditorIdentifiers::lastHeight, 2000, nullptr);

    openEditor();
    // The stored 2000 does not fit the 1300-high screen, so the editor opens at 1976 x 1300.
    EXPECT_EQ (editor->getBounds().getBottomRight(), juce::Point<int> (1976, 1300));
    EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), 2000);

    // 1976 - 152 = 1824 and 1300 - 100 = 1200 keep the 912 : 600 ratio, so the drag lands on an
    // exact height that the user chose and that is stored.
    dragGrip (*editor, { -152.0f, -100.0f });
    EXPECT_EQ (editor->getHeight(), 1200);
    EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), 1200);

    // A state from a larger screen, loaded into the open editor.
    copyLastHeight (editorState(),
                    juce::ValueTree ("EDITOR").setProperty (EditorIdentifiers::lastHeight, 2200, nullptr));
    // The loaded 2200 is stored as it is but shown clamped to the screen's 1300.
    EXPECT_EQ (editor->getHeight(), 1300);
    EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), 2200);
}

TEST_F (EditorTest, LimitFollowsTheDisplayTheEditorMovesToAndDisplayChanges)
{
    // Two screens side by side: a low one left of x = 2000 and a high one right of it; the one under
    // the editor's centre counts. The low one can shrink.
    int lowScreenHeight = 1300;
    const FakeDisplays displays (
        [&] (juce::Rectangle<int> bounds)
        {
            // The screen is chosen by the centre of the bounds passed in, not the top-left.
            return bounds.getCentreX() < 2000 ? juce::Rectangle<int> (0, 0, 2000, lowScreenHeight)
                                              : juce::Rectangle<int> (2000, 0, 3840, 2160);
        });
    editorState().setProperty (EditorIdentifiers::lastHeight, 2000, nullptr);

    openEditor();
    EXPECT_EQ (editor->getHeight(), 1300);

    editor->setTopLeftPosition (2100, 0);
    EXPECT_EQ (editor->getMaximumHeight(), 2160);
    // The stored 2000 gives 3040 wide; the centre at 2100 + 1520 = 3620 lies on the high screen.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (2100, 0, 3040, 2000)) << "the stored height fits";

    editor->setTopLeftPosition (100, 0);
    // The centre at 100 + 1520 = 1620 falls on the low screen again, so the height drops back to
    // 1300.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (100, 0, 1976, 1300));

    // The display changed under the window: the grip takes the new limit as its drag starts.
    lowScreenHeight = 1000;
    dragGrip (*editor, { 500.0f, 500.0f });
    // The new limit of 1000 gives 1000 x 912 / 600 = 1520 wide.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (100, 0, 1520, 1000));
    EXPECT_EQ (static_cast<int> (editorState()[EditorIdentifiers::lastHeight]), 2000)
        << "only the screen made it lower";

    // Put into a window on the high screen (a host's parent component there).
    juce::Component window;
    window.setBounds (2000, 0, 3840, 2160);
    // A parent on the high screen moves the editor's screen bounds there, and the stored 2000 fits
    // again.
    window.addChildComponent (*editor);
    EXPECT_EQ (editor->getHeight(), 2000);
    window.removeChildComponent (editor.get());
}

TEST_F (EditorTest, ResizerFadesInOnHoverAndOutASecondAfterLeaving)
{
    // Animation time moves only through advanceTo.
    test_support::ManualAnimationClock clock;
    test_support::ScopedMouseOver mouse;
    openEditor();
    auto* resizer = findResizer (*editor);
    ASSERT_NE (resizer, nullptr);
    auto& animator = editor->getResizerAnimator();
    const auto event = test_support::mouseEventOn (*resizer, {}, {}, false, {}, 0);
    double now = 0.0;
    // Steps in 10 ms so the animator sees intermediate frames, then lands exactly on the end time.
    const auto runTo = [&] (double end)
    {
        for (; now < end; now += 10.0)
            clock.advanceTo (now);
        clock.advanceTo (now = end);
    };

    mouse.moveTo (resizer);
    // The animator gets the enter and exit events directly, and ScopedMouseOver makes the mouse
    // position agree with them.
    animator.mouseEnter (event);
    runTo (200.0);
    EXPECT_GT (resizer->getAlpha(), 0.0f);
    EXPECT_LT (resizer->getAlpha(), 1.0f);
    runTo (400.0);
    EXPECT_FLOAT_EQ (resizer->getAlpha(), 1.0f);

    mouse.moveTo (nullptr);
    animator.mouseExit (event);
    // Still fully shown at 1390 ms, just under a second after leaving at 400; the fade runs after
    // that and is complete by 1800.
    runTo (1390.0);
    EXPECT_FLOAT_EQ (resizer->getAlpha(), 1.0f);
    runTo (1600.0);
    EXPECT_GT (resizer->getAlpha(), 0.0f);
    EXPECT_LT (resizer->getAlpha(), 1.0f);
    runTo (1800.0);
    EXPECT_FLOAT_EQ (resizer->getAlpha(), 0.0f);
}

TEST_F (EditorTest, PanelsSitCentredOverADarkBackdropAndReplaceEachOther)
{
    openEditor().setEditorHeight (900);
    editor->getViewController().showAbout();
    auto* about = shownPanel();
    ASSERT_NE (about, nullptr);
    // 570 wide and centred: (912 - 570) / 2 = 171.
    EXPECT_EQ (about->getBounds(), juce::Rectangle<int> (171, 30, 570, 540));
    EXPECT_EQ (about->getParentComponent()->getBounds(), designBounds);

    // Away from the panel the backdrop is half-transparent black.
    const auto image = test_support::paintToImage (*about->getParentComponent());
    EXPECT_TRUE (test_support::pixelNear (image, 80, 300, juce::Colour (0x80000000)));

    const juce::Component::SafePointer<juce::Component> first (about);
    editor->getViewController().showPreferences();
    test_support::dispatchPendingMessages();
    // Showing the preferences deletes the about panel once messages run.
    EXPECT_EQ (first, nullptr);
    EXPECT_NE (dynamic_cast<PreferencePanel*> (shownPanel()), nullptr);

    // Clicks on the backdrop pass through it, and Escape leaves it open.
    auto* container = shownPanel()->getParentComponent();
    // Null here means the backdrop takes no clicks away from the panel, so they pass through to
    // what lies below.
    EXPECT_EQ (container->getComponentAt (juce::Point<int> (20, 20)), nullptr);
    container->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    test_support::dispatchPendingMessages();
    EXPECT_NE (shownPanel(), nullptr);

    editor->closePanel();
    test_support::dispatchPendingMessages();
    EXPECT_EQ (shownPanel(), nullptr);

    // Showing no panel leaves none shown.
    editor->showPanel (nullptr);
    EXPECT_EQ (shownPanel(), nullptr);
}

TEST_F (EditorTest, EachPanelPaintsOverTheBackdropAtBothScales)
{
    // After this preparation the editor opens with a panel already shown, which the no-op
    // "warning" entry paints.
    prepareAt (8000.0);
    openEditor();
    auto& controller = editor->getViewController();
    const std::pair<const char*, std::function<void()>> panels[] = {
        { "warning", [] {} },
        { "about", [&] { controller.showAbout(); } },
        { "preferences", [&] { controller.showPreferences(); } },
    };

    for (const auto& [name, show] : panels)
    {
        show();
        test_support::dispatchPendingMessages();

        for (const auto scale : { 1.0f, 2.0f })
        {
            SCOPED_TRACE (juce::String (name) + " at scale " + juce::String (scale));
            auto* container = shownPanel()->getParentComponent();
            // Hiding the container gives the picture beneath it, from which the expected darkened
            // pixel is derived.
            container->setVisible (false);
            const auto uncovered = test_support::paintToImage (*editor, scale);
            container->setVisible (true);
            const auto image = test_support::paintToImage (*editor, scale);
            test_support::saveSnapshot (image,
                                        juce::String ("editor-panel-") + name + "-x" + juce::String (scale));
            const auto at = [scale] (int v) { return juce::roundToInt ((float)v * scale); };

            // Left of the panel, above the spectral view, the backdrop darkens the content by half.
            EXPECT_TRUE (test_support::pixelNear (
                image, at (80), at (8),
                uncovered.getPixelAt (at (80), at (8)).overlaidWith (juce::Colour (0x80000000))));
            // The panel's flat middle band, left of any text.
            EXPECT_TRUE (test_support::pixelNear (image, at (180), at (300), juce::Colour (0xff232527)));
        }
    }
}

TEST_F (EditorTest, PanelBoundsFollowTheParent)
{
    juce::Component parent;
    const struct
    {
        juce::Point<int> parentSize;
        std::optional<int> maximumHeight;
        juce::Rectangle<int> expected;
    } cases[] = {
        { { 912, 600 }, {}, { 171, 30, 570, 540 } },
        { { 912, 600 }, 400, { 171, 100, 570, 400 } },
        { { 912, 600 }, 800, { 171, 30, 570, 540 } },
        { { 1000, 500 }, {}, { 265, 30, 470, 440 } },
    };

    for (const auto& c : cases)
    {
        parent.setSize (c.parentSize.x, c.parentSize.y);
        // calculatePanelBounds yields a function, which is applied to the parent here.
        const auto coordinates = calculatePanelBounds (c.maximumHeight) (parent);
        EXPECT_EQ (coordinates.bounds, c.expected);
        EXPECT_EQ (coordinates.kind, brelix::OverlayPlacer::Coordinates::inContainer);
    }
}

TEST_F (EditorTest, DeletingTheEditorTakesItsPanelAlong)
{
    openEditor();
    editor->getViewController().showPreferences();
    const juce::Component::SafePointer<juce::Component> panel (shownPanel());
    ASSERT_NE (panel, nullptr);

    deleteEditor();
    test_support::dispatchPendingMessages();
    // The panel goes once pending messages run after the editor's deletion.
    EXPECT_EQ (panel, nullptr);
}

TEST_F (EditorTest, EditorHoldsTheSharedLookAndFeel)
{
    openEditor();
    const auto held = getSharedLookAndFeel();
    EXPECT_EQ (held.use_count(), 2); // the editor's share and this one
}
} // namespace
