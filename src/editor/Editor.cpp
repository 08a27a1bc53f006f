#include "editor/Editor.h"

#include "state/StateIdentifiers.h"
#include "editor/EditorIdentifiers.h"
#include "editor/Palette.h"

#include <cmath>

namespace
{
constexpr int resizerSize = 25;
const juce::Colour resizerGripColour { 0xff333740 };

Editor::UserAreaFinder& userAreaFinder()
{
    static Editor::UserAreaFinder finder;
    return finder;
}

std::optional<juce::Rectangle<int>> findUserArea (const juce::Component& component)
{
    if (userAreaFinder())
        return userAreaFinder() (component);

    // The centre, not the bounds: an editor not yet sized or placed still finds its nearest display.
    const auto centre = component.getScreenBounds().getCentre();

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (centre))
        return display->userArea;

    return std::nullopt;
}

/** A user area is measured on the screen; a host's scale factor (the editor's transform) makes each
    of the editor's own units cover this many of the screen's. */
double screenUnitsPerEditorUnit (const juce::Component& editor)
{
    const auto scale = (double)juce::Component::getApproximateScaleFactorForComponent (&editor);
    return scale > 0.0 ? scale : 1.0;
}

/** The largest height, in the editor's own units, at which the window at its fixed aspect ratio fits
    into room of the given size on the screen. */
int largestHeightWithin (int screenWidth, int screenHeight, const juce::Component& editor)
{
    return (int)(juce::jmin (screenHeight, screenWidth * Editor::designHeight / Editor::designWidth) /
                 screenUnitsPerEditorUnit (editor));
}
} // namespace

void Editor::setUserAreaFinder (UserAreaFinder finder)
{
    userAreaFinder() = std::move (finder);
}

Editor::Editor (Processor& processorToUse, juce::ValueTree editorStateToUse)
    : juce::AudioProcessorEditor (processorToUse), veskarProcessor (processorToUse),
      viewController (processorToUse, *this), bypassController (*this), lookAndFeel (getSharedLookAndFeel()),
      editorState (std::move (editorStateToUse)), content (std::make_unique<Content> (*this, processorToUse)),
      resizerAnimator (
          resizer, [this] (float value) { resizer.setAlpha (value); }, brelix::EaseAnimator::Settings {})
{
    addAndMakeVisible (*content);
    addAndMakeVisible (resizer);

    resizer.setColour (Atoms::Resizer::gripColourId, resizerGripColour);
    resizer.setAlwaysOnTop (true);
    // Transparent, yet still hit-testable, so that a drag works before the fade has shown it.
    resizer.setAlpha (0.0f);

    constrainer.setFixedAspectRatio ((double)designWidth / (double)designHeight);
    updateMaximumHeight();

    content->getProductLogo().addMouseListener (this, false);
    editorState.addListener (this);
    restoreLastHeight();

    if (static_cast<bool> (veskarProcessor.getStateTree()[StateIdentifiers::sampleRateTooLow]))
        viewController.showSampleRateWarning();
}

Editor::~Editor()
{
    editorState.removeListener (this);
}

void Editor::setEditorHeight (int height)
{
    // The constrainer's fixed aspect ratio would round the width depending on the previous size.
    const auto clamped = juce::jlimit (minimumHeight, maximumHeightOnScreen, height);
    setBounds (getX(), getY(), clamped * designWidth / designHeight, clamped);
}

int Editor::getDefaultHeight() const
{
    return veskarProcessor.getModel().customDefaultEditorHeight.get().value_or (designHeight);
}

void Editor::restoreLastHeight()
{
    const auto& stored = editorState[EditorIdentifiers::lastHeight];
    const auto height = static_cast<double> (stored);
    const auto wanted = stored.isVoid() || ! std::isfinite (height)
                            ? juce::jlimit (minimumHeight, maximumHeight, getDefaultHeight())
                            : (int)juce::jlimit ((double)minimumHeight, (double)maximumHeight, height);

    const juce::ScopedValueSetter<std::optional<int>> restoring (heightBeingRestored, wanted);
    setEditorHeight (wanted);
}

bool Editor::updateMaximumHeight()
{
    const auto area = findUserArea (*this);
    const auto limit = area.has_value()
                           ? juce::jlimit (minimumHeight, maximumHeight,
                                           largestHeightWithin (area->getWidth(), area->getHeight(), *this))
                           : maximumHeight;

    if (limit == maximumHeightOnScreen)
        return false;

    maximumHeightOnScreen = limit;
    setConstrainerMaximumHeight (limit);
    return true;
}

void Editor::prepareCornerDrag()
{
    // The grip took the window's bounds before this: growing it back to its stored height now would
    // make it jump at the press and back at the first move. Shrinking is kept, as the drag clamps to
    // the new limit anyway, and the stored height stays.
    if (updateMaximumHeight() && getHeight() > maximumHeightOnScreen)
        restoreLastHeight();
    auto limit = maximumHeightOnScreen;

    // The pointer stays on the screen, but the fixed aspect ratio carries the other edge along with
    // it: keep both edges within the user area, from where the window is now.
    if (const auto area = findUserArea (*this))
    {
        const auto bounds = getScreenBounds();
        const auto room =
            largestHeightWithin (area->getRight() - bounds.getX(), area->getBottom() - bounds.getY(), *this);
        limit = juce::jlimit (minimumHeight, limit, room);
    }

    setConstrainerMaximumHeight (limit);
}

void Editor::setConstrainerMaximumHeight (int height)
{
    constrainer.setSizeLimits (minimumWidth, minimumHeight, height * designWidth / designHeight, height);
}

void Editor::followScreen()
{
    if (updateMaximumHeight())
        restoreLastHeight();
}

void Editor::showPanel (std::unique_ptr<PanelBase> panel)
{
    closePanel();

    if (panel == nullptr)
        return;

    brelix::OverlayPlacer::Options options;
    // Neither clicks on the backdrop nor keys close a panel: only its own button or code does.
    options.closeMode = 0;
    options.coordinatesFunction = calculatePanelBounds();
    options.paintFunction = paintPanelBackdrop;
    options.grabKeyboardFocus = true;

    const auto coordinates = options.coordinatesFunction;
    auto* container =
        brelix::OverlayPlacer::createContainer (std::move (panel), *content, std::move (options));

    if (container != nullptr)
        if (auto* parent = container->getParentComponent())
            container->applyCoordinates (coordinates (*parent));

    currentOverlay = container;
}

void Editor::closePanel()
{
    if (currentOverlay != nullptr)
        currentOverlay->animateOut();
}

void Editor::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.originalComponent == &content->getProductLogo())
        setEditorHeight (designHeight);
}

void Editor::resized()
{
    // JUCE's VST3 wrapper sets the window back to its earlier size right after a host's scale change
    // made it smaller: whatever size arrives, the screen's limit holds. The size the wrapper brings
    // back is the stored height within the old limit, so the stored height is what returns.
    if (getHeight() > maximumHeightOnScreen)
    {
        updateMaximumHeight(); // the display may have changed since the limit was taken

        if (getHeight() > maximumHeightOnScreen)
        {
            restoreLastHeight();
            return;
        }
    }

    const auto transform = juce::AffineTransform::scale ((float)getHeight() / (float)designHeight);
    content->setTransform (transform);
    // Fixed design units, whatever the window's rounding: the content's layout never re-runs.
    content->setBounds (0, 0, designWidth, designHeight);

    const auto grip = juce::Rectangle<float> (0.0f, 0.0f, (float)resizerSize, (float)resizerSize)
                          .transformedBy (transform)
                          .getSmallestIntegerContainer();
    resizer.setBounds (getWidth() - grip.getWidth(), getHeight() - grip.getHeight(), grip.getWidth(),
                       grip.getHeight());

    const auto heightToStore = heightBeingRestored.value_or (getHeight());

    if (editorState[EditorIdentifiers::lastHeight] != juce::var (heightToStore))
        editorState.setProperty (EditorIdentifiers::lastHeight, heightToStore, nullptr);
}

void Editor::moved()
{
    followScreen();
}

void Editor::parentHierarchyChanged()
{
    followScreen();
}

void Editor::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (newScale);
    followScreen();
}

void Editor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == editorState && property == EditorIdentifiers::lastHeight)
        restoreLastHeight();
}

std::function<brelix::OverlayPlacer::Coordinates (juce::Component&)>
calculatePanelBounds (std::optional<int> maximumHeight)
{
    return [maximumHeight] (juce::Component& parent)
    {
        const auto parentWidth = parent.getWidth();
        const auto parentHeight = parent.getHeight();
        auto height = parentHeight - 60;

        if (maximumHeight.has_value())
            height = juce::jmin (height, *maximumHeight);

        return brelix::OverlayPlacer::Coordinates (
            { (parentWidth - parentHeight + 30) / 2, (parentHeight - height) / 2, parentHeight - 30, height },
            brelix::OverlayPlacer::Coordinates::inContainer);
    };
}

void paintPanelBackdrop (brelix::OverlayPlacer::Container& container, juce::Graphics& g)
{
    g.setColour (Palette::black.withAlpha ((juce::uint8)0x80));
    g.fillRect (container.getLocalBounds());
}

void copyLastHeight (juce::ValueTree target, const juce::ValueTree& source)
{
    if (source.hasProperty (EditorIdentifiers::lastHeight))
        target.setProperty (EditorIdentifiers::lastHeight, source[EditorIdentifiers::lastHeight], nullptr);
}
