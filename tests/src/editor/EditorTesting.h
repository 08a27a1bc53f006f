#pragma once

#include "Processor.h"
#include "state/StateIdentifiers.h"
#include "editor/Editor.h"
#include "support/EditorLookAndFeelFixture.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <memory>

namespace test_support
{
/** A processor with its own empty settings folder and an editor on it, built and deleted as a host
    would. */
class EditorFixture : public EditorLookAndFeelFixture
{
protected:
    ~EditorFixture() override { deleteEditor(); }

    juce::ValueTree editorState()
    {
        return processor->getStateTree().getOrCreateChildWithName (StateIdentifiers::editor, nullptr);
    }

    Editor& openEditor()
    {
        editor = std::make_unique<Editor> (*processor, editorState());
        return *editor;
    }

    void deleteEditor()
    {
        if (editor != nullptr)
            processor->editorBeingDeleted (editor.get());

        editor.reset();
    }

    /** Runs a prepare at the rate and lets the processor bring its sample-rate flag into the state. */
    void prepareAt (double sampleRate)
    {
        processor->prepareToPlay (sampleRate, 512);
        dispatchPendingMessages();
    }

    /** The panel the editor shows now, if any: the overlay of the content's topmost open container. */
    PanelBase* shownPanel()
    {
        auto& content = editor->getContent();

        for (int i = content.getNumChildComponents(); --i >= 0;)
            if (auto* container =
                    dynamic_cast<brelix::OverlayPlacer::Container*> (content.getChildComponent (i)))
                if (container->isVisible())
                    for (auto* child : container->getChildren())
                        if (auto* panel = dynamic_cast<PanelBase*> (child))
                            return panel;

        return nullptr;
    }

    TemporaryHome home;
    std::unique_ptr<Processor> processor = std::make_unique<Processor>();
    std::unique_ptr<Editor> editor;
};
} // namespace test_support
