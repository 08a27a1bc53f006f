#pragma once

#include "values/ValueChangedCallback.h"

class Editor;

/** Makes the editor's control tiles inactive while the plug-in is bypassed. */
class BypassController
{
public:
    /** Built before the editor's content: the first update is asynchronous and finds the tiles. */
    explicit BypassController (Editor& editor);

private:
    void bypassChanged (bool bypassed);

    Editor& editor;
    ValueChangedCallback<bool> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BypassController)
};
