#pragma once

#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** Types the text into the editor key by key, replacing all it holds, and presses Return. The editor
    reports Return through the message loop, which is run until it is done. */
inline void typeAndPressReturn (juce::TextEditor& editor, const juce::String& text)
{
    editor.selectAll();
    editor.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));

    for (const auto character : text)
        editor.keyPressed (juce::KeyPress (0, {}, character));

    // A key the editor dropped would leave other text than the test means to confirm.
    EXPECT_EQ (editor.getText(), text);

    editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    dispatchPendingMessages();
}
} // namespace test_support
