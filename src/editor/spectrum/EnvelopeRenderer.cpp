/*
 * Renders the spectral display away from the message thread. A single pool job wakes about every
 * 66 ms, pulls the newest input and output spectra from the Processor, and paints their envelopes
 * and the area between them into ARGB images. Geometry and split frequency arrive through a spin
 * lock and are copied once per frame. Region settings go through a critical section that is held
 * while a frame is drawn and handed to onImage. Pass 1 elements accumulate in a trail image that
 * is dimmed before each frame; pass 0 elements go only into the delivered copy, and the image the
 * owner gives back is reused for the next copy.
 */
#include "editor/spectrum/EnvelopeRenderer.h"

#include "Processor.h"
#include "editor/Palette.h"

#include <Algorithms/VectorOps.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// 66 ms between runs: a smooth display at a small share of one core.
constexpr juce::int64 framePeriodMs = 66;
// Without new frames a curve decays by this per frame until it drops out of the visible range.
constexpr float peakDecayPerFrame = 0.8f;
// The floor of every level; silence reads as this and so lies below any visible range.
constexpr float silenceDb = -100.0f;
// In the view's units: at twice the scale a curve is two image pixels wide and looks the same.
constexpr float lineThickness = 1.0f;
// Points closer than an image pixel add cost and nothing visible.
constexpr float minimumPointSpacing = 1.0f;

// Input curves use this one colour on both sides of the split, so only the output shows the band
// colours.
const juce::Colour inputColour { 0xff808080 };
// The filled area between input and output is a faint tint of the band colour.
constexpr juce::uint8 areaAlpha = 0x33;

/** The multiplier m of (c x m) >> 8 for each alpha: opaque pixels keep 0.6 of their value, nearly
    transparent ones 0.9, so the bright core of the trail goes first and an alpha of 1 goes in one
    step. The factor is formed in single precision, as the fade was tuned with. */
const std::array<std::uint32_t, 256>& fadeMultipliers()
{
    // The table is built once, on first use; a function-local static is initialised thread-safely,
    // and every later call returns the same array.
    static const auto table = []
    {
        std::array<std::uint32_t, 256> m {};
        for (int a = 0; a < 256; ++a)
        {
            // The factor falls linearly from 0.9 at alpha 0 to 0.6 at alpha 255. For alpha 255 the
            // entry is int(153.0) + 1 = 154, so an opaque component of 255 becomes (255 x 154) >>
            // 8 = 153. For alpha 1 the entry is int(229.2) + 1 = 230, and (1 x 230) >> 8 = 0, so
            // that pixel is gone after one step.
            const float factor = 0.9f + (static_cast<float> (a) / 255.0f) * (0.6f - 0.9f);
            m[static_cast<std::size_t> (a)] =
                static_cast<std::uint32_t> (static_cast<int> (factor * 255.0f) + 1);
        }
        return m;
    }();
    return table;
}
} // namespace

//==============================================================================
float EnvelopeRenderer::Geometry::frequencyAtX (float x) const noexcept
{
    // The x span from plotLeft * width to plotRight * width maps linearly onto log10 of the
    // frequency. With 20 and 20000 Hz (three decades), the plot's middle gives 10^(1.301 + 1.5),
    // about 632 Hz. Past either plot edge the same line continues, so x in the margins yields
    // frequencies outside [minFrequency, maxFrequency].
    const auto lowest = std::log10 (minFrequency);
    const auto decades = std::log10 (maxFrequency) - lowest;
    return std::pow (10.0f, lowest + decades * ((x / width - plotLeft) / (plotRight - plotLeft)));
}

float EnvelopeRenderer::Geometry::xOfFrequency (float hz) const noexcept
{
    // This inverts frequencyAtX. hz must be above zero, since log10 (0) is minus infinity.
    const auto lowest = std::log10 (minFrequency);
    const auto decades = std::log10 (maxFrequency) - lowest;
    return (plotLeft + (std::log10 (hz) - lowest) / decades * (plotRight - plotLeft)) * width;
}

float EnvelopeRenderer::Geometry::levelToY (float db) const noexcept
{
    // minLevelDb lands on plotBottom * height and maxLevelDb on plotTop * height. For example,
    // with plotTop 0, plotBottom 0.9, height 200 and a -100..0 dB range, -50 dB gives (0.9 - 0.9 x
    // 0.5) x 200 = 90.
    return (plotBottom + (plotTop - plotBottom) * (db - minLevelDb) / (maxLevelDb - minLevelDb)) * height;
}

EnvelopeRenderer::Geometry EnvelopeRenderer::Geometry::scaledTo (int imageWidth,
                                                                 int imageHeight) const noexcept
{
    auto scaled = *this;
    const auto w = static_cast<float> (imageWidth);
    const auto h = static_cast<float> (imageHeight);

    // A geometry with no size yet keeps its margins as they are, because the ratios below would
    // divide by zero.
    if (width > 0.0f && height > 0.0f)
    {
        scaled.marginLeft *= w / width;
        scaled.marginRight *= w / width;
        scaled.marginTop *= h / height;
        scaled.marginBottom *= h / height;
    }

    // The plot fractions are copied unchanged, so the plot covers the same share of the image. A
    // 400 x 200 view rendered into an 800 x 400 image gets margins twice as large.
    scaled.width = w;
    scaled.height = h;
    return scaled;
}

//==============================================================================
float EnvelopeRenderer::SpectrumView::frequencyToBin (float hz) const noexcept
{
    // The upper bound is raised to the lower one so that jlimit always gets ordered bounds. The
    // fraction then scales to the last bin index: with 1025 values over 0..48000, 12000 Hz gives
    // 0.25 x 1024 = 256.
    const auto limited = juce::jlimit (range.start, std::max (range.end, range.start), hz);
    return range.convertTo0to1 (limited) * static_cast<float> (values.getSize() - 1);
}

float EnvelopeRenderer::SpectrumView::binToFrequency (int bin) const noexcept
{
    // This is the inverse of frequencyToBin for whole bins; in the example above, bin 256 gives
    // 12000 Hz again.
    return range.convertFrom0to1 (static_cast<float> (bin) / static_cast<float> (values.getSize() - 1));
}

float EnvelopeRenderer::SpectrumView::magnitudeAtBin (float bin) const noexcept
{
    const auto at = [this] (float index)
    {
        // An index outside the frame reads as silence, so the interpolation below needs no
        // separate edge handling.
        return index >= 0.0f && index < static_cast<float> (values.getSize())
                   ? values[static_cast<std::size_t> (index)]
                   : 0.0f;
    };
    const auto below = std::floor (bin);
    const auto low = at (below);
    // This is linear interpolation between the neighbouring bins. For bin 2.25 with values 1 at
    // bin 2 and 3 at bin 3, the result is 1 + 0.25 x (3 - 1) = 1.5; a whole bin reads its own
    // value, since floor and ceil agree.
    return low + (bin - below) * (at (std::ceil (bin)) - low);
}

//==============================================================================
EnvelopeRenderer::EnvelopeRenderer (Processor& processorToUse, ImageCallback onImageToUse)
    : processor (processorToUse), onImage (std::move (onImageToUse))
{
    // Every delivered frame calls onImage without a null check, so a missing callback is caught
    // here in debug builds.
    jassert (onImage != nullptr);
    // The lambda captures this, and each run returns jobNeedsRunningAgain, so this single job
    // keeps being rescheduled until stop() removes it.
    pool.addJob (std::function<juce::ThreadPoolJob::JobStatus()> ([this] { return runJob(); }));
}

EnvelopeRenderer::~EnvelopeRenderer()
{
    // stop runs in the destructor body, before any member is destroyed, so a frame in progress
    // never touches destroyed frames, images or locks.
    stop();
}

void EnvelopeRenderer::setGeometry (int width, int height, const Geometry& newGeometry)
{
    // Each setter holds the spin lock only for a few copies. renderFrame takes the same lock to
    // copy all of them at once, so a frame never mixes a new size with an old geometry.
    const juce::SpinLock::ScopedLockType sl (settingsLock);
    pendingWidth = width;
    pendingHeight = height;
    pendingGeometry = newGeometry;
}

void EnvelopeRenderer::setSplitFrequency (float hz)
{
    const juce::SpinLock::ScopedLockType sl (settingsLock);
    pendingSplitFrequency = hz;
}

void EnvelopeRenderer::setInputRegions (int pass, EnvelopeRegionFlags flags)
{
    // Region settings use the critical section that renderFrame holds while drawing and
    // delivering, so a change takes effect between frames and never halfway through one.
    const juce::ScopedLock sl (lock);
    inputRegions = { pass, flags };
}

void EnvelopeRenderer::setOutputRegions (int pass, EnvelopeRegionFlags flags)
{
    const juce::ScopedLock sl (lock);
    outputRegions = { pass, flags };
}

void EnvelopeRenderer::setDifferenceRegions (int pass, EnvelopeRegionFlags flags)
{
    const juce::ScopedLock sl (lock);
    differenceRegions = { pass, flags };
}

EnvelopeRenderer::RegionSetting EnvelopeRenderer::getInputRegions() const
{
    const juce::ScopedLock sl (lock);
    return inputRegions;
}

EnvelopeRenderer::RegionSetting EnvelopeRenderer::getOutputRegions() const
{
    const juce::ScopedLock sl (lock);
    return outputRegions;
}

EnvelopeRenderer::RegionSetting EnvelopeRenderer::getDifferenceRegions() const
{
    const juce::ScopedLock sl (lock);
    return differenceRegions;
}

EnvelopeRenderer::Geometry EnvelopeRenderer::getGeometry() const
{
    const juce::SpinLock::ScopedLockType sl (settingsLock);
    return pendingGeometry;
}

void EnvelopeRenderer::stop()
{
    // removeAllJobs (true, 100) asks the running job to stop and waits up to 100 ms. It returns
    // false while the job is still running, so the loop retries until the job has been removed.
    while (! pool.removeAllJobs (true, 100))
        juce::Thread::sleep (100);
}

//==============================================================================
juce::ThreadPoolJob::JobStatus EnvelopeRenderer::runJob()
{
    // The time spent rendering is measured so that the sleep below keeps runs about framePeriodMs
    // apart, whatever a frame costs.
    const auto start = juce::Time::currentTimeMillis();

    // JUCE's pool drops a job that throws, which would freeze the display for good; a failed image
    // allocation costs one frame instead.
    try
    {
        renderStep();
    }
    catch (...)
    {
    }

    const auto elapsed = juce::Time::currentTimeMillis() - start;
    // If a frame took 10 ms, the job sleeps 56 ms. If it took 80 ms, the job sleeps 0 and the next
    // run follows at once.
    juce::Thread::sleep (static_cast<int> (std::max<juce::int64> (0, framePeriodMs - elapsed)));
    return juce::ThreadPoolJob::jobNeedsRunningAgain;
}

void EnvelopeRenderer::renderStep()
{
    // Both spectra are pulled before rendering, so the curves and the area between them in one
    // frame come from the same pull.
    pullSpectrum (inputFrame, inputPeak, &Processor::popInputSpectrum);
    pullSpectrum (outputFrame, outputPeak, &Processor::popOutputSpectrum);
    renderFrame();
}

void EnvelopeRenderer::pullSpectrum (brelix::Vector<float>& frame, float& peak,
                                     bool (Processor::*pop) (brelix::Vector<float>&))
{
    // The frame size follows the processor's spectrum size; the vector is resized and cleared only
    // when that size changes.
    const auto frameSize = static_cast<std::size_t> (Processor::getSpectrumSize());

    if (frame.getSize() != frameSize)
    {
        frame.resize (frameSize);
        // Until its tap delivers, a frame is silence: the area between the curves reads it as soon
        // as the other tap's frame is visible.
        brelix::clear (frame);
    }

    // The member pointer writes the newest frame into frame and reports whether there was one.
    // When there was none, the old frame is kept and only its peak shrinks, so its curve is still
    // drawn until the decayed peak leaves the visible range. At 0.8 per frame the peak loses about
    // 1.94 dB per frame: from 0 dB it takes 52 frames, about 3.4 s, to drop below -100 dB.
    if ((processor.*pop) (frame))
        peak = brelix::getAbsoluteMaximum (frame);
    else
        peak *= peakDecayPerFrame;
}

float EnvelopeRenderer::levelInDb (float magnitude) noexcept
{
    // A magnitude of 0.1 gives -20 dB. A magnitude of 1e-6 would give -120 dB and is held at -100.
    // Zero or a negative magnitude gives -100 without calling log10.
    return magnitude > 0.0f ? std::max (silenceDb, 20.0f * std::log10 (magnitude)) : silenceDb;
}

void EnvelopeRenderer::renderFrame()
{
    {
        // This takes one consistent snapshot of everything the view set. The image size and scaled
        // geometry stay fixed for the whole frame, even if the view changes them meanwhile.
        const juce::SpinLock::ScopedLockType sl (settingsLock);
        imageWidth = pendingWidth;
        imageHeight = pendingHeight;
        geometry = pendingGeometry.scaledTo (imageWidth, imageHeight);
        // An 800-pixel image of a 400-unit view gives a pixelScale of 2, so lines come out two
        // pixels thick.
        pixelScale =
            pendingGeometry.width > 0.0f ? static_cast<float> (imageWidth) / pendingGeometry.width : 1.0f;
        splitFrequency = pendingSplitFrequency;
    }

    // Until setGeometry gives a size, nothing is faded, drawn or delivered.
    if (imageWidth <= 0 || imageHeight <= 0)
        return;

    // A new trail image is created cleared (the true argument), so ink drawn at the previous size
    // is dropped.
    if (! trailImage.isValid() || trailImage.getWidth() != imageWidth ||
        trailImage.getHeight() != imageHeight)
        trailImage = juce::Image (juce::Image::ARGB, imageWidth, imageHeight, true, juce::NativeImageType());

    // With no sample rate yet, 0 is stored here; hasRate below then hides both curves.
    spectrumSampleRate = processor.getSpectrumSampleRate().value_or (0.0f);

    const auto isVisible = [this] (float peak)
    {
        const auto db = levelInDb (peak);
        // The range is half-open: a peak exactly at maxLevelDb counts as not visible. Silence at
        // -100 dB shows only if minLevelDb is -100 or lower.
        return db >= geometry.minLevelDb && db < geometry.maxLevelDb;
    };
    // An analyser delivers no frames before its first prepare, which gives it a sample rate.
    const auto hasRate = spectrumSampleRate > 0.0f;
    const auto inputVisible = hasRate && isVisible (inputPeak);
    const auto outputVisible = hasRate && isVisible (outputPeak);
    const auto anyVisible = inputVisible || outputVisible;

    // The trail is scanned and dimmed only if it still held ink after the last frame. The fade
    // comes before this frame's pass 1 ink is drawn, so new ink starts at full strength.
    const auto faded = trailVisible && fadeTrail (trailImage) > 0.0f;

    // With nothing left to show, no image is delivered and the owner keeps its last one.
    // trailVisible stays false, so later frames skip the fade until a curve becomes visible again.
    if (! (trailVisible || anyVisible))
        return;

    {
        const juce::ScopedLock sl (lock);

        // The trail is drawn before it is copied, and pass 0 is drawn only on the copy. This keeps
        // pass 0 ink out of the trail, so it never fades into later frames.
        if (trailVisible)
            drawPass (1, trailImage, inputVisible, outputVisible);

        auto copy = makeDeliveredCopy();

        if (anyVisible)
            drawPass (0, copy, inputVisible, outputVisible);

        // onImage runs while lock is held, so region setters on the message thread wait until
        // delivery ends.
        onImage (std::move (copy));
        // An owner that swapped its previous image in hands that one back for reuse.
        spareImage = std::move (copy);
    }

    // If the trail still holds ink, or a curve was drawn into it, the next frame must fade it.
    trailVisible = faded || anyVisible;
}

juce::Image EnvelopeRenderer::makeDeliveredCopy()
{
    // A reference count of 1 means only spareImage holds those pixels, so nobody else sees them
    // being overwritten. A different size or format forces a fresh copy instead.
    const auto reusable = spareImage.isValid() && spareImage.getBounds() == trailImage.getBounds() &&
                          spareImage.getFormat() == trailImage.getFormat() &&
                          spareImage.getReferenceCount() == 1;

    if (! reusable)
    {
        // The unusable spare is released so that its pixels can be freed once the owner lets go of
        // them.
        spareImage = {};
        return trailImage.createCopy();
    }

    const juce::Image::BitmapData source (trailImage, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData destination (spareImage, juce::Image::BitmapData::writeOnly);
    // Only width x pixelStride bytes are copied per row, each through its own line pointer, so any
    // padding at the end of a line is skipped.
    const auto lineBytes = static_cast<std::size_t> (source.width * source.pixelStride);

    for (int y = 0; y < source.height; ++y)
        std::memcpy (destination.getLinePointer (y), source.getLinePointer (y), lineBytes);

    // Moving the spare out leaves spareImage empty until onImage hands an image back.
    return std::move (spareImage);
}

float EnvelopeRenderer::fadeTrail (juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    // The packed-lane arithmetic below assumes 4-byte ARGB pixels with alpha in the top byte.
    jassert (pixels.pixelFormat == juce::Image::ARGB && pixels.pixelStride == 4);

    const auto& multipliers = fadeMultipliers();
    std::uint32_t largestAlpha = 0;

    for (int y = 0; y < pixels.height; ++y)
    {
        auto* line = reinterpret_cast<std::uint32_t*> (pixels.getLinePointer (y));

        for (int x = 0; x < pixels.width; ++x)
        {
            const auto pixel = line[x];
            const auto alpha = pixel >> 24;

            // A premultiplied pixel with alpha 0 has every component at 0, so there is nothing to
            // dim.
            if (alpha == 0)
                continue;

            // Two 8-bit components per 32-bit lane: m stays below 256, so no product spills over.
            const auto m = multipliers[alpha];
            // Red and blue sit in bits 0-7 and 16-23 and are scaled together, then shifted down by
            // 8. The mask drops the low bits each product pushed into the neighbouring byte.
            const auto redBlue = (((pixel & 0x00ff00ffu) * m) >> 8) & 0x00ff00ffu;
            // Alpha and green are shifted into the low bytes first, so the product's high byte of
            // each lane is already the scaled value in its original place. An opaque alpha of 255
            // with m = 154 comes back as 153.
            const auto alphaGreen = (((pixel >> 8) & 0x00ff00ffu) * m) & 0xff00ff00u;
            const auto faded = alphaGreen | redBlue;
            line[x] = faded;
            largestAlpha = std::max (largestAlpha, faded >> 24);
        }
    }

    // Returns the largest remaining alpha as a fraction: 0 means the fade left no visible pixel.
    return static_cast<float> (largestAlpha) / 255.0f;
}

//==============================================================================
void EnvelopeRenderer::drawPass (int pass, juce::Image& image, bool inputVisible, bool outputVisible) const
{
    // An element is drawn only in the pass it is set to, and only if its curve's peak is visible.
    const auto drawInput = inputRegions.pass == pass && inputVisible;
    const auto drawOutput = outputRegions.pass == pass && outputVisible;
    // The area between the curves needs just one visible curve, because the other frame reads as
    // silence or as its last content.
    const auto drawDifference = differenceRegions.pass == pass && (inputVisible || outputVisible);

    if (! (drawInput || drawOutput || drawDifference))
        return;

    // One BitmapData serves every element of the pass. Input is drawn first, then output over it,
    // then the area on top.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    if (drawInput)
        renderInputOrOutput (inputFrame, pixels, inputRegions.flags, inputColour, inputColour);

    if (drawOutput)
        renderInputOrOutput (outputFrame, pixels, outputRegions.flags, Palette::blue, Palette::orange);

    if (drawDifference)
        renderDifferenceArea (pixels, differenceRegions.flags);
}

void EnvelopeRenderer::fillPath (const juce::Image::BitmapData& pixels, const juce::Path& path,
                                 juce::Colour colour)
{
    // What juce::Graphics::fillPath does on an image without clip or transform, pixel for pixel, but
    // without a graphics context and its clip regions: those cost a dozen allocations per curve.
    const juce::Rectangle<int> bounds { pixels.width, pixels.height };

    // An empty path, or one entirely outside the image, skips building the edge table.
    if (path.isEmpty() || ! path.getBounds().getSmallestIntegerContainer().intersects (bounds))
        return;

    // The edge table uses the identity transform and is clipped to the image bounds, so no pixel
    // outside the image is written.
    const juce::EdgeTable edges (bounds, path, {});
    jassert (pixels.pixelFormat == juce::Image::ARGB);
    // false blends the colour over the existing pixels instead of replacing them. The null pointer
    // only selects PixelARGB as the destination type.
    juce::RenderingHelpers::EdgeTableFillers::renderSolidFill (edges, pixels, colour.getPixelARGB(), false,
                                                               static_cast<juce::PixelARGB*> (nullptr));
}

EnvelopeRenderer::SpectrumView
EnvelopeRenderer::makeSpectrumView (brelix::VectorView<const float> values) const
{
    // The range runs linearly from 0 to the sample rate (interval 0, skew 1). renderFrame draws
    // only when that rate is above zero, so this range is never empty when used.
    return { values, juce::NormalisableRange<float> (0.0f, spectrumSampleRate, 0.0f, 1.0f) };
}

float EnvelopeRenderer::binToX (const SpectrumView& spectrum, float bin) const noexcept
{
    const auto below = std::floor (bin);
    const auto low = spectrum.binToFrequency (static_cast<int> (below));
    const auto high = spectrum.binToFrequency (static_cast<int> (std::ceil (bin)));
    // The frequency is interpolated between the two neighbouring bins before the logarithmic x
    // mapping. On the linear bin range this equals the fractional bin's own frequency.
    return geometry.xOfFrequency (low + (bin - below) * (high - low));
}

juce::Rectangle<float> EnvelopeRenderer::imageBounds() const noexcept
{
    // The image is measured in its own pixels, which is what the scaled geometry maps to.
    return juce::Rectangle<int> { imageWidth, imageHeight }.toFloat();
}

float EnvelopeRenderer::splitValue() const noexcept
{
    const auto input = makeSpectrumView (inputFrame);
    // The split frequency is clamped into the spectrum's range, then the input magnitude there is
    // interpolated. Curves and areas of the output use this same value where they end at the
    // split.
    return input.magnitudeAtBin (
        input.frequencyToBin (juce::jlimit (0.0f, spectrumSampleRate, splitFrequency)));
}

template <typename Emitter>
void EnvelopeRenderer::traceEnvelopeRange (const SpectrumView& spectrum, float fStart, float fEnd,
                                           juce::Rectangle<float> bounds, const Emitter& emitter,
                                           std::optional<float> startValue, std::optional<float> endValue,
                                           bool reverse) const
{
    // With fewer than three values, a trace is left empty.
    if (spectrum.values.getSize() < 3)
        return;

    // The requested span is cut to the frequencies that bounds covers. The max calls keep each end
    // at or past the start, so an inverted span collapses to a single frequency instead of running
    // backwards.
    const auto fLeft = geometry.frequencyAtX (bounds.getX());
    const auto fRight = std::max (geometry.frequencyAtX (bounds.getRight()), fLeft);
    const auto start = std::max (fStart, fLeft);
    const auto end = std::max (std::min (fEnd, fRight), start);
    const auto startBin = spectrum.frequencyToBin (start);
    const auto endBin = spectrum.frequencyToBin (end);
    // first and last are the whole bins strictly inside the span. For startBin 10.3 and endBin
    // 14.0 they are 11 and 13, giving points at 10.3, 11, 12, 13 and 14.0; a whole startBin such
    // as 10.0 is not visited twice.
    const auto first = static_cast<int> (std::floor (startBin)) + 1;
    const auto last = static_cast<int> (std::ceil (endBin)) - 1;

    // A span that lies entirely left or right of bounds emits nothing.
    if (binToX (spectrum, startBin) > bounds.getRight() || bounds.getX() > binToX (spectrum, endBin))
        return;

    std::optional<juce::Point<float>> previous;

    const auto point = [&] (float bin, std::optional<float> value)
    {
        const juce::Point<float> p { binToX (spectrum, bin),
                                     geometry.levelToY (
                                         levelInDb (value ? *value : spectrum.magnitudeAtBin (bin))) };

        // A point within one pixel horizontally of the last emitted one is skipped. This can also
        // drop the fractional end point, so the trace ends on the last whole bin that was far
        // enough away.
        if (previous && std::abs (p.x - previous->x) <= minimumPointSpacing)
            return;

        // The emitter gets no previous point for the first emitted point only, which lets it start
        // a line or a subpath there.
        emitter (p, previous);
        previous = p;
    };

    // The reverse order lets an area walk back along a second curve and close one polygon with the
    // first.
    if (reverse)
    {
        point (endBin, endValue);
        for (int k = last; k >= first; --k)
            point (static_cast<float> (k), std::nullopt);
        point (startBin, startValue);
    }
    else
    {
        point (startBin, startValue);
        for (int k = first; k <= last; ++k)
            point (static_cast<float> (k), std::nullopt);
        point (endBin, endValue);
    }
}

void EnvelopeRenderer::renderInputOrOutput (brelix::VectorView<const float> values,
                                            const juce::Image::BitmapData& pixels, EnvelopeRegionFlags flags,
                                            juce::Colour lowColour, juce::Colour highColour) const
{
    const auto spectrum = makeSpectrumView (values);
    const auto bounds = imageBounds();
    // These are the frequencies at the image's left and right edges, so each band is traced across
    // the whole image, margins included.
    const auto leftEdge = geometry.frequencyAtX (0.0f);
    const auto rightEdge = geometry.frequencyAtX (bounds.getWidth());
    const auto split = splitValue();

    // Every segment joins one path that is filled once: the union of the 1-pixel lines, without a
    // path and an edge table per segment.
    const auto addLine = [this, thickness = lineThickness * pixelScale] (
                             juce::Point<float> p, std::optional<juce::Point<float>> previous)
    {
        // The first point of a band adds nothing; each later point adds a segment from the
        // previous one, lineThickness x pixelScale wide, for example 2 pixels at scale 2.
        if (previous)
            scratchPath.addLineSegment ({ *previous, p }, thickness);
    };

    // The low band runs from the left edge to the split. If the high band is not drawn, its right
    // end is pinned to the input's level at the split.
    if ((flags & lowBand) != 0)
    {
        // The path is cleared per band, so each band is filled once in its own colour.
        scratchPath.clear();
        traceEnvelopeRange (spectrum, leftEdge, std::max (splitFrequency, leftEdge), bounds, addLine,
                            std::nullopt,
                            (flags & highBand) == 0 ? std::optional<float> (split) : std::nullopt, false);
        fillPath (pixels, scratchPath, lowColour);
    }

    if ((flags & highBand) != 0)
    {
        scratchPath.clear();
        // The high band runs from the split to the right edge, with its left end pinned to the
        // input level when the low band is not drawn.
        traceEnvelopeRange (spectrum, splitFrequency, std::max (rightEdge, splitFrequency), bounds, addLine,
                            (flags & lowBand) == 0 ? std::optional<float> (split) : std::nullopt,
                            std::nullopt, false);
        fillPath (pixels, scratchPath, highColour);
    }
}

void EnvelopeRenderer::renderDifferenceArea (const juce::Image::BitmapData& pixels,
                                             EnvelopeRegionFlags flags) const
{
    const auto input = makeSpectrumView (inputFrame);
    const auto output = makeSpectrumView (outputFrame);
    const auto bounds = imageBounds();
    const auto leftEdge = geometry.frequencyAtX (0.0f);
    const auto rightEdge = geometry.frequencyAtX (bounds.getWidth());
    const auto split = splitValue();

    const auto fillBand = [&] (juce::Colour colour, float fStart, float fEnd, std::optional<float> startValue,
                               std::optional<float> endValue)
    {
        auto& area = scratchPath;
        area.clear();
        // The input curve is traced left to right, starting a subpath at its first point.
        traceEnvelopeRange (
            input, fStart, fEnd, bounds,
            [&area] (juce::Point<float> p, std::optional<juce::Point<float>> previous)
            {
                if (previous)
                    area.lineTo (p);
                else
                    area.startNewSubPath (p);
            },
            startValue, endValue, false);
        // The output curve is traced back from right to left with lineTo. This joins the input's
        // last point to the output's last point, and closeSubPath then joins the output's first
        // point back to the input's first.
        traceEnvelopeRange (
            output, fStart, fEnd, bounds, [&area] (juce::Point<float> p, auto) { area.lineTo (p); },
            startValue, endValue, true);

        // If both traces were empty (too few bins, or the span lies outside the image), there is
        // no area to fill.
        if (area.isEmpty())
            return;

        area.closeSubPath();
        // The band colour with areaAlpha gives a faint tint, and it blends over the curves drawn
        // before it.
        fillPath (pixels, area, colour.withAlpha (areaAlpha));
    };

    if ((flags & lowBand) != 0)
        fillBand (Palette::blue, leftEdge, std::max (splitFrequency, leftEdge), std::nullopt,
                  (flags & highBand) == 0 ? std::optional<float> (split) : std::nullopt);

    // The high band gets its own fill, with its start pinned to the input level at the split when
    // the low band is off.
    if ((flags & highBand) != 0)
        fillBand (Palette::orange, splitFrequency, std::max (rightEdge, splitFrequency),
                  (flags & lowBand) == 0 ? std::optional<float> (split) : std::nullopt, std::nullopt);
}
