#include "editor/Editor.h"

Editor::Editor (Processor& processorToUse, juce::ValueTree editorStateToUse)
    : juce::AudioProcessorEditor (processorToUse), veskarProcessor (processorToUse),
      editorState (std::move (editorStateToUse)), content (std::make_unique<Content>())
{
    addAndMakeVisible (*content);
    setSize (designWidth, designHeight);
}

Editor::~Editor() = default;

void Editor::resized()
{
    content->setBounds (getLocalBounds());
}
