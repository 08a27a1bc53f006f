#pragma once

#include "Processor.h"
#include "brelix-ui/animation/MouseOverEaseAnimator.h"
#include "brelix-ui/overlays/OverlayPlacer.h"
#include "brelix-ui/values/CallbackValueListener.h"
#include "brelix-ui/widgets/IconButton.h"
#include "brelix-ui/widgets/IconComponent.h"
#include "editor/Atoms/ComboBox.h"
#include "editor/Atoms/PopupMenu.h"
#include "editor/Atoms/Resizer.h"
#include "editor/SharedLookAndFeelHolder.h"
#include "editor/panels/PanelBase.h"
#include "editor/panels/ViewController.h"
#include "editor/spectrum/SpectralView.h"
#include "editor/spectrum/SplitFrequencyBackground.h"
#include "editor/tiles/BandsControlTile.h"
#include "editor/tiles/BypassController.h"
#include "editor/tiles/CarrierControlTile.h"
#include "editor/tiles/MixControlTile.h"
#include "editor/tiles/SliderControlTile.h"
#include "values/ValueChangedCallback.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <optional>

/** The plug-in's window: the processor's editor, holding the content that is laid out once in fixed
    design units of 912 x 600 and scaled as a whole to the window's height. It keeps its height in the
    editor state, shows the overlay panels above the content and owns the corner resizer, which is
    invisible until the mouse is over it. */
class Editor : public juce::AudioProcessorEditor, private juce::ValueTree::Listener
{
public:
    static constexpr int designWidth = 912;
    static constexpr int designHeight = 600;
    static constexpr int minimumWidth = 729;
    static constexpr int minimumHeight = 480;
    /** The largest height on any screen; bounds stored heights, whose width must not overflow and
        whose window must not ask for gigabytes. A lower screen lowers it further. */
    static constexpr int maximumHeight = 2400;

    /** The user area of the display a component is on, or nothing without a display. */
    using UserAreaFinder = std::function<std::optional<juce::Rectangle<int>> (const juce::Component&)>;

    /** Replaces how every editor finds its display's user area, for tests; an empty function restores
        JUCE's displays. Message thread only. */
    static void setUserAreaFinder (UserAreaFinder finder);

    /** The whole interface inside the window: the header with the logo, the preset box and the help
        and settings buttons, the spectral view and the row of control tiles. Also the host of the
        editor's popup menus and of the tooltip window. */
    class Content : public juce::Component, public Atoms::PopupMenu::ParentComponent
    {
    public:
        Content (Editor& editor, Processor& processor);
        ~Content() override;

        void resized() override;

        juce::Component& getProductLogo() noexcept { return productLogo; }
        Atoms::ComboBox& getPresetBox() noexcept { return presetBox; }
        brelix::IconButton& getHelpButton() noexcept { return helpButton; }
        brelix::IconButton& getSettingsButton() noexcept { return settingsButton; }
        SpectralView& getSpectralView() noexcept { return spectralView; }
        /** Null while tooltips are off. */
        juce::TooltipWindow* getTooltipWindow() noexcept { return tooltipWindow.get(); }

        CarrierControlTile& getCarrierControlTile() noexcept { return carrierTile; }
        BandsControlTile& getBandsControlTile() noexcept { return bandsTile; }
        SliderControlTile& getResolutionControlTile() noexcept { return resolutionTile; }
        MixControlTile& getMixControlTile() noexcept { return mixTile; }

    private:
        void presetPicked();
        void updateTooltipWindow (bool shouldShow);

        Processor& processor;
        SplitFrequencyBackground splitFrequencyBackground;
        brelix::IconComponent productLogo;
        Atoms::ComboBox presetBox;
        brelix::IconButton helpButton;
        brelix::IconButton settingsButton;
        SpectralView spectralView;
        CarrierControlTile carrierTile;
        BandsControlTile bandsTile;
        SliderControlTile resolutionTile;
        MixControlTile mixTile;
        std::unique_ptr<juce::TooltipWindow> tooltipWindow;
        brelix::CallbackValueListener tooltipListener;
        ValueChangedCallback<bool> presetModifiedCallback;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Content)
    };

    /** editorState is the "EDITOR" child of the processor's parameter state (a shared tree). */
    Editor (Processor& processor, juce::ValueTree editorState);
    ~Editor() override;

    Processor& getProcessor() noexcept { return veskarProcessor; }
    Content& getContent() noexcept { return *content; }
    ViewController& getViewController() noexcept { return viewController; }
    /** The corner resizer's hover fade; without a display nothing else delivers its mouse events. */
    brelix::MouseOverEaseAnimator& getResizerAnimator() noexcept { return resizerAnimator; }

    /** Height clamped to [480, getMaximumHeight()], width height x 912 / 600 truncated, at the current
        position. */
    void setEditorHeight (int height);

    /** Applies the stored "LastHeight", or the default height when there is none or it is no finite
        number. A screen too low for it shows the window lower but keeps the stored height. */
    void restoreLastHeight();

    /** The largest height the window takes: 2400, or less where its display's user area is lower or
        too narrow for the width, never below the minimum. A drag of the corner stops earlier still,
        where the corner would leave the user area. */
    int getMaximumHeight() const noexcept { return maximumHeightOnScreen; }

    /** Starts closing the shown panel and shows the given one, if any, over the content. */
    void showPanel (std::unique_ptr<PanelBase> panel);

    /** Starts closing the shown panel. */
    void closePanel();

    CarrierControlTile& getCarrierControlTile() noexcept { return content->getCarrierControlTile(); }
    BandsControlTile& getBandsControlTile() noexcept { return content->getBandsControlTile(); }
    SliderControlTile& getResolutionControlTile() noexcept { return content->getResolutionControlTile(); }
    MixControlTile& getMixControlTile() noexcept { return content->getMixControlTile(); }

    /** A double-click on the product logo brings the window back to the design height. */
    void mouseDoubleClick (const juce::MouseEvent& event) override;
    /** A size higher than the screen allows, as a host's wrapper may set, gives way to the stored
        height within the limit. */
    void resized() override;
    void moved() override;
    void parentHierarchyChanged() override;
    /** A host's scale makes the window larger on the screen: the largest height follows. */
    void setScaleFactor (float newScale) override;

private:
    /** Tells the editor when the corner's drag starts, the moment its limit must match the screen. */
    struct Constrainer : juce::ComponentBoundsConstrainer
    {
        explicit Constrainer (Editor& e) : editor (e) {}
        void resizeStart() override { editor.prepareCornerDrag(); }

        Editor& editor;
    };

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    int getDefaultHeight() const;
    /** Takes the limit of the display the editor is on; returns whether it changed. */
    bool updateMaximumHeight();
    /** After a move or a change of display: the new limit, and the stored height within it. */
    void followScreen();
    /** Limits the corner's drag to the screen and to the room right of and below the window. */
    void prepareCornerDrag();
    void setConstrainerMaximumHeight (int height);

    Processor& veskarProcessor;
    ViewController viewController;
    BypassController bypassController;
    std::shared_ptr<VeskarLookAndFeel> lookAndFeel;
    juce::ValueTree editorState;
    std::unique_ptr<Content> content;
    Constrainer constrainer { *this };
    Atoms::Resizer resizer { this, &constrainer };
    brelix::MouseOverEaseAnimator resizerAnimator;
    juce::WeakReference<brelix::OverlayPlacer::Container> currentOverlay;
    int maximumHeightOnScreen = 0; // set, with the constrainer's limits, before the first sizing
    /** While a stored height is applied: that height within [480, 2400], which resized() keeps in the
        state even when the screen makes the window lower. */
    std::optional<int> heightBeingRestored;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

/** The Resolution knob's text: the value rounded to a whole number, without unit. */
juce::String resolutionValueToText (double value);

/** The preset box's text while the chosen preset has been changed: the chosen name in italic with a
    trailing "*", all in dark grey, brighter under the mouse. */
juce::AttributedString makePresetText (const juce::String& text, bool isItem, bool isHighlighted);

/** Panels are as wide as the parent is high less 30 and as high as it less 60 (or maximumHeight when
    smaller), centred. */
std::function<brelix::OverlayPlacer::Coordinates (juce::Component&)>
calculatePanelBounds (std::optional<int> maximumHeight = {});

/** The dark backdrop behind a panel. */
void paintPanelBackdrop (brelix::OverlayPlacer::Container& container, juce::Graphics& g);

/** Copies "LastHeight" from source to target when source has one. */
void copyLastHeight (juce::ValueTree target, const juce::ValueTree& source);
