// veskar_snapshot as CI runs it: the built program renders the editor into PNG files, which show the
// window at its size with the input curve and both band colours.

#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
template <typename Predicate>
int countIf (const juce::Image& image, juce::Rectangle<int> area, Predicate&& predicate)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += predicate (image.getPixelAt (x, y)) ? 1 : 0;

    return count;
}

/** Pixels inside the area whose red, green and blue each lie within the tolerance of the colour's. */
int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    return countIf (image, area,
                    [&] (juce::Colour pixel)
                    {
                        return std::abs (pixel.getRed() - colour.getRed()) <= tolerance &&
                               std::abs (pixel.getGreen() - colour.getGreen()) <= tolerance &&
                               std::abs (pixel.getBlue() - colour.getBlue()) <= tolerance;
                    });
}

TEST (VeskarSnapshotTest, DefaultImagesShowTheWindowWithItsCurvesAndBandColours)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());

    const auto run = test_support::runProgram ({ VESKAR_SNAPSHOT_TOOL, folder.getFile().getFullPathName() });
    ASSERT_TRUE (run.started);
    ASSERT_TRUE (run.ended) << run.output;
    ASSERT_EQ (run.exitCode, 0u) << run.output;

    const juce::Colour inputCurve (0xff808080), lowBand (0xff47a0ff), highBandControls (0xffffab5b);
    const juce::Rectangle<int> spectralView (0, 58, 912, 340), tileRow (16, 404, 880, 180);

    for (const auto scale : { 1, 2 })
    {
        SCOPED_TRACE (scale);
        const auto image = juce::ImageFileFormat::loadFrom (
            folder.getFile().getChildFile ("default@" + juce::String (scale) + "x.png"));
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 912 * scale);
        EXPECT_EQ (image.getHeight(), 600 * scale);

        const auto view = spectralView * scale;
        const auto tiles = tileRow * scale;
        // Each curve crosses most of the view's width: at least a pixel in a quarter of its columns.
        // The curves' fills and fading trails blend the band colours with the background, so the
        // bands are told by hue: blue well above red, or red well above blue. The background,
        // the labels and the split line are all near grey.
        const auto curve = view.getWidth() / 4;
        const auto bluish = [] (juce::Colour c)
        { return c.getBlue() - c.getRed() >= 100 && c.getBlue() >= 150; };
        const auto orangeish = [] (juce::Colour c)
        { return c.getRed() - c.getBlue() >= 100 && c.getRed() >= 180; };
        EXPECT_GE (countNear (image, view, inputCurve, 24), curve) << "input curve";
        EXPECT_GE (countIf (image, view, bluish), curve) << "low band's output curve";
        EXPECT_GE (countIf (image, view, orangeish), curve) << "high band's output curve";
        // The band tile's knobs and switches.
        EXPECT_GE (countNear (image, tiles, lowBand, 12), 20 * scale * scale) << "low band's controls";
        EXPECT_GE (countNear (image, tiles, highBandControls, 12), 20 * scale * scale)
            << "high band's controls";
    }
}
} // namespace
