/*
 * Checks that the split-frequency background paints one tint left of the split line and another
 * right of it, paler while bypassed, and that it covers every pixel of an image that already held
 * something. Each test builds a Processor and an Editor, constructs the background from the
 * editor, sets parameters through spectral_test::setParameter and dispatches pending messages so
 * the background sees them before it is painted and sampled. The background lives in an inner
 * scope so it is gone before the processor is told the editor is being deleted.
 */
#include "editor/spectrum/SplitFrequencyBackground.h"

#include "state/StateIdentifiers.h"
#include "editor/Editor.h"
#include "editor/spectrum/SpectralView.h"
#include "src/editor/spectrum/SpectralTesting.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
// Each case samples four spots: 3 px either side of the split, the top-left corner and a point
// near the bottom-right, so the whole span of each tint is checked and not just the region near
// the line.
TEST (SplitFrequencyBackground, TwoTintsMeetAtTheSplitAndPaleWhileBypassed)
{
    constexpr int width = 912;
    Processor processor;
    Editor editor { processor, juce::ValueTree (StateIdentifiers::editor) };

    {
        // Built from the editor, so it must be destroyed before the editor; the enclosing braces
        // make sure of that.
        SplitFrequencyBackground background (editor);
        background.setSize (width, 340);
        EXPECT_TRUE (background.isOpaque());

        const juce::Colour low { 0xff202329 }, high { 0xff252223 };
        // Bypass is expected to scale saturation by 0.7, so the bypassed case derives its colours
        // from the two tints the same way.
        const auto paler = [] (juce::Colour c) { return c.withSaturation (c.getSaturation() * 0.7f); };

        struct Case
        {
            float split;
            bool bypassed;
            juce::Colour left, right;
        };
        const Case cases[] = {
            { 640.0f, false, low, high },
            { 5000.0f, false, low, high },
            { 5000.0f, true, paler (low), paler (high) },
        };

        for (const auto& c : cases)
        {
            spectral_test::setParameter (processor, "splitFreq", c.split);
            spectral_test::setParameter (processor, "bypass", c.bypassed ? 1.0f : 0.0f);
            // Parameter changes reach the background through the message loop; without this
            // dispatch the paint would still show the previous case.
            test_support::dispatchPendingMessages();

            const auto image = paintToImage (background);
            test_support::saveSnapshot (image, "background" + juce::String (c.split) +
                                                   (c.bypassed ? "-bypassed" : ""));
            // Rounded so that x - 3 and x + 3 land clear of the anti-aliased column at the line,
            // where the two tints blend.
            const auto x = juce::roundToInt (SpectralView::xOfFrequency (c.split, width));
            EXPECT_TRUE (pixelNear (image, x - 3, 100, c.left, 1)) << c.split;
            EXPECT_TRUE (pixelNear (image, x + 3, 100, c.right, 1)) << c.split;
            EXPECT_TRUE (pixelNear (image, 0, 0, c.left, 1)) << c.split;
            EXPECT_TRUE (pixelNear (image, width - 3, 330, c.right, 1)) << c.split;
        }
    }

    // The processor is told the editor is going before the editor itself is destroyed at the end
    // of the test.
    processor.editorBeingDeleted (&editor);
}

TEST (SplitFrequencyBackground, PaintsEveryPixelOfAnImageThatHeldAnything)
{
    // JUCE buffers an opaque component to an image it does not clear. Whatever it held must not show
    // through, not even at the anti-aliased split or at the right edge.
    constexpr int width = 912, height = 40;
    Processor processor;
    Editor editor { processor, juce::ValueTree (StateIdentifiers::editor) };

    {
        SplitFrequencyBackground background (editor);
        background.setSize (width, height);
        spectral_test::setParameter (processor, "splitFreq", 640.0f);
        test_support::dispatchPendingMessages();
        const auto x = SpectralView::xOfFrequency (640.0f, width);
        // 640 Hz must land at a fractional x, or there would be no partly covered column to test
        // at the split.
        ASSERT_NE (x, std::floor (x)) << "the split must fall inside a pixel";

        juce::Image image (juce::Image::RGB, width, height, false);
        {
            juce::Graphics g (image);
            // Red marks the leftover content: any of it showing through raises a pixel's red
            // channel above that of both tints.
            g.fillAll (juce::Colours::red);
            background.paintEntireComponent (g, true);
        }

        const juce::Colour low { 0xff202329 }, high { 0xff252223 };
        // static_cast truncates x to the column that holds the split; width - 1 is the last column
        // at the right edge.
        for (const auto column : { static_cast<int> (x), width - 1 })
            for (int y = 0; y < height; ++y)
                EXPECT_LE (image.getPixelAt (column, y).getRed(), std::max (low.getRed(), high.getRed()))
                    << column << ", " << y;
    }

    processor.editorBeingDeleted (&editor);
}
} // namespace
