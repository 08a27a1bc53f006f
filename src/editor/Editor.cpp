#include "editor/Editor.h"

#include "StateIdentifiers.h"
#include "editor/EditorIdentifiers.h"
#include "editor/Palette.h"

#include <cmath>

namespace
{
constexpr int resizerSize = 25;
const juce::Colour resizerGripColour { 0xff333740 };
} // namespace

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
    constrainer.setSizeLimits (minimumWidth, minimumHeight, maximumHeight * designWidth / designHeight,
                               maximumHeight);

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
    const auto clamped = juce::jlimit (minimumHeight, maximumHeight, height);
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

    if (stored.isVoid() || ! std::isfinite (height))
        setEditorHeight (getDefaultHeight());
    else
        setEditorHeight ((int)juce::jlimit ((double)minimumHeight, (double)maximumHeight, height));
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
    const auto transform = juce::AffineTransform::scale ((float)getHeight() / (float)designHeight);
    content->setTransform (transform);
    // Fixed design units, whatever the window's rounding: the content's layout never re-runs.
    content->setBounds (0, 0, designWidth, designHeight);

    const auto grip = juce::Rectangle<float> (0.0f, 0.0f, (float)resizerSize, (float)resizerSize)
                          .transformedBy (transform)
                          .getSmallestIntegerContainer();
    resizer.setBounds (getWidth() - grip.getWidth(), getHeight() - grip.getHeight(), grip.getWidth(),
                       grip.getHeight());

    if (editorState[EditorIdentifiers::lastHeight] != juce::var (getHeight()))
        editorState.setProperty (EditorIdentifiers::lastHeight, getHeight(), nullptr);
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
