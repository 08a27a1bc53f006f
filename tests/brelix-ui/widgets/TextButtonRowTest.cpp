#include "brelix-ui/widgets/TextButtonRow.h"

#include <gtest/gtest.h>

using brelix::TextButtonRow;

TEST (TextButtonRow, ButtonTakesItsFixedOrRequiredWidthAtTheRightAndTheComponentTheRest)
{
    struct Case
    {
        int fixedWidth, rowWidth;
        juce::Rectangle<int> main, button; // an empty button rectangle: the required width, measured
    };

    const Case cases[] = {
        { 50, 200, { 0, 0, 150, 30 }, { 150, 0, 50, 30 } },
        { 50, 30, { 0, 0, 0, 30 }, { 0, 0, 30, 30 } }, // too narrow: the button gets everything
        { 1, 200, { 0, 0, 199, 30 }, { 199, 0, 1, 30 } },
        { 0, 300, {}, {} },
        { -5, 300, {}, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.fixedWidth) + " in " + juce::String (c.rowWidth));
        TextButtonRow row (std::make_unique<juce::Component>(), { "Short", "A longer text" }, c.fixedWidth);
        row.setSize (c.rowWidth, 30);

        auto expectedMain = c.main, expectedButton = c.button;

        if (c.button.isEmpty())
        {
            // Measured at the height the button has now, so the first layout already gets it right.
            const auto required = row.getButton().getRequiredWidth();
            ASSERT_GT (required, 16);
            expectedMain = { 0, 0, c.rowWidth - required, 30 };
            expectedButton = { c.rowWidth - required, 0, required, 30 };
        }

        EXPECT_EQ (row.getMainComponent().getBounds().toString(), expectedMain.toString());
        EXPECT_EQ (row.getButton().getBounds().toString(), expectedButton.toString());
    }
}
