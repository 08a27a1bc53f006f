/*
 * Checks CyclingTextButton, a text button holding a list of texts and a current index. Each click
 * moves to the next text, wrapping from the last back to the first. setIndex and clicks both
 * notify its Listeners with the new index. Out-of-range or unchanged indices are ignored. It also
 * checks the width the button reports needing for its widest text.
 */
#include "brelix-ui/widgets/CyclingTextButton.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using brelix::CyclingTextButton;

namespace
{
// Records the button's index at each notification, so both order and count can be checked.
struct CountingListener : CyclingTextButton::Listener
{
    void indexChanged (CyclingTextButton& b) override { indices.add (b.getIndex()); }
    juce::Array<int> indices;
};

// The click is handled through the message loop, so messages are dispatched until done is true;
// the expectation fails if that never happens.
void clickAndWait (CyclingTextButton& button, const std::function<bool()>& done)
{
    button.triggerClick();
    EXPECT_TRUE (test_support::dispatchMessagesUntil (done));
}
} // namespace

TEST (CyclingTextButton, StepsThroughItsTextsWrappingRoundAndTellsItsListeners)
{
    CyclingTextButton button ({ "Low", "Mid", "High" });
    CountingListener listener;
    button.addListener (&listener);

    EXPECT_EQ (button.getIndex(), 0);
    EXPECT_EQ (button.getButtonText(), "Low");

    // Moving from 0 to 2 is the first notification, recorded as 2.
    button.setIndex (2);
    EXPECT_EQ (button.getButtonText(), "High");

    // Counted up to, not waited for exactly, and the messages left delivered: a notification too
    // many shows.
    clickAndWait (button, [&] { return listener.indices.size() >= 2; });
    test_support::dispatchPendingMessages();
    EXPECT_EQ (button.getIndex(), 0);
    EXPECT_EQ (button.getButtonText(), "Low");
    EXPECT_EQ (listener.indices, juce::Array<int> ({ 2, 0 }));

    // Invalid indices and the current one change nothing and notify nobody.
    for (const auto index : { -1, 3, 0 })
        button.setIndex (index);

    EXPECT_EQ (button.getIndex(), 0);
    EXPECT_EQ (listener.indices.size(), 2);

    button.removeListener (&listener);
}

TEST (CyclingTextButton, ClickWithoutTextsDoesNothing)
{
    CyclingTextButton button ({});
    bool clicked = false;
    button.onClick = [&] { clicked = true; };

    // Waiting for onClick ensures the click has been fully handled before checking that the index
    // and text stayed as they were.
    clickAndWait (button, [&] { return clicked; });
    EXPECT_EQ (button.getIndex(), 0);
    EXPECT_EQ (button.getButtonText(), "");
}

TEST (CyclingTextButton, RequiredWidthIsTheWidestTextInTheButtonFontPlusPadding)
{
    CyclingTextButton button ({ "x", "Widest text", "Mid" });
    button.setSize (10, 24);

    const auto font = button.getLookAndFeel().getTextButtonFont (button, 24);
    const auto widest = (int)std::ceil (font.getStringWidthFloat ("Widest text"));
    // The required width is the widest text's rounded-up width in the button's font for its
    // height, plus 16.
    EXPECT_EQ (button.getRequiredWidth(), 16 + widest);

    // A taller button has a larger font.
    button.setSize (10, 12);
    EXPECT_LT (button.getRequiredWidth(), 16 + widest);

    // Without texts only the 16 of padding remains.
    EXPECT_EQ (CyclingTextButton ({}).getRequiredWidth(), 16);
}
