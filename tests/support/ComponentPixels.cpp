/*
 * Paints a component offscreen and reads the result back for test assertions. paintToImage makes
 * the image the other functions inspect: pixelNear checks one pixel channel by channel, inkBounds
 * and colourBounds find the box around visible or colour-matching pixels, and isBlank builds on
 * inkBounds. saveSnapshot writes an image out for viewing, but only when a folder is named in the
 * environment.
 */
#include "support/ComponentPixels.h"

namespace test_support
{
juce::Image paintToImage (juce::Component& component, float scale)
{
    // The image size is the component size times the scale, rounded; for example, 101 x 40 at
    // scale 1.5 gives 152 x 60.
    const auto width = juce::roundToInt ((float)component.getWidth() * scale);
    const auto height = juce::roundToInt ((float)component.getHeight() * scale);
    // jmax keeps each side at least 1 pixel, so a zero-sized component still yields an image; the
    // final true clears it to transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);

    {
        // The Graphics lives only in this block, so it is destroyed before the image is returned.
        juce::Graphics g (image);
        // The scale transform maps component coordinates onto the larger or smaller image.
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, true);
    }

    return image;
}

testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected,
                                    int tolerance)
{
    if (! image.getBounds().contains (x, y))
        return testing::AssertionFailure() << "(" << x << ", " << y << ") lies outside the "
                                           << image.getWidth() << " x " << image.getHeight() << " image";

    const auto actual = image.getPixelAt (x, y);
    // The tolerance is inclusive: with 4, a channel of 200 against 204 passes, but 205 fails.
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b)
    { return std::abs ((int)a - (int)b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed()) &&
        near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return testing::AssertionSuccess();

    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is 0x" << actual.toDisplayString (true) << ", expected 0x"
           << expected.toDisplayString (true) << " +-" << tolerance;
}

juce::Rectangle<int> inkBounds (const juce::Image& image, int alphaThreshold)
{
    // left and top start past the last column and row, and right and bottom start at -1, so the
    // first inked pixel sets all four; right still at -1 means none was found.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > alphaThreshold)
            {
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }

    if (right < 0)
        return {};

    // The extremes are inclusive, so pixels at x 3 and x 7 give a width of 5.
    return { left, top, right - left + 1, bottom - top + 1 };
}

juce::Rectangle<int> colourBounds (const juce::Image& image, juce::Colour colour, int tolerance,
                                   juce::Rectangle<int> area)
{
    if (area.isEmpty())
        area = image.getBounds();

    juce::Rectangle<int> bounds;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);

            // Alpha of 128 or more means at least half covered; the colour's own alpha is not
            // compared.
            if (p.getAlpha() >= 128 && std::abs (p.getRed() - colour.getRed()) <= tolerance &&
                std::abs (p.getGreen() - colour.getGreen()) <= tolerance &&
                std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                bounds =
                    bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        }

    return bounds;
}

testing::AssertionResult isBlank (const juce::Image& image)
{
    // The default threshold of 0 counts any pixel with non-zero alpha as ink.
    const auto ink = inkBounds (image);

    if (ink.isEmpty())
        return testing::AssertionSuccess();

    return testing::AssertionFailure() << "image has ink in " << ink.toString();
}

void saveSnapshot (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VESKAR_SNAPSHOT_DIR", {});

    // With the variable unset or empty, snapshots are off.
    if (folder.isEmpty())
        return;

    const auto file = juce::File (folder).getChildFile (name + ".png");
    file.getParentDirectory().createDirectory();
    // A JUCE file output stream appends to an existing file, so the old snapshot is removed first.
    file.deleteFile();

    // If the stream cannot be opened, nothing is written and no error is reported.
    if (auto stream = file.createOutputStream())
        juce::PNGImageFormat().writeImageToStream (image, *stream);
}
} // namespace test_support
