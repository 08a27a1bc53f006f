#pragma once

#include "Processor.h"
#include "editor/Atoms/PopupMenu.h"
#include "editor/BandsControlTile.h"
#include "editor/BypassController.h"
#include "editor/CarrierControlTile.h"
#include "editor/MixControlTile.h"
#include "editor/SliderControlTile.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's window: the processor's editor, holding the content that is laid out once in fixed
    design units of 912 x 600 and scaled as a whole to the window's height. */
class Editor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 912;
    static constexpr int designHeight = 600;

    /** The whole interface inside the window; also the host of the editor's popup menus. */
    class Content : public juce::Component, public Atoms::PopupMenu::ParentComponent
    {
    public:
        Content (Editor& editor, Processor& processor);

        void resized() override;

        CarrierControlTile& getCarrierControlTile() noexcept { return carrierTile; }
        BandsControlTile& getBandsControlTile() noexcept { return bandsTile; }
        SliderControlTile& getResolutionControlTile() noexcept { return resolutionTile; }
        MixControlTile& getMixControlTile() noexcept { return mixTile; }

    private:
        Processor& processor;
        CarrierControlTile carrierTile;
        BandsControlTile bandsTile;
        SliderControlTile resolutionTile;
        MixControlTile mixTile;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Content)
    };

    /** editorState is the "EDITOR" child of the processor's parameter state (a shared tree). */
    Editor (Processor& processor, juce::ValueTree editorState);
    ~Editor() override;

    Processor& getProcessor() noexcept { return veskarProcessor; }
    Content& getContent() noexcept { return *content; }

    CarrierControlTile& getCarrierControlTile() noexcept { return content->getCarrierControlTile(); }
    BandsControlTile& getBandsControlTile() noexcept { return content->getBandsControlTile(); }
    SliderControlTile& getResolutionControlTile() noexcept { return content->getResolutionControlTile(); }
    MixControlTile& getMixControlTile() noexcept { return content->getMixControlTile(); }

    void resized() override;

private:
    Processor& veskarProcessor;
    BypassController bypassController;
    juce::ValueTree editorState;
    std::unique_ptr<Content> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};

/** The Resolution knob's text: the value rounded to a whole number, without unit. */
juce::String resolutionValueToText (double value);
