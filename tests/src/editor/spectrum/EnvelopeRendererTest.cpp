/*
 * Tests for the envelope renderer, which turns the processor's spectrum into images laid out on
 * the spectral view's axes. The fixture stops the renderer's own timing, calls renderStep itself
 * and collects whatever each frame hands to the delivery callback, while a feeder pushes sines
 * through the processor. Each region setting chooses a pass and a set of bands for one curve:
 * passes 0 and 1 draw, and a pass 1 curve also leaves a trail that later frames fade. The tests
 * check axis placement, scaling, held-peak decay, trail fading and empty cases, and that the
 * renderer's direct path fill gives the same pixels as JUCE's own.
 */
#include "editor/spectrum/EnvelopeRenderer.h"

#include "editor/Palette.h"
#include "editor/spectrum/SpectralView.h"
#include "src/editor/spectrum/SpectralTesting.h"
#include "support/ComponentPixels.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

using spectral_test::binCentredFrequency;
using test_support::isBlank;

namespace
{
using Flags = EnvelopeRenderer::EnvelopeRegionFlags;
// The axis cases expect 16-unit side margins and a 22-unit bottom margin, both at this size and at
// twice it.
constexpr int width = 912;
constexpr int height = 340;
// A curve's strongest point is fully covered; its anti-aliased fringe is not.
constexpr int inkAlpha = 100;

/** The topmost pixel in columns [x0, x1) whose alpha reaches inkAlpha. */
std::optional<juce::Point<int>> topmostInk (const juce::Image& image, int x0 = 0, int x1 = width)
{
    // Scans rows from the top and, within each row, columns from the left, so the first hit is the
    // highest inked pixel and the leftmost one in that row. Columns are clamped to the image, and
    // nullopt means no pixel reaches inkAlpha.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = std::max (0, x0); x < std::min (x1, image.getWidth()); ++x)
            if (image.getPixelAt (x, y).getAlpha() >= inkAlpha)
                return juce::Point<int> { x, y };
    return std::nullopt;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Images of different sizes never count as equal; otherwise every pixel is compared as a
    // Colour.
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

class EnvelopeRendererTest : public testing::Test
{
protected:
    EnvelopeRendererTest()
    {
        // The test runs every frame itself.
        renderer.stop();
        setSize (width, height);
    }

    void setSize (int w, int h) { renderer.setGeometry (w, h, SpectralView::rendererGeometry (w, h)); }

    void setRegions (EnvelopeRenderer::RegionSetting input, EnvelopeRenderer::RegionSetting output,
                     EnvelopeRenderer::RegionSetting difference)
    {
        renderer.setInputRegions (input.pass, input.flags);
        renderer.setOutputRegions (output.pass, output.flags);
        renderer.setDifferenceRegions (difference.pass, difference.flags);
    }

    /** Runs one frame; the image it delivered, if any. */
    std::optional<juce::Image> step()
    {
        // A delivery shows as growth of the images vector, since the callback appends to it.
        const auto before = images.size();
        renderer.renderStep();
        if (images.size() == before)
            return std::nullopt;
        return images.back();
    }

    const EnvelopeRenderer::Geometry geometry = SpectralView::rendererGeometry (width, height);
    Processor processor;
    spectral_test::SignalFeeder feeder { processor };
    std::vector<juce::Image> images;
    // Declared last, so it is built after the processor and the images vector it uses and
    // destroyed before them. The callback captures this and appends each delivered image.
    EnvelopeRenderer renderer { processor, [this] (juce::Image&& image) { images.push_back (image); } };
};

// Pass 2 draws nothing, as RegionsThatDrawNothing checks, so a curve given this setting is left
// out of the picture.
const EnvelopeRenderer::RegionSetting notDrawn { 2, EnvelopeRenderer::bothBands };

TEST_F (EnvelopeRendererTest, AxesOfTheViewGeometry)
{
    const auto large = SpectralView::rendererGeometry (2 * width, 2 * height);

    struct Case
    {
        const char* what;
        float actual, expected;
    };
    const Case cases[] = {
        { "20 Hz", geometry.xOfFrequency (20.0f), 16.0f },
        { "20 kHz", geometry.xOfFrequency (20000.0f), width - 16.0f },
        { "left plot edge", geometry.frequencyAtX (16.0f), 20.0f },
        { "right plot edge", geometry.frequencyAtX (width - 16.0f), 20000.0f },
        { "-90 dB", geometry.levelToY (-90.0f), height - 22.0f },
        { "+6 dB", geometry.levelToY (6.0f), 0.0f },
        { "20 Hz, twice the size", large.xOfFrequency (20.0f), 16.0f },
        { "20 kHz, twice the size", large.xOfFrequency (20000.0f), 2 * width - 16.0f },
        { "-90 dB, twice the size", large.levelToY (-90.0f), 2 * height - 22.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.actual, c.expected, 1e-3f * std::max (1.0f, c.expected)) << c.what;

    // A level below -90 dB still maps to a distinct, lower y rather than being clamped to the
    // plot's floor.
    EXPECT_GT (geometry.levelToY (-100.0f), geometry.levelToY (-90.0f)) << "silence lies below the plot";
    EXPECT_LT (geometry.frequencyAtX (0.0f), 20.0f) << "the axis runs on into the margins";
}

TEST_F (EnvelopeRendererTest, SineIsDrawnAtItsFrequencyAndLevel)
{
    setRegions ({ 0, EnvelopeRenderer::bothBands }, notDrawn, notDrawn);
    // Away from the sines: the split's own point would stand in for a neighbouring bin.
    renderer.setSplitFrequency (5000.0f);

    // Sines centred on a bin (about 200 Hz and 1 kHz), where the frame's peak is half the amplitude.
    for (const auto bin : { 17, 86 })
    {
        const auto hz = binCentredFrequency (bin);
        // At amplitude 0.5 the frame's peak is 0.25, and the topmost ink must sit within 2 pixels
        // of that level and of the sine's x.
        feeder.settleOnSine (hz, 0.5f);
        const auto image = step();
        ASSERT_TRUE (image.has_value()) << hz;

        const auto tip = topmostInk (*image);
        ASSERT_TRUE (tip.has_value()) << hz;
        EXPECT_NEAR (tip->x, geometry.xOfFrequency (hz), 2.0f) << hz;
        EXPECT_NEAR (tip->y, geometry.levelToY (EnvelopeRenderer::levelInDb (0.25f)), 2.0f) << hz;
        EXPECT_TRUE (
            test_support::pixelNear (*image, tip->x, tip->y, juce::Colour (0xff808080), 255 - inkAlpha))
            << "the input curve is grey";
    }
}

TEST_F (EnvelopeRendererTest, AtTwiceTheScaleACurveLiesTwiceAsFarAndIsTwiceAsWide)
{
    setRegions ({ 0, EnvelopeRenderer::bothBands }, notDrawn, notDrawn);
    renderer.setSplitFrequency (5000.0f);
    const auto hz = binCentredFrequency (86);
    feeder.settleOnSine (hz, 0.5f);

    const auto inkOf = [] (const juce::Image& image)
    {
        double sum = 0.0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getAlpha();
        return sum;
    };

    // The geometry stays in the view's units; only the image has twice the pixels each way.
    std::optional<juce::Image> images[2];
    for (const auto scale : { 1, 2 })
    {
        // Only the image grows; the geometry stays at one scale, so the renderer itself has to map
        // view units to pixels.
        renderer.setGeometry (scale * width, scale * height, geometry);
        feeder.feedSine (hz, 0.5f, 0.1);
        images[scale - 1] = step();
        ASSERT_TRUE (images[scale - 1].has_value()) << scale;
    }
    ASSERT_EQ (images[1]->getBounds(), (juce::Rectangle<int> { 2 * width, 2 * height }));

    const auto tip = topmostInk (*images[1], 0, 2 * width);
    ASSERT_TRUE (tip.has_value());
    EXPECT_NEAR (tip->x, 2.0f * geometry.xOfFrequency (hz), 3.0f);
    EXPECT_NEAR (tip->y, 2.0f * geometry.levelToY (EnvelopeRenderer::levelInDb (0.25f)), 3.0f);

    // Twice as long and twice as wide: four times the ink. Lines of unchanged width would give two.
    EXPECT_NEAR (inkOf (*images[1]) / inkOf (*images[0]), 4.0, 0.4);
}

TEST_F (EnvelopeRendererTest, FadeDimsOpaquePixelsMostAndEndsEveryTrail)
{
    juce::Image image (juce::Image::ARGB, 3, 1, true);
    image.setPixelAt (0, 0, juce::Colours::white);
    image.setPixelAt (1, 0, juce::Colours::white.withAlpha (static_cast<juce::uint8> (1)));

    // Reads the stored 32-bit word, so all four stored bytes are checked rather than a converted
    // Colour.
    const auto raw = [&image] (int x)
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        return reinterpret_cast<const juce::uint32*> (pixels.getLinePointer (0))[x];
    };

    EXPECT_FLOAT_EQ (EnvelopeRenderer::fadeTrail (image), 153.0f / 255.0f);
    EXPECT_EQ (raw (0), 0x99999999u) << "opaque white: every component 255 -> 153";
    EXPECT_EQ (raw (1), 0u) << "an alpha of 1 goes in one step";
    EXPECT_EQ (raw (2), 0u);

    int frames = 1;
    // fadeTrail is called until it returns zero. The final isBlank check shows that zero comes
    // only once every pixel is clear, and at most 40 calls are allowed.
    while (EnvelopeRenderer::fadeTrail (image) > 0.0f)
        ++frames;
    EXPECT_LE (frames, 40) << "an opaque pixel vanishes after a bounded number of frames";
    EXPECT_TRUE (isBlank (image));
}

TEST_F (EnvelopeRendererTest, PeakAtTheTopOfTheRangeOrAboveIsNotDrawn)
{
    setRegions ({ 0, EnvelopeRenderer::bothBands }, notDrawn, notDrawn);

    // Peaks of 1.9 (+5.6 dB) and 2.1 (+6.4 dB): the visible range ends below +6 dB.
    for (const auto& [amplitude, drawn] : { std::pair { 3.8f, true }, std::pair { 4.2f, false } })
    {
        feeder.settleOnSine (binCentredFrequency (86), amplitude);
        const auto image = step();
        // An amplitude counts as not drawn whether the frame delivers no image or a blank one.
        EXPECT_EQ (image.has_value() && ! isBlank (*image), drawn) << amplitude;
    }
}

TEST_F (EnvelopeRendererTest, WithoutNewFramesTheCurvesStayFrozenUntilTheirPeakDecaysBelowTheRange)
{
    setRegions ({ 0, EnvelopeRenderer::bothBands }, notDrawn, notDrawn);
    feeder.settleOnSine (binCentredFrequency (86), 2.0f); // a peak of 1.0
    const auto first = step();
    ASSERT_TRUE (first.has_value() && ! isBlank (*first));

    // 0.8^n falls below -90 dB after n = 46.
    int framesWithCurve = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        const auto image = step();
        if (image.has_value() && ! isBlank (*image))
        {
            ++framesWithCurve;
            // The held peak decays without changing the picture: every frame that still shows a
            // curve is pixel for pixel the same as the first.
            EXPECT_TRUE (samePixels (*image, *first)) << "frame " << frame << " redraws the last spectrum";
        }
    }
    EXPECT_EQ (framesWithCurve, 46);
    // With the curve gone and the input drawn in pass 0, which leaves no trail, a frame delivers
    // no image at all.
    EXPECT_FALSE (step().has_value()) << "an idle display delivers nothing";
}

TEST_F (EnvelopeRendererTest, TrailFadesOnceNothingIsVisibleAndDeliveryStops)
{
    // Only the output curve is drawn, in pass 1, so once its peak leaves the range all that
    // remains is its fading trail.
    setRegions (notDrawn, { 1, EnvelopeRenderer::bothBands }, notDrawn);
    feeder.settleOnSine (binCentredFrequency (86), 2.0f);
    ASSERT_TRUE (step().has_value());

    int lastDelivery = 0;
    std::optional<juce::Image> lastImage;
    for (int frame = 1; frame <= 150; ++frame)
    {
        if (auto image = step())
        {
            lastDelivery = frame;
            lastImage = image;
        }
    }

    // The curve lasts 46 frames, as in the test above; the trail keeps deliveries going after
    // that, but for fewer than 40 more frames.
    EXPECT_GT (lastDelivery, 46) << "the trail outlives the curve";
    EXPECT_LT (lastDelivery, 46 + 40) << "and fades within a bounded number of frames";
    ASSERT_TRUE (lastImage.has_value());
    // The final delivery is blank, so the view ends clear rather than holding the last faded
    // frame.
    EXPECT_TRUE (isBlank (*lastImage)) << "the last delivery clears the display";
}

TEST_F (EnvelopeRendererTest, RegionsThatDrawNothing)
{
    struct Case
    {
        int pass;
        Flags flags;
        bool drawn;
    };
    // Passes 0 and 1 draw with both bands, while pass 2, a negative pass or empty band flags draw
    // nothing. Each case still delivers exactly one image.
    const Case cases[] = {
        { 0, EnvelopeRenderer::bothBands, true },
        { 1, EnvelopeRenderer::bothBands, true },
        { 2, EnvelopeRenderer::bothBands, false },
        { -1, EnvelopeRenderer::bothBands, false },
        { 0, Flags {}, false },
        { 1, Flags {}, false },
    };

    feeder.settleOnSine (binCentredFrequency (86), 0.5f);

    for (const auto& c : cases)
    {
        std::vector<juce::Image> delivered;
        // A new renderer for each case, so no trail or held peak carries over from the previous
        // case.
        EnvelopeRenderer fresh (processor,
                                [&delivered] (juce::Image&& image) { delivered.push_back (image); });
        fresh.stop();
        fresh.setGeometry (width, height, geometry);
        fresh.setInputRegions (c.pass, c.flags);
        fresh.setOutputRegions (c.pass, c.flags);
        fresh.setDifferenceRegions (c.pass, c.flags);
        feeder.feedSine (binCentredFrequency (86), 0.5f, 0.1);
        fresh.renderStep();

        ASSERT_EQ (delivered.size(), 1u) << c.pass << " " << c.flags;
        EXPECT_EQ (! isBlank (delivered.front()), c.drawn) << c.pass << " " << c.flags;
    }
}

TEST_F (EnvelopeRendererTest, NoImageWithoutASize)
{
    feeder.settleOnSine (binCentredFrequency (86), 0.5f);

    for (const auto& [w, h] : { std::pair { 0, height }, std::pair { width, 0 } })
    {
        // Either a zero width or a zero height stops delivery, even while a signal is present.
        setSize (w, h);
        feeder.feedSine (binCentredFrequency (86), 0.5f, 0.1);
        EXPECT_FALSE (step().has_value()) << w << " x " << h;
    }
}

TEST_F (EnvelopeRendererTest, ResizingStartsAnEmptyTrail)
{
    for (const auto resize : { false, true })
    {
        std::vector<juce::Image> delivered;
        EnvelopeRenderer fresh (processor,
                                [&delivered] (juce::Image&& image) { delivered.push_back (image); });
        fresh.stop();
        fresh.setGeometry (width, height, geometry);
        fresh.setInputRegions (2, EnvelopeRenderer::bothBands);
        fresh.setOutputRegions (1, EnvelopeRenderer::bothBands);
        fresh.setDifferenceRegions (2, EnvelopeRenderer::bothBands);
        feeder.settleOnSine (binCentredFrequency (86), 0.5f);
        // This first frame draws the output curve in pass 1, which lays down a trail.
        fresh.renderStep();

        // From now on nothing new is drawn: only the trail can show.
        fresh.setOutputRegions (2, EnvelopeRenderer::bothBands);
        // Changing the height rebuilds the image, so the second frame comes out blank; without the
        // resize, the trail from the first frame still shows.
        if (resize)
            fresh.setGeometry (width, height + 10, SpectralView::rendererGeometry (width, height + 10));
        fresh.renderStep();

        ASSERT_EQ (delivered.size(), 2u);
        EXPECT_EQ (isBlank (delivered.back()), resize) << (resize ? "resized" : "same size");
    }
}

// The renderer fills through JUCE's internal edge-table fillers to skip the graphics context; a JUCE
// whose internals no longer match its own fillPath must fail here rather than change the display.
TEST (EnvelopeRendererFill, LeavesThePixelsOfJucesOwnPathFill)
{
    // In view units; each scale multiplies the coordinates and the image's size, as the renderer does.
    const juce::Point<int> viewSize { 160, 90 };

    // The renderer's curve: line segments one view unit wide joined into one path, steep and shallow.
    juce::Path curve;
    // The points mix steep and shallow segments, so the filler is checked on both kinds of slope.
    const juce::Point<float> points[] = { { 3.2f, 80.0f },  { 20.7f, 30.4f }, { 21.9f, 70.1f },
                                          { 60.3f, 12.6f }, { 95.5f, 44.0f }, { 150.1f, 43.2f } };
    for (std::size_t i = 1; i < std::size (points); ++i)
        curve.addLineSegment ({ points[i - 1], points[i] }, 1.0f);

    // Its area between two curves: one along the input, back along the output, closed.
    juce::Path area;
    const juce::Point<float> outline[] = { { 10.0f, 60.0f },  { 40.3f, 20.5f }, { 90.6f, 35.2f },
                                           { 140.0f, 50.8f }, { 90.6f, 70.1f }, { 40.3f, 52.7f } };
    area.startNewSubPath (outline[0]);
    for (std::size_t i = 1; i < std::size (outline); ++i)
        area.lineTo (outline[i]);
    area.closeSubPath();

    juce::Path thinLine;
    thinLine.addLineSegment ({ 5.3f, 40.6f, 150.2f, 47.1f }, 0.3f);
    juce::Path pastTheEdges;
    // Shapes that cross the image's edges check clipping; the wholly outside rectangle and the
    // empty path must leave every pixel as it was.
    pastTheEdges.addLineSegment ({ -20.0f, 10.0f, 180.0f, 95.0f }, 3.0f);
    pastTheEdges.addTriangle (-30.0f, -10.0f, 50.0f, -5.0f, 10.0f, 20.0f);
    juce::Path outside;
    outside.addRectangle (-50.0f, -50.0f, 20.0f, 20.0f);
    const juce::Path empty;

    struct Case
    {
        const char* what;
        const juce::Path& path;
        juce::Colour colour;
        bool drawsInk;
    };
    const Case cases[] = {
        { "curve", curve, juce::Colour (0xff808080), true },
        { "area between curves", area, Palette::blue.withAlpha (static_cast<juce::uint8> (0x33)), true },
        { "thin line", thinLine, Palette::orange, true },
        { "past the image's edges", pastTheEdges, Palette::orange, true },
        { "wholly outside", outside, Palette::orange, false },
        { "empty", empty, Palette::orange, false },
    };

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        const auto size = SpectralView::imageSizeFor (viewSize, scale);
        // Frames are filled over the fading trail: blending with what is there counts too.
        juce::Image trail (juce::Image::ARGB, size.x, size.y, true);
        // The translucent checkerboard gives every pixel an existing colour and alpha, so blending
        // over it is compared too, not only fills over transparent pixels.
        juce::Graphics (trail).fillCheckerBoard (trail.getBounds().toFloat(), 7.0f, 5.0f,
                                                 juce::Colour (0x40ff8000), juce::Colour (0xc0202020));

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " at scale " + juce::String (scale));
            auto path = c.path;
            // The copy is scaled like the image, leaving the case's own path in view units for the
            // next scale.
            path.applyTransform (juce::AffineTransform::scale (scale));

            auto expected = trail.createCopy();
            auto actual = trail.createCopy();
            {
                juce::Graphics g (expected);
                g.setColour (c.colour);
                g.fillPath (path);
            }
            EnvelopeRenderer::fillPath (juce::Image::BitmapData (actual, juce::Image::BitmapData::readWrite),
                                        path, c.colour);

            // Checks that each case meant to draw does change JUCE's result, and that the outside
            // and empty cases leave it unchanged, so the zero-difference check below cannot pass
            // merely because nothing was drawn.
            EXPECT_NE (samePixels (expected, trail), c.drawsInk);
            int differing = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x)
                    differing += actual.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differing, 0) << "pixels that differ from juce::Graphics::fillPath's";
        }
    }
}

TEST_F (EnvelopeRendererTest, OneBandAloneMeetsTheSplitAtTheInputLevel)
{
    // A sine at the split frequency, and the low band soloed: the output loses most of the sine, so
    // the output curve lies well below the input at the split.
    const auto split = binCentredFrequency (86);
    spectral_test::setParameter (processor, "splitFreq", split);
    spectral_test::setParameter (processor, "soloBand", 1.0f);
    renderer.setSplitFrequency (split);
    feeder.settleOnSine (split, 1.0f);

    // A sine of amplitude 1.0 peaks at 0.5 in a frame, which sets the input level the soloed band
    // should meet at the split.
    const auto splitX = geometry.xOfFrequency (split);
    const auto inputLevelY = geometry.levelToY (EnvelopeRenderer::levelInDb (0.5f));

    struct Case
    {
        Flags flags;
        bool reachesInputLevel;
        int inkFrom, inkTo;
    };
    // The low band alone may ink only up to two pixels right of the split, and the high band only
    // from one pixel left of it. With both bands, the curve may span the whole width but must lie
    // more than 10 pixels below the input level at the split.
    const Case cases[] = {
        { EnvelopeRenderer::lowBand, true, 0, juce::roundToInt (splitX) + 2 },
        { EnvelopeRenderer::highBand, true, juce::roundToInt (splitX) - 1, width },
        { EnvelopeRenderer::bothBands, false, 0, width },
    };

    for (const auto& c : cases)
    {
        setRegions (notDrawn, { 0, c.flags }, notDrawn);
        feeder.feedSine (split, 1.0f, 0.1);
        const auto image = step();
        ASSERT_TRUE (image.has_value());

        // Columns from splitX-2 through splitX+2 are searched, since topmostInk stops before its
        // upper bound.
        const auto near = topmostInk (*image, juce::roundToInt (splitX) - 2, juce::roundToInt (splitX) + 3);
        ASSERT_TRUE (near.has_value()) << c.flags;
        if (c.reachesInputLevel)
            EXPECT_NEAR (near->y, inputLevelY, 2.0f) << c.flags;
        else
            EXPECT_GT (near->y, inputLevelY + 10.0f) << "the output's own level";

        const auto ink = test_support::inkBounds (*image);
        EXPECT_GE (ink.getX(), c.inkFrom) << c.flags;
        EXPECT_LE (ink.getRight(), c.inkTo) << c.flags;
    }
}
} // namespace
