#include "editor/spectrum/SpectralView.h"

#include "editor/Palette.h"
#include "editor/spectrum/SplitFrequencyBackground.h"
#include "editor/spectrum/SplitFrequencySlider.h"
#include "src/editor/spectrum/SpectralTesting.h"
#include "support/ComponentPixels.h"
#include "support/MessageLoop.h"
#include "support/MouseEvents.h"
#include "support/ScopedMouseOver.h"

#include <gtest/gtest.h>

#include <cstring>

using spectral_test::setParameter;
using test_support::mouseEventOn;
using test_support::paintToImage;
using test_support::pixelNear;

namespace
{
class SpectralViewTest : public spectral_test::ViewFixture
{
protected:
    static constexpr int plotBottom = height - SpectralView::labelBandHeight;

    /** The most opaque pixel in the band of axis labels. */
    juce::Colour strongestLabelPixel()
    {
        const auto image = paintToImage (*view);
        juce::Colour strongest;
        for (int y = plotBottom; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const auto c = image.getPixelAt (x, y); c.getAlpha() > strongest.getAlpha())
                    strongest = c;
        return strongest;
    }
};

TEST_F (SpectralViewTest, RegionsFollowBypassSoloAndTheBandSwitches)
{
    struct Case
    {
        bool bypass;
        int solo;
        bool lowOn, highOn;
        int inputPass, inputFlags, outputPass, outputFlags, differencePass, differenceFlags;
    };
    // Flags: 2 low band, 1 high band, 3 both.
    const Case cases[] = {
        { false, 0, true, true, 0, 3, 1, 3, 0, 3 },  { false, 1, true, true, 0, 2, 1, 2, 0, 2 },
        { false, 2, true, true, 0, 1, 1, 1, 0, 1 },  { false, 0, false, true, 0, 3, 1, 1, 0, 1 },
        { false, 0, true, false, 0, 3, 1, 2, 0, 2 }, { false, 0, false, false, 0, 3, 1, 0, 0, 0 },
        { false, 1, false, true, 0, 2, 1, 0, 0, 0 }, { false, 2, false, true, 0, 1, 1, 1, 0, 1 },
        { true, 0, true, true, 1, 3, 2, 3, 2, 3 },   { true, 1, true, false, 1, 3, 2, 2, 2, 2 },
        { true, 2, false, false, 1, 3, 2, 0, 2, 0 }, { true, 2, true, true, 1, 3, 2, 1, 2, 1 },
    };

    const auto& renderer = view->getEnvelopeRenderer();

    for (const auto& c : cases)
    {
        setParameter (processor, "bypass", c.bypass ? 1.0f : 0.0f);
        setParameter (processor, "soloBand", static_cast<float> (c.solo));
        setParameter (processor, "lowBandOnOff", c.lowOn ? 1.0f : 0.0f);
        setParameter (processor, "highBandOnOff", c.highOn ? 1.0f : 0.0f);
        test_support::dispatchPendingMessages();

        const auto input = renderer.getInputRegions();
        const auto output = renderer.getOutputRegions();
        const auto difference = renderer.getDifferenceRegions();
        const auto where = testing::Message() << "bypass " << c.bypass << " solo " << c.solo << " low "
                                              << c.lowOn << " high " << c.highOn;
        EXPECT_EQ (input.pass, c.inputPass) << where;
        EXPECT_EQ (input.flags, c.inputFlags) << where;
        EXPECT_EQ (output.pass, c.outputPass) << where;
        EXPECT_EQ (output.flags, c.outputFlags) << where;
        EXPECT_EQ (difference.pass, c.differencePass) << where;
        EXPECT_EQ (difference.flags, c.differenceFlags) << where;
    }
}

TEST (SpectralView, FormatFrequency)
{
    struct Case
    {
        float hz;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        { 999.0f, 0, "999" },   { 999.4f, 1, "999" },   { 1000.0f, 0, "1k" },
        { 1234.0f, 1, "1.2k" }, { 20000.0f, 0, "20k" }, { 640.0f, 1, "640" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SpectralView::formatFrequency (c.hz, c.decimals), c.expected) << c.hz;
}

TEST_F (SpectralViewTest, AxisLabelsStayBetweenTheMargins)
{
    for (const auto w : { width, 2 * width, 200 })
    {
        view->setSize (w, height);
        const auto band = paintToImage (*view).getClippedImage ({ 0, plotBottom, w, height - plotBottom });
        test_support::saveSnapshot (band, "axisLabels" + juce::String (w));
        const auto ink = test_support::inkBounds (band);
        EXPECT_GE (ink.getX(), 16) << w;
        EXPECT_LE (ink.getX(), 19) << w << ": 20 Hz sits on the left margin";
        EXPECT_LE (ink.getRight(), w - 16) << w;
        EXPECT_GE (ink.getRight(), w - 19) << w << ": 20 kHz sits on the right margin";
    }
}

TEST_F (SpectralViewTest, AxisLabelColourFollowsBypassAndTheHandle)
{
    auto& slider = view->getSplitFrequencySlider();
    test_support::ScopedMouseOver mouse;

    struct Case
    {
        const char* state;
        std::function<void()> enter, leave;
        juce::Colour expected;
    };
    const auto handleCentre = slider.getHandleBounds().getCentre();
    const Case cases[] = {
        { "plain", [] {}, [] {}, Palette::darkGrey },
        { "bypassed", [this] { setParameter (processor, "bypass", 1.0f); },
          [this] { setParameter (processor, "bypass", 0.0f); }, Palette::shadowGrey },
        { "handle hovered", [&] { mouse.moveTo (&slider); }, [&] { mouse.moveTo (nullptr); },
          juce::Colour (0xffa4a9ad) },
        { "handle dragged", [&] { slider.mouseDown (mouseEventOn (slider, handleCentre, handleCentre)); },
          [&] { slider.mouseUp (mouseEventOn (slider, handleCentre, handleCentre)); }, Palette::iconGrey },
    };

    for (const auto& c : cases)
    {
        c.enter();
        test_support::dispatchPendingMessages();
        const auto colour = strongestLabelPixel();
        EXPECT_GE (colour.getAlpha(), 0xf0) << c.state;
        juce::Image pixel (juce::Image::ARGB, 1, 1, true);
        pixel.setPixelAt (0, 0, colour.withAlpha (1.0f));
        EXPECT_TRUE (pixelNear (pixel, 0, 0, c.expected, 3)) << c.state;
        c.leave();
    }
}

TEST_F (SpectralViewTest, ShiftShowsACrosshairStoppedAtThePlotEdges)
{
    auto& slider = view->getSplitFrequencySlider();
    test_support::ScopedMouseOver mouse;
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
    const auto faint = Palette::darkGrey.withAlpha (static_cast<juce::uint8> (0x33));

    // Over the handle, Shift shows nothing and keeps the cursor.
    mouse.moveTo (&slider);
    view->modifierKeysChanged (shift);
    EXPECT_FALSE (view->getMouseCursor() == juce::MouseCursor::NoCursor);

    // Off the handle, in the bottom left corner, below and left of the plot.
    mouse.moveTo (view.get());
    const juce::Point<float> corner { 3.0f, height - 2.0f };
    view->mouseMove (mouseEventOn (*view, corner, corner, false, shift));
    EXPECT_TRUE (view->getMouseCursor() == juce::MouseCursor::NoCursor);

    const auto image = paintToImage (*view);
    test_support::saveSnapshot (image, "crosshairInTheCorner");
    EXPECT_TRUE (pixelNear (image, 16, 100, faint, 6)) << "the vertical line stops on the plot's left edge";
    EXPECT_TRUE (pixelNear (image, 700, plotBottom, faint, 6)) << "the horizontal one on its bottom";
    EXPECT_EQ (image.getPixelAt (3, 100).getAlpha(), 0);

    // Releasing Shift takes the crosshair away.
    view->modifierKeysChanged ({});
    EXPECT_EQ (paintToImage (*view).getPixelAt (16, 100).getAlpha(), 0);
    EXPECT_FALSE (view->getMouseCursor() == juce::MouseCursor::NoCursor);
}

TEST_F (SpectralViewTest, ViewLowerThanTheLabelBand)
{
    view->setSize (width, 15);
    EXPECT_EQ (view->getSplitFrequencySlider().getHeight(), 0);
    EXPECT_EQ (view->getEnvelopeRenderer().getGeometry().marginBottom, 15.0f);
    EXPECT_FALSE (test_support::isBlank (paintToImage (*view))) << "the labels still show";
}

TEST_F (SpectralViewTest, FramesReachThePaintAndStopWithTheView)
{
    view.reset();
    spectral_test::SignalFeeder feeder { processor };

    // Views come and go while the renderer delivers: each shows audio, and none is called back
    // once destroyed (the sanitizer build would catch a late callback).
    for (int round = 0; round < 4; ++round)
    {
        view = std::make_unique<SpectralView> (editor);
        view->setSize (width, height);

        const auto showsCurve = [&]
        {
            feeder.feedSine (spectral_test::binCentredFrequency (86), 0.5f, 0.05);
            // Around the sine, away from the handle's line.
            const auto x = juce::roundToInt (SpectralView::xOfFrequency (1000.0f, width));
            const auto plot = paintToImage (*view).getClippedImage ({ x - 10, 0, 20, plotBottom });
            return ! test_support::isBlank (plot);
        };
        ASSERT_TRUE (test_support::dispatchMessagesUntil (showsCurve)) << round;

        view.reset();
        test_support::dispatchPendingMessages();
    }
}

TEST_F (SpectralViewTest, AtEachScaleTheImageHasTheDevicePixelsAndIsShownPixelForPixel)
{
    spectral_test::SignalFeeder feeder { processor };
    const auto sineHz = spectral_test::binCentredFrequency (86);
    feeder.settleOnSine (sineHz, 0.5f);

    // The scale either from the display, which paints with a scaled context, or from the editor's
    // content transform over a display at scale 1. The fractional ones round the image's size.
    struct Case
    {
        float scale;
        bool contentTransform;
    };
    const Case cases[] = { { 2.0f, false }, { 2.0f, true }, { 1.5f, false }, { 0.8f, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) +
                      (c.contentTransform ? " content transform" : " display scale"));
        juce::Component content;
        view = std::make_unique<SpectralView> (editor);
        content.addAndMakeVisible (*view);
        view->setBounds (0, 0, width, height);
        const auto imageSize = SpectralView::imageSizeFor ({ width, height }, c.scale);

        if (c.contentTransform)
        {
            view->setTransform (juce::AffineTransform::scale (c.scale));
            content.setSize (imageSize.x, imageSize.y);
        }
        else
        {
            content.setSize (width, height);
        }

        // The plot, away from the axis labels and the handle's line.
        const auto handleX = c.scale * SpectralView::xOfFrequency (640.0f, width);
        const juce::Rectangle<int> plot { 0, 0, imageSize.x, juce::roundToInt (c.scale * (height - 30)) };

        // A frame of the device size with the sine in the plot: the first frames after the scale
        // changed may come before the renderer has drawn the sine at that size.
        const auto paintAtScale = [&] { return paintToImage (content, c.contentTransform ? 1.0f : c.scale); };
        const auto showsSineAtDeviceSize = [&]
        {
            feeder.feedSine (sineHz, 0.5f, 0.05);
            paintAtScale();
            const auto image = view->getLatestImage();
            return image.getWidth() == imageSize.x && image.getHeight() == imageSize.y &&
                   ! test_support::isBlank (image.getClippedImage (plot));
        };
        ASSERT_TRUE (test_support::dispatchMessagesUntil (showsSineAtDeviceSize))
            << view->getLatestImage().getWidth() << " x " << view->getLatestImage().getHeight();
        EXPECT_FLOAT_EQ (view->getPaintScale(), c.scale);

        view->getEnvelopeRenderer().stop();
        const auto rendered = view->getLatestImage();
        const auto painted = paintAtScale();
        test_support::saveSnapshot (painted, "sine-" + juce::String (c.scale) +
                                                 (c.contentTransform ? "x-contentTransform" : "x-display"));

        // Exactly what the renderer drew.
        ASSERT_FALSE (test_support::isBlank (rendered.getClippedImage (plot)));
        int differing = 0;
        for (int y = plot.getY(); y < plot.getBottom(); ++y)
            for (int x = plot.getX(); x < plot.getRight(); ++x)
                if (std::abs (static_cast<float> (x) - handleX) > 12.0f * c.scale &&
                    painted.getPixelAt (x, y) != rendered.getPixelAt (x, y))
                    ++differing;
        EXPECT_EQ (differing, 0) << "device pixels that differ from the rendered image";

        view.reset();
        test_support::dispatchPendingMessages();
    }
}

TEST (SpectralView, InkStripsHoldTheRowsWithInkOfEachStrip)
{
    using Ink = SpectralView::InkStrips;
    // 160 pixels wide: strips of 10 columns.
    juce::Image image (juce::Image::ARGB, 160, 50, true);
    const auto blank = Ink::find (image);
    EXPECT_TRUE (
        std::all_of (blank.rows.begin(), blank.rows.end(), [] (auto rows) { return rows.isEmpty(); }))
        << "a blank image has no ink";

    image.setPixelAt (9, 20, juce::Colours::white.withAlpha (static_cast<juce::uint8> (1)));
    image.setPixelAt (10, 3, juce::Colours::white);
    image.setPixelAt (15, 40, juce::Colours::white);
    const auto ink = Ink::find (image);
    EXPECT_EQ (ink.rows[0], juce::Range<int> (20, 21)) << "the faintest ink counts";
    EXPECT_EQ (ink.rows[1], juce::Range<int> (3, 41));
    EXPECT_TRUE (ink.rows[2].isEmpty());
    EXPECT_EQ (ink.columns (1), juce::Range<int> (10, 20));
    EXPECT_FALSE (ink.everything);

    // What a frame changes: the old image's ink and the new one's.
    juce::Image next (juce::Image::ARGB, 160, 50, true);
    next.setPixelAt (25, 45, juce::Colours::white);
    auto changed = ink;
    changed.add (Ink::find (next));
    EXPECT_EQ (changed.rows[0], juce::Range<int> (20, 21));
    EXPECT_EQ (changed.rows[2], juce::Range<int> (45, 46));
    EXPECT_FALSE (changed.everything);

    // A frame of another size changes everything.
    changed.add (Ink::find (juce::Image (juce::Image::ARGB, 320, 100, true)));
    EXPECT_TRUE (changed.everything);
}

TEST (SpectralView, PartialRepaintsCoverEveryDevicePixelThatChanged)
{
    using Ink = SpectralView::InkStrips;
    // Odd sizes, so that the fractional scales round the image's size.
    const juce::Point<int> viewSize { 203, 77 };

    /** An antialiased curve across part of the image, moved by a share of its size. */
    const auto frameWithCurve = [] (juce::Point<int> size, float shift)
    {
        juce::Image image (juce::Image::ARGB, size.x, size.y, true);
        juce::Graphics g (image);
        const auto w = static_cast<float> (size.x);
        const auto h = static_cast<float> (size.y);
        juce::Path curve;
        curve.startNewSubPath ((0.1f + shift) * w, (0.7f + shift) * h);
        curve.cubicTo ((0.3f + shift) * w, 0.05f * h, (0.45f + shift) * w, (0.5f + shift) * h,
                       (0.7f + shift) * w, (0.3f + shift) * h);
        g.setColour (juce::Colours::orange);
        g.strokePath (curve, juce::PathStrokeType (1.5f));
        return image;
    };

    for (const auto scale : { 1.0f, 1.25f, 1.5f, 0.8f, 2.0f })
    {
        SCOPED_TRACE ("scale " + juce::String (scale));
        const auto size = SpectralView::imageSizeFor (viewSize, scale);
        const auto before = frameWithCurve (size, 0.0f);
        auto after = frameWithCurve (size, 0.13f);
        // Single pixels where rounding is tightest: the image's corners.
        after.setPixelAt (0, 0, juce::Colours::white);
        after.setPixelAt (size.x - 1, size.y - 1,
                          juce::Colours::white.withAlpha (static_cast<juce::uint8> (1)));

        // As the view collects them: the old frame's ink and the new one's.
        auto changed = Ink::find (before);
        changed.add (Ink::find (after));
        const auto area = SpectralView::areaToRepaint (changed, viewSize, scale);
        EXPECT_FALSE (area.containsRectangle ({ viewSize.x, viewSize.y })) << "only part of the view";

        // A device pixel lands on the view with the image's origin rounded by up to half a device
        // pixel either way; each view unit it may touch must be repainted. The paint is clipped to
        // the view, so what lies beyond it does not count.
        int changedPixels = 0;
        int missed = 0;
        juce::Rectangle<int> firstMissed;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                if (before.getPixelAt (x, y) == after.getPixelAt (x, y))
                    continue;

                ++changedPixels;
                const auto s = static_cast<double> (scale);
                const auto covered = juce::Rectangle<double> ((x - 0.5) / s, (y - 0.5) / s, 2.0 / s, 2.0 / s)
                                         .getSmallestIntegerContainer()
                                         .getIntersection ({ viewSize.x, viewSize.y });
                if (! area.containsRectangle (covered))
                    if (missed++ == 0)
                        firstMissed = covered;
            }

        ASSERT_GT (changedPixels, 0);
        EXPECT_EQ (missed, 0) << "first missed: " << firstMissed.toString();
    }

    // Frames of another size than the scale asks for replace the whole image.
    auto resized = Ink::find (frameWithCurve (SpectralView::imageSizeFor (viewSize, 1.0f), 0.0f));
    EXPECT_TRUE (
        SpectralView::areaToRepaint (resized, viewSize, 2.0f).containsRectangle ({ viewSize.x, viewSize.y }));
}

/** A window's pixels as JUCE's Linux peer keeps them: repaint requests gather in device pixels, and
    each round clears them and paints the tree into them through a context whose origin is the corner
    of their bounds, as the peer's context on its repaint image has. */
class PeerScreen : public juce::CachedComponentImage
{
public:
    /** The root takes this as its cached image, the way repaint requests reach it. */
    static PeerScreen& attachTo (juce::Component& root, float scale)
    {
        auto* screen = new PeerScreen (root, scale);
        root.setCachedComponentImage (screen);
        return *screen;
    }

    /** Paints what was asked for since the last round; false when nothing was. */
    bool paintRequested()
    {
        requested.clipTo (pixels.getBounds());
        const auto bounds = requested.getBounds();
        if (bounds.isEmpty())
            return false;

        auto area = requested;
        area.offsetAll (-bounds.getPosition());
        auto part = pixels.getClippedImage (bounds);
        for (const auto& r : area)
            part.clear (r);

        {
            auto context = root.getLookAndFeel().createGraphicsContext (part, -bounds.getPosition(), area);
            context->addTransform (juce::AffineTransform::scale (scale));
            juce::Graphics g (*context);
            root.paintEntireComponent (g, true);
        }

        lastArea = requested;
        requested.clear();
        return true;
    }

    /** The whole tree painted afresh, as after a full repaint. */
    juce::Image paintAll() const
    {
        juce::Image all (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true);
        juce::Graphics g (all);
        g.addTransform (juce::AffineTransform::scale (scale));
        root.paintEntireComponent (g, true);
        return all;
    }

    const juce::Image& getPixels() const noexcept { return pixels; }
    const juce::RectangleList<int>& getLastArea() const noexcept { return lastArea; }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (root.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        // As the peer scales a request: to the smallest whole device rectangle holding it.
        requested.add (area * scale);
        return false;
    }
    void releaseResources() override {}

private:
    PeerScreen (juce::Component& rootToShow, float scaleToUse)
        : root (rootToShow), scale (scaleToUse),
          pixels (juce::Image::ARGB,
                  juce::roundToInt (static_cast<float> (rootToShow.getWidth()) * scaleToUse),
                  juce::roundToInt (static_cast<float> (rootToShow.getHeight()) * scaleToUse), true)
    {
    }

    juce::Component& root;
    const float scale;
    juce::Image pixels;
    juce::RectangleList<int> requested, lastArea;
};

TEST_F (SpectralViewTest, PartialRepaintsLeaveThePixelsOfAFullRepaint)
{
    // The view below the header on the band background, as the editor places it: its origin then
    // falls between device pixels at some scales.
    constexpr int viewTop = 58;
    const juce::Point<int> contentSize { width, viewTop + height + 22 };
    // No renderer asks for frames while the vowel plays in: the analysers go idle and restart their
    // smoothing at the first request below. With the fixture's view asking whenever its thread ran,
    // how much of the vowel the smoothing had seen varied from run to run.
    view.reset();
    spectral_test::SignalFeeder feeder { processor };
    const auto vowel = spectral_test::makeLoopedVowel();
    feeder.feed (vowel, 2.0);

    // The scale from the display, which the peer applies, or from a content transform above the
    // view, as the editor's height and a host's scale give it.
    const std::pair<float, bool> cases[] = { { 1.0f, false },        { 1.25f, false }, { 1.5f, false },
                                             { 7.0f / 6.0f, false }, { 2.0f, false },  { 1.5f, true } };

    for (const auto& [scale, contentTransform] : cases)
    {
        SCOPED_TRACE (juce::String (scale, 4) + (contentTransform ? " content transform" : " display scale"));
        juce::Component root, content;
        SplitFrequencyBackground background (editor);
        view = std::make_unique<SpectralView> (editor);
        view->getEnvelopeRenderer().stop();
        // Whether the job took a turn before stop() decides which frame waits in the queues; from an
        // empty queue on, each step below gets the first frame of its own audio.
        feeder.drainSpectra();
        root.addAndMakeVisible (content);
        content.addAndMakeVisible (background);
        content.addAndMakeVisible (*view);
        content.setSize (contentSize.x, contentSize.y);
        background.setBounds (content.getLocalBounds());
        view->setBounds (0, viewTop, width, height);

        const auto deviceSize = SpectralView::imageSizeFor (contentSize, scale);
        if (contentTransform)
        {
            content.setTransform (juce::AffineTransform::scale (scale));
            root.setSize (deviceSize.x, deviceSize.y);
        }
        else
        {
            root.setSize (contentSize.x, contentSize.y);
        }

        root.setVisible (true);
        auto& screen = PeerScreen::attachTo (root, contentTransform ? 1.0f : scale);
        ASSERT_TRUE (screen.paintRequested()) << "the first round paints everything";

        // Frames of a moving vowel, each repainted where it changed.
        int partialRounds = 0;
        juce::RectangleList<int> repaintedInPart;
        for (int frame = 0; frame < 8; ++frame)
        {
            feeder.feed (vowel, 0.07);
            view->getEnvelopeRenderer().renderStep();
            test_support::dispatchPendingMessages();

            if (screen.paintRequested() &&
                ! screen.getLastArea().containsRectangle ({ deviceSize.x, deviceSize.y }))
            {
                ++partialRounds;
                repaintedInPart.add (screen.getLastArea());
            }
        }
        EXPECT_GT (partialRounds, 4);

        // The partial repaints reach into the label row and across the handle's line.
        const auto inDevicePixels = [scale] (juce::Rectangle<float> area)
        { return (area * scale).getSmallestIntegerContainer(); };
        const auto handleX = SpectralView::xOfFrequency (640.0f, width);
        EXPECT_TRUE (repaintedInPart.intersectsRectangle (
            inDevicePixels ({ 0.0f, viewTop + plotBottom, width, SpectralView::labelBandHeight })));
        EXPECT_TRUE (repaintedInPart.intersectsRectangle (
            inDevicePixels ({ handleX - 0.5f, viewTop, 1.0f, plotBottom })));

        // Every pixel, the label row and the handle's line included.
        const auto all = screen.paintAll();
        const juce::Image::BitmapData expected (all, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData actual (screen.getPixels(), juce::Image::BitmapData::readOnly);
        const auto lineBytes = static_cast<std::size_t> (expected.width * expected.pixelStride);
        int differing = 0, largest = 0;
        juce::Rectangle<int> where;
        for (int y = 0; y < expected.height; ++y)
        {
            if (std::memcmp (expected.getLinePointer (y), actual.getLinePointer (y), lineBytes) == 0)
                continue;

            for (int x = 0; x < expected.width; ++x)
            {
                const auto a = expected.getPixelColour (x, y);
                const auto p = actual.getPixelColour (x, y);
                if (a == p)
                    continue;

                ++differing;
                largest = std::max ({ largest, std::abs (a.getRed() - p.getRed()),
                                      std::abs (a.getGreen() - p.getGreen()),
                                      std::abs (a.getBlue() - p.getBlue()) });
                where = where.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
            }
        }
        // A round paints through a context whose origin is its area's corner, and the float
        // arithmetic of that translation can move an anti-aliased edge across one of the 256 steps
        // of its coverage: a single pixel one level off, as on a real window, whatever the number of
        // rounds (seen at 1.5 and 2 when frames were skipped). Painting strips over one another
        // instead would add up to many levels over many pixels.
        constexpr int levelsOfRounding = 2, pixelsOfRounding = 4;
        EXPECT_LE (largest, levelsOfRounding) << "in " << where.toString();
        EXPECT_LE (differing, pixelsOfRounding)
            << "off by up to " << largest << " / 255 in " << where.toString();

        const auto name =
            "partialRepaints-" + juce::String (scale, 3) + (contentTransform ? "-content" : "-display");
        test_support::saveSnapshot (screen.getPixels(), name);
        test_support::saveSnapshot (all, name + "-full");
        view.reset();
    }
}

TEST_F (SpectralViewTest, VowelShowsInputOutputAndAreasInTheBandColours)
{
    // The display as the editor stacks it: the band background under the view.
    juce::Component display;
    SplitFrequencyBackground background (editor);
    display.addAndMakeVisible (background);
    display.addAndMakeVisible (*view);
    display.setSize (width, height);
    background.setBounds (display.getLocalBounds());
    view->setBounds (display.getLocalBounds());

    setParameter (processor, "lowBandShift", 7.0f);
    setParameter (processor, "highBandShift", -5.0f);
    spectral_test::SignalFeeder feeder { processor };
    const auto vowel = spectral_test::makeLoopedVowel();
    const auto play = [&] (double seconds) { feeder.feed (vowel, seconds); };
    play (2.0);

    const auto splitX = SpectralView::xOfFrequency (640.0f, width);
    const auto countNear = [] (const juce::Image& image, juce::Colour colour, int x0, int x1) {
        return spectral_test::countPixelsNear (image, { x0, 0, x1 - x0, image.getHeight() }, colour);
    };

    juce::Image image;
    const auto curvesShow = [&]
    {
        play (0.05);
        image = paintToImage (display);
        return countNear (image, Palette::blue, 0, juce::roundToInt (splitX)) > 20 &&
               countNear (image, Palette::orange, juce::roundToInt (splitX), width) > 20;
    };
    ASSERT_TRUE (test_support::dispatchMessagesUntil (curvesShow));
    test_support::saveSnapshot (image, "vowel-scale1");
    test_support::saveSnapshot (paintToImage (display, 2.0f), "vowel-scale2");

    EXPECT_EQ (countNear (image, Palette::orange, 0, juce::roundToInt (splitX) - 2), 0)
        << "no high band below the split";
    EXPECT_EQ (countNear (image, Palette::blue, juce::roundToInt (splitX) + 2, width), 0)
        << "no low band above it";
    EXPECT_GT (countNear (image, juce::Colour (0xff808080), 0, width), 50) << "the grey input curve";

    // The first formant's peak lies near 700 Hz on the input curve.
    int bestY = height;
    float bestX = 0.0f;
    for (int x = juce::roundToInt (SpectralView::xOfFrequency (400.0f, width));
         x < juce::roundToInt (SpectralView::xOfFrequency (1000.0f, width)); ++x)
        for (int y = 0; y < bestY; ++y)
            if (const auto c = image.getPixelAt (x, y);
                std::abs (c.getRed() - 0x80) < 12 && std::abs (c.getBlue() - 0x80) < 12)
            {
                bestY = y;
                bestX = static_cast<float> (x);
            }
    EXPECT_NEAR (SpectralView::frequencyAtX (bestX, width), 700.0f, 100.0f);

    // For a look at the readout and the handle's value box over live curves.
    test_support::ScopedMouseOver mouse;
    mouse.moveTo (view.get());
    const juce::Point<float> inThePlot { 600.0f, 150.0f };
    view->mouseMove (mouseEventOn (*view, inThePlot, inThePlot, false, juce::ModifierKeys::shiftModifier));
    test_support::saveSnapshot (paintToImage (display, 2.0f), "vowel-readout-scale2");
    mouse.moveTo (&view->getSplitFrequencySlider());
    test_support::saveSnapshot (paintToImage (display), "vowel-handle-hovered");
    mouse.moveTo (nullptr);

    // Bypassed, the band colours fade out and only the grey input stays.
    setParameter (processor, "bypass", 1.0f);
    const auto onlyGrey = [&]
    {
        play (0.05);
        image = paintToImage (display);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const auto c = image.getPixelAt (x, y); std::abs (c.getRed() - c.getBlue()) > 20)
                    return false;
        return true;
    };
    EXPECT_TRUE (test_support::dispatchMessagesUntil (onlyGrey));
    EXPECT_GT (countNear (image, juce::Colour (0xff808080), 0, width), 50);
    test_support::saveSnapshot (image, "vowel-bypassed");
}
} // namespace
