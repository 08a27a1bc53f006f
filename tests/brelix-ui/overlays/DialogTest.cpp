/*
 * Tests the Dialog overlay, which stacks a title, a message, an optional extra component and a row
 * of buttons, and sets its own height to fit them. Text is built by a helper in a 15-point font,
 * and the expected title height is measured with an independent TextLayout. The tests check layout
 * arithmetic, choice of the default button, how a click becomes a return value, what gets drawn
 * under each look-and-feel, and centring on a target component.
 */
#include "brelix-ui/overlays/Dialog.h"
#include "brelix-ui/lookandfeel/BrxLookAndFeel.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using brelix::Dialog;

// Builds single-run attributed text in a 15-point font, white unless told otherwise.
juce::AttributedString text (const juce::String& s, juce::Colour colour = juce::Colours::white)
{
    juce::AttributedString result;
    result.append (s, juce::Font (15.0f), colour);
    return result;
}

// Lays the title out at the given width with an effectively unbounded height cap. Negative widths
// are clamped to zero, which matters for the case narrower than the margins.
float titleHeight (const juce::AttributedString& title, float width)
{
    juce::TextLayout layout;
    layout.createLayout (title, juce::jmax (width, 0.0f), 10000000.0f);
    return layout.getHeight();
}

// Eight repetitions wrap over several lines, so the message area and the dialog height grow.
const auto longMessage = juce::String::repeatedString ("The quick brown fox jumps over the lazy dog. ", 8);

TEST (Dialog, LaysOutButtonsTextAndExtraComponentAndSizesItselfToThem)
{
    struct Case
    {
        const char* name;
        int width;
        juce::StringArray buttons;
        juce::String message;
        int extraHeight;
        std::vector<int> expectedButtonX; // empty: centred in its share, checked by property
    };

    const Case cases[] = {
        { "no buttons", 400, {}, "Short.", 0, {} },
        { "one button", 400, { "OK" }, "Short.", 0, { 175 } },
        { "two buttons", 400, { "OK", "Cancel" }, longMessage, 0, { 85, 265 } },
        { "three buttons", 400, { "Yes", "No", "Cancel" }, "Short.", 0, { 55, 175, 295 } },
        { "narrower than the margins", 30, { "OK" }, "Short.", 0, { -5 } },
        { "wide labels", 300, { "A label far wider than sixty pixels", "No" }, "Short.", 0, {} },
        { "extra component", 400, { "OK", "Cancel" }, "Short.", 35, { 85, 265 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto title = text ("Title");
        Dialog dialog (nullptr, title, text (c.message));
        dialog.setSize (c.width, 200);

        for (int i = 0; i < c.buttons.size(); ++i)
            dialog.addButton (c.buttons[i], i + 1);

        // Created in every case so its pointer can be inspected later: the dialog takes ownership
        // when the extra component is used, and it is deleted here otherwise.
        auto* extra = new juce::Component();
        extra->setSize (120, c.extraHeight);

        if (c.extraHeight > 0)
            dialog.setExtraComponent (std::unique_ptr<juce::Component> (extra));
        else
            delete extra;

        // As showing it does.
        dialog.resized();

        // Content width is the dialog width less a 20-pixel margin each side, never below zero. A
        // width of 30 gives 0.
        const auto contentWidth = juce::jmax (c.width - 40, 0);
        EXPECT_EQ (dialog.getTextArea().withHeight (0), juce::Rectangle<int> (20, 10, contentWidth, 0));
        EXPECT_EQ (dialog.getTextArea().getHeight(), juce::roundToInt (dialog.getTextLayout().getHeight()));
        // Only checked when there is room: with zero width the layout cannot fit.
        if (contentWidth > 0)
        {
            EXPECT_LE (dialog.getTextLayout().getWidth(), (float)contentWidth + 0.5f);
        }

        // Title, message, the gaps and the extra component; no display caps it here.
        const auto expectedHeight = juce::roundToInt (titleHeight (title, (float)contentWidth - 3.0f)) +
                                    dialog.getTextArea().getHeight() + 70 + c.extraHeight;
        EXPECT_EQ (dialog.getHeight(), expectedHeight);
        EXPECT_EQ (dialog.getWidth(), c.width);

        // The button row sits 31 pixels above the bottom and is 21 pixels tall.
        const auto rowY = dialog.getHeight() - 31;
        // Every button gets the width of the widest one, at least 60, less 10 pixels of gap.
        auto widest = 60;

        for (int i = 0; i < dialog.getNumButtons(); ++i)
            widest = juce::jmax (
                widest, dialog.getLookAndFeel().getTextButtonWidthToFitText (*dialog.getButton (i), 21));

        for (int i = 0; i < dialog.getNumButtons(); ++i)
        {
            SCOPED_TRACE (i);
            const auto bounds = dialog.getButton (i)->getBounds();
            EXPECT_EQ (bounds.getY(), rowY);
            EXPECT_EQ (bounds.getHeight(), 21);
            EXPECT_EQ (bounds.getWidth(), widest - 10);
            EXPECT_GE (bounds.getWidth() + 10,
                       dialog.getLookAndFeel().getTextButtonWidthToFitText (*dialog.getButton (i), 21));

            if (! c.expectedButtonX.empty())
            {
                EXPECT_EQ (bounds.getX(), c.expectedButtonX[(size_t)i]);
            }
            else
            {
                // Each button is centred in an equal share of the content width. With 400 wide and
                // three buttons, the share is 120, centres are 80, 200 and 320, and the 50-wide
                // buttons start at 55, 175 and 295. At zero width the share is 0, which gives the
                // -5 of the narrow case.
                const auto share = contentWidth / dialog.getNumButtons();
                EXPECT_NEAR (bounds.getCentreX(), 20 + share * i + share / 2, 1);
            }
        }

        if (c.extraHeight > 0)
        {
            // The extra component sits at the left margin, 10 pixels above the button row, and
            // keeps its own width.
            EXPECT_EQ (extra->getPosition(), juce::Point<int> (20, rowY - 10 - c.extraHeight));
            EXPECT_EQ (extra->getWidth(), 120);
        }
    }
}

// The default value is the smallest button value, -1 when there are no buttons. Once the dialog
// has a parent, that button is the last child and therefore in front.
TEST (Dialog, TheDefaultValueIsTheSmallestAndItsButtonComesForward)
{
    Dialog empty (nullptr, text ("Title"), text ("Message"));
    EXPECT_EQ (empty.getDefaultButtonValue(), -1);

    Dialog dialog (nullptr, text ("Title"), text ("Message"));
    dialog.addButton ("Later", 3);
    auto& smallest = dialog.addButton ("Now", 1);
    dialog.addButton ("Never", 2);
    EXPECT_EQ (dialog.getDefaultButtonValue(), 1);

    juce::Component parent;
    parent.addChildComponent (dialog);
    // The "Now" button, with value 1, must have been moved in front of the later-added "Never".
    EXPECT_EQ (dialog.getChildren().getLast(), &smallest);
}

// The return value comes from the clicked button's component ID, read as an integer, not from the
// 99 passed to addButton. "12px" yields its leading 12, and "OK" yields 0.
TEST (Dialog, AClickReturnsTheButtonsIdAsANumber)
{
    struct Case
    {
        juce::String id;
        int expected;
    };

    for (const auto& c : { Case { "7", 7 }, Case { "-2", -2 }, Case { "12px", 12 }, Case { "OK", 0 } })
    {
        SCOPED_TRACE (c.id);
        Dialog dialog (nullptr, text ("Title"), text ("Message"));
        auto& button = dialog.addButton ("Press", 99);
        button.setComponentID (c.id);

        button.triggerClick();
        // The result is only checked after pending messages have been dispatched.
        test_support::dispatchPendingMessages();

        EXPECT_EQ (dialog.getReturnValue(), c.expected);
    }
}

// Covers all four combinations of buttons and look-and-feel, each at scale 1 and 2. The message
// colour must appear only when there are buttons, and the title colour only under brxLookAndFeel.
TEST (Dialog, DrawsTheMessageOnlyWithButtonsAndTheTitleOnlyUnderTheToolkitLook)
{
    const auto titleColour = juce::Colour (0xffff2020);
    const auto messageColour = juce::Colour (0xff20ff20);
    brelix::brxLookAndFeel toolkitLook;

    for (const auto withButtons : { false, true })
        for (const auto toolkit : { false, true })
        {
            SCOPED_TRACE (juce::String (withButtons ? "buttons" : "no buttons") +
                          (toolkit ? ", toolkit look" : ""));
            Dialog dialog (nullptr, text ("Dialog title", titleColour),
                           text ("Some message text", messageColour), 0);

            if (toolkit)
                dialog.setLookAndFeel (&toolkitLook);

            dialog.setSize (360, 200);

            if (withButtons)
                dialog.addButton ("OK", 1);

            for (const auto scale : { 1.0f, 2.0f })
            {
                const auto image = test_support::paintToImage (dialog, scale);
                test_support::saveSnapshot (image,
                                            juce::String ("Dialog_") + (withButtons ? "buttons" : "plain") +
                                                (toolkit ? "_toolkit_" : "_juce_") + juce::String (scale, 0));

                EXPECT_EQ (! test_support::colourBounds (image, messageColour).isEmpty(), withButtons);
                EXPECT_EQ (! test_support::colourBounds (image, titleColour).isEmpty(), toolkit);
                // The panel's background, away from the text and the rounded corners.
                EXPECT_TRUE (test_support::pixelNear (image, juce::roundToInt (4.0f * scale),
                                                      image.getHeight() / 2, juce::Colour (0xff333333)));
            }

            dialog.setLookAndFeel (nullptr);
        }
}
// Shown against an 800x600 target, the dialog must end up centred at (400, 300) after resizing to
// fit the long message.
TEST (Dialog, ShownOnATargetItIsCentredWithTheHeightItTook)
{
    juce::Component target;
    target.setSize (800, 600);
    juce::Component::SafePointer<Dialog> dialog (new Dialog (&target, text ("Title"), text (longMessage)));
    dialog->addButton ("OK", 1);
    dialog->show();

    ASSERT_NE (dialog->getHeight(), 200) << "the case needs a dialog that resizes itself";
    EXPECT_NEAR (dialog->getBounds().getCentreX(), 400, 1);
    EXPECT_NEAR (dialog->getBounds().getCentreY(), 300, 1);
    // The dialog was created with new and is deleted here through its SafePointer.
    delete dialog.getComponent();
}
} // namespace
