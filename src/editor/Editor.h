#pragma once

#include "Processor.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's window: the processor's editor, holding the content that is laid out in fixed
    design units of 912 x 600. */
class Editor : public juce::AudioProcessorEditor
{
public:
    static constexpr int designWidth = 912;
    static constexpr int designHeight = 600;

    /** The whole interface inside the window. */
    class Content : public juce::Component
    {
    public:
        Content() = default;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Content)
    };

    /** editorState is the "EDITOR" child of the processor's parameter state (a shared tree). */
    Editor (Processor& processorToUse, juce::ValueTree editorState);
    ~Editor() override;

    Processor& getProcessor() noexcept { return veskarProcessor; }
    Content& getContent() noexcept { return *content; }

    void resized() override;

private:
    Processor& veskarProcessor;
    juce::ValueTree editorState;
    std::unique_ptr<Content> content;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
