#pragma once

#include "support/MessageLoop.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace test_support
{
/** How the user leaves a value box after typing: Return, or the focus loss that Tab or a click
    elsewhere brings. */
enum class Leaving
{
    byReturn,
    byFocusLoss
};

/** Types the text into the editor key by key, replacing all it holds, and leaves the editor. The
    editor reports Return and focus loss through the message loop, which is run until it is done. */
inline void typeAndLeave (juce::TextEditor& editor, const juce::String& text, Leaving leaving)
{
    editor.selectAll();
    editor.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));

    for (const auto character : text)
        editor.keyPressed (juce::KeyPress (0, {}, character));

    // A key the editor dropped would leave other text than the test means to confirm.
    EXPECT_EQ (editor.getText(), text);

    if (leaving == Leaving::byReturn)
        editor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    else
        editor.focusLost (juce::Component::focusChangedByTabKey);

    dispatchPendingMessages();
}

inline void typeAndPressReturn (juce::TextEditor& editor, const juce::String& text)
{
    typeAndLeave (editor, text, Leaving::byReturn);
}
} // namespace test_support
