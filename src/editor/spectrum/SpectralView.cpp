/*
 * Shows the live spectral display: the images that EnvelopeRenderer paints on its own thread, the
 * frequency axis labels, a crosshair readout while Shift is held, and the split frequency slider
 * across the plot. The renderer's callback scans each new frame for inked strips, swaps it in
 * under imageLock, and collects old and new ink. An async update then repaints only those strips
 * on the message thread. Parameter values for solo, bypass and the band switches decide, through
 * updateEnvelopeRegions, which curves go to the trail, into each frame, or nowhere. paint reads
 * the true device scale and resizes the renderer's image to match.
 */
#include "editor/spectrum/SpectralView.h"

#include "Processor.h"
#include "brelix-ui/animation/MouseOver.h"
#include "editor/Editor.h"
#include "editor/Palette.h"
#include "editor/spectrum/SplitFrequencySlider.h"
#include "editor/TextStyles.h"

#include <cmath>
#include <cstdint>

namespace
{
// These frequencies are labelled along the bottom band, each centred on its x position.
constexpr float frequenciesToLabel[] = { 20.0f,   50.0f,   100.0f,  200.0f,   500.0f,
                                         1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
// This indexes TextStyles::get() for the axis label font.
constexpr int axisLabelStyle = 2;
constexpr float readoutFontHeight = 18.0f;
// Gap between the crosshair and its label boxes, and between the boxes and the plot's edges.
constexpr float readoutGap = 5.0f;

/** The axis labels brighten while the mouse is over the handle. */
juce::Colour lightenForHover (juce::Colour c)
{
    // Each channel's distance to 255 is divided by 1.4. A channel at 0 becomes 255 - 182.1, which
    // rounds to 73, and a channel at 255 stays 255; alpha is kept.
    const auto lighten = [] (juce::uint8 v)
    { return static_cast<juce::uint8> (juce::roundToInt (255.0f - (255.0f - v) / 1.4f)); };
    return juce::Colour (lighten (c.getRed()), lighten (c.getGreen()), lighten (c.getBlue()), c.getAlpha());
}

float log10Span()
{
    // This is the number of decades on the frequency axis; bounds of 20 and 20000 Hz give 3.
    return std::log10 (SpectralView::maxFrequency) - std::log10 (SpectralView::minFrequency);
}
} // namespace

//==============================================================================
SpectralView::SpectralView (Editor& editorToUse)
    : editor (editorToUse),
      renderer (editorToUse.getProcessor(),
                [safeThis = juce::Component::SafePointer<SpectralView> (this)] (juce::Image&& image)
                {
                    // Runs on the renderer's thread. The renderer delivers nothing before resized()
                    // gave it a size, so every member below exists by then.
                    if (auto* view = safeThis.getComponent())
                    {
                        // The image is scanned for ink before imageLock is taken, so paint is not
                        // kept waiting during the scan.
                        const auto ink = InkStrips::find (image);
                        const juce::ScopedLock sl (view->imageLock);
                        // The swap makes the new frame current and hands the previous image back
                        // to the renderer, which paints a later frame into its pixels once paint
                        // has let go of it.
                        std::swap (image, view->latestImage);
                        // Both the old and the new frame's ink are added, so places where a curve
                        // disappeared get repainted as well as places where one appeared.
                        view->changedInk.add (view->latestInk);
                        view->changedInk.add (ink);
                        view->latestInk = ink;
                        // triggerAsyncUpdate coalesces: frames that arrive before the message
                        // thread gets to it lead to a single repaint of the combined ink.
                        view->repaintCallback.triggerAsyncUpdate();
                    }
                }),
      splitFrequencyAttachment (editorToUse.getProcessor().getSplitFrequencyParameter(),
                                [this] (float hz) { renderer.setSplitFrequency (hz); }),
      soloBandCallback (editorToUse.getProcessor().getSoloBandValue(),
                        [this] (const juce::Value&) { updateEnvelopeRegions(); }),
      bypassValue (editorToUse.getProcessor().getBypassValue()), bypassCallback (juce::Value (bypassValue),
                                                                                 [this] (const bool&)
                                                                                 {
                                                                                     updateEnvelopeRegions();
                                                                                     // labelColour reads the bypass value, so the labels
                                                                                     // need repainting as well as the regions updating.
                                                                                     repaint();
                                                                                 }),
      highBandOnCallback (editorToUse.getProcessor().getHighBandOnValue(),
                          [this] (const bool&) { updateEnvelopeRegions(); }),
      lowBandOnCallback (editorToUse.getProcessor().getLowBandOnValue(),
                         [this] (const bool&) { updateEnvelopeRegions(); }),
      splitFrequencySlider (std::make_unique<SplitFrequencySlider> (*this)),
      repaintCallback ([this] { repaintWhereFramesChanged(); })
{
    setWantsKeyboardFocus (true);
    setTooltip (juce::translate ("tooltipSpectralView"));
    // This pushes the parameter's current split frequency to the renderer at once, instead of
    // waiting for the first change.
    splitFrequencyAttachment.sendInitialUpdate();
    splitFrequencySlider->onStateChange = [this] { repaint(); };
    addAndMakeVisible (*splitFrequencySlider);
    // Regions are set once from the current values; from then on the callbacks keep them up to
    // date.
    updateEnvelopeRegions();
}

SpectralView::~SpectralView()
{
    // No frame may arrive while the members go.
    renderer.stop();
}

//==============================================================================
void SpectralView::updateEnvelopeRegions()
{
    using Flags = EnvelopeRenderer::EnvelopeRegionFlags;
    auto& processor = editor.getProcessor();

    const auto bypassed = static_cast<bool> (bypassValue.getValue());
    const auto solo = static_cast<int> (processor.getSoloBandValue().getValue());
    // Solo 1 leaves only lowBand, solo 2 leaves only highBand, and any other value keeps both.
    const auto soloFlags =
        (solo != 2 ? EnvelopeRenderer::lowBand : 0) | (solo != 1 ? EnvelopeRenderer::highBand : 0);
    const auto onFlags =
        (static_cast<bool> (processor.getHighBandOnValue().getValue()) ? EnvelopeRenderer::highBand : 0) |
        (static_cast<bool> (processor.getLowBandOnValue().getValue()) ? EnvelopeRenderer::lowBand : 0);
    // Only bands that are both soloed and switched on get output curves and areas.
    const auto bandFlags = static_cast<Flags> (soloFlags & onFlags);

    if (bypassed)
    {
        // While bypassed, the input trails in both bands. Output and area use pass 2, which the
        // renderer never draws.
        renderer.setInputRegions (1, EnvelopeRenderer::bothBands);
        renderer.setOutputRegions (2, bandFlags);
        renderer.setDifferenceRegions (2, bandFlags);
    }
    else
    {
        // In normal use the input is drawn in each frame only for soloed bands. The output trails
        // in the active bands, and the area between them is drawn per frame.
        renderer.setInputRegions (0, static_cast<Flags> (soloFlags));
        renderer.setOutputRegions (1, bandFlags);
        renderer.setDifferenceRegions (0, bandFlags);
    }
}

void SpectralView::resized()
{
    // The slider covers the plot from the top down to the label band.
    splitFrequencySlider->setBounds (0, 0, getWidth(), handleHeightFor (getHeight()));
    updateRendererGeometry();
}

void SpectralView::updateRendererGeometry()
{
    // The image is sized in device pixels while the geometry stays in view units; the renderer
    // scales the geometry's margins to the image.
    rendererImageSize = imageSizeFor ({ getWidth(), getHeight() }, paintScale);
    renderer.setGeometry (rendererImageSize.x, rendererImageSize.y,
                          rendererGeometry (getWidth(), getHeight()));
}

void SpectralView::repaintWhereFramesChanged()
{
    InkStrips changed;
    {
        const juce::ScopedLock sl (imageLock);
        // The accumulated ink is taken and reset under the lock in a single swap, so the renderer
        // thread waits only for that swap and no frame's ink is lost.
        std::swap (changed, changedInk);
    }

    for (const auto& area : areaToRepaint (changed, { getWidth(), getHeight() }, paintScale))
        repaint (area);
}

juce::Point<int> SpectralView::imageSizeFor (juce::Point<int> viewSize, float scale) noexcept
{
    // Each side is rounded on its own: a width of 401 at scale 1.5 gives 601.5, which rounds to
    // 602.
    return { juce::roundToInt (static_cast<float> (viewSize.x) * scale),
             juce::roundToInt (static_cast<float> (viewSize.y) * scale) };
}

juce::RectangleList<int> SpectralView::areaToRepaint (const InkStrips& changed, juce::Point<int> viewSize,
                                                      float scale)
{
    // A frame of another size (the scale or the view's size changed) replaces the whole image.
    if (changed.everything || changed.imageSize != imageSizeFor (viewSize, scale))
        return juce::Rectangle<int> (viewSize.x, viewSize.y);

    juce::RectangleList<int> area;

    for (int strip = 0; strip < InkStrips::count; ++strip)
    {
        // A strip with no ink in any of the collected frames needs no repaint.
        const auto rows = changed.rows[static_cast<std::size_t> (strip)];

        if (rows.isEmpty())
            continue;

        // The image is drawn a device pixel to a pixel, its origin rounded to the nearest device
        // pixel: each edge may move by half a device pixel either way.
        const auto columns = changed.columns (strip);
        const auto toView = [scale] (int start, int end)
        {
            // Image pixels are widened by half a pixel each way, then divided by the scale.
            // Columns 100 to 200 at scale 2 become 49.75 to 100.25, and the integer container is
            // 49 to 101.
            return juce::Range<float> ((static_cast<float> (start) - 0.5f) / scale,
                                       (static_cast<float> (end) + 0.5f) / scale);
        };
        const auto x = toView (columns.getStart(), columns.getEnd());
        const auto y = toView (rows.getStart(), rows.getEnd());
        area.add (juce::Rectangle<float> (x.getStart(), y.getStart(), x.getLength(), y.getLength())
                      .getSmallestIntegerContainer());
    }

    // The widening can reach past the view's edges, so the area is cut back to the view.
    area.clipTo (juce::Rectangle<int> (viewSize.x, viewSize.y));
    return area;
}

SpectralView::InkStrips SpectralView::InkStrips::find (const juce::Image& image)
{
    InkStrips ink;
    // The size is recorded even for an invalid image, so add() and areaToRepaint can still compare
    // sizes.
    ink.imageSize = { image.getWidth(), image.getHeight() };

    if (! image.isValid())
        return ink;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    jassert (pixels.pixelFormat == juce::Image::ARGB && pixels.pixelStride == 4);

    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* line = reinterpret_cast<const std::uint32_t*> (pixels.getLinePointer (y));

        for (int strip = 0; strip < count; ++strip)
        {
            // Premultiplied: a pixel with alpha 0 is all zero, so any bit set means ink.
            std::uint32_t any = 0;
            const auto span = ink.columns (strip);
            for (int x = span.getStart(); x < span.getEnd(); ++x)
                any |= line[x];

            if (any == 0)
                continue;

            auto& rows = ink.rows[static_cast<std::size_t> (strip)];
            // The range only grows downward, from the first inked row to the last, including any
            // blank rows between them.
            rows = rows.isEmpty() ? juce::Range<int> (y, y + 1) : rows.withEnd (y + 1);
        }
    }

    return ink;
}

void SpectralView::InkStrips::add (const InkStrips& other)
{
    const auto noSize = juce::Point<int>();

    // An empty set adopts the other's size. Two different real sizes cannot be compared strip by
    // strip, so the whole view gets repainted.
    if (imageSize == noSize)
        imageSize = other.imageSize;
    else if (other.imageSize != noSize && other.imageSize != imageSize)
        everything = true;

    everything = everything || other.everything;

    for (std::size_t strip = 0; strip < rows.size(); ++strip)
    {
        const auto& more = other.rows[strip];
        auto& mine = rows[strip];

        if (! more.isEmpty())
            mine = mine.isEmpty() ? more : mine.getUnionWith (more);
    }
}

juce::Range<int> SpectralView::InkStrips::columns (int strip) const noexcept
{
    // Integer division lets each strip end exactly where the next one starts, and the last strip
    // ends at the image width. For example, with 4 strips and a width of 802, strip 1 covers
    // columns 200 to 401.
    return { strip * imageSize.x / count, (strip + 1) * imageSize.x / count };
}

juce::Image SpectralView::getLatestImage() const
{
    const juce::ScopedLock sl (imageLock);
    // The returned handle refers to the same pixels, so a caller that holds it keeps the renderer
    // from reusing them.
    return latestImage;
}

int SpectralView::handleHeightFor (int viewHeight) noexcept
{
    // The handle's height is never negative, even when the view is shorter than the label band.
    return std::max (0, viewHeight - labelBandHeight);
}

EnvelopeRenderer::Geometry SpectralView::rendererGeometry (int width, int height) noexcept
{
    EnvelopeRenderer::Geometry geometry;
    geometry.width = static_cast<float> (width);
    geometry.height = static_cast<float> (height);
    geometry.marginTop = 0.0f;
    geometry.marginLeft = axisMargin;
    // The bottom margin is the label band, shrunk to the view's height when the view is shorter
    // than the band.
    geometry.marginBottom = static_cast<float> (height - handleHeightFor (height));
    geometry.marginRight = axisMargin;
    geometry.minFrequency = minFrequency;
    geometry.maxFrequency = maxFrequency;
    geometry.minLevelDb = minLevelDb;
    geometry.maxLevelDb = maxLevelDb;
    // The plot's edges are fractions of the view's size, and they stay the same when the renderer
    // scales the geometry to its image.
    geometry.plotTop = geometry.marginTop / geometry.height;
    geometry.plotLeft = geometry.marginLeft / geometry.width;
    geometry.plotBottom = (geometry.height - geometry.marginBottom) / geometry.height;
    geometry.plotRight = (geometry.width - geometry.marginRight) / geometry.width;
    return geometry;
}

//==============================================================================
void SpectralView::paint (juce::Graphics& g)
{
    // The scale the view is drawn at is known for certain only here: a corner drag, a new height or
    // another screen reaches the renderer as a new image size with the next frame.
    if (const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        std::isfinite (scale) && scale > 0.0f && scale != paintScale)
    {
        paintScale = scale;
        // The renderer is told the new image size, and the frame it paints next matches this
        // scale.
        updateRendererGeometry();
    }

    // The image goes first, then the readout over it, then the labels on top.
    paintLatestImage (g);

    if (brelix::isMouseOverComponent (*this) && showReadout)
        paintReadout (g);

    paintFrequencyLabels (g);
}

void SpectralView::paintLatestImage (juce::Graphics& g)
{
    // The lock is held while drawing, so the callback cannot swap latestImage out halfway through
    // the draw.
    const juce::ScopedLock sl (imageLock);

    if (! latestImage.isValid())
        return;

    const juce::Graphics::ScopedSaveState state (g);

    // An image of the view's device size, drawn at the inverse of the paint scale, comes out as a plain
    // translation, which JUCE blits; low quality lets it round a fractional origin instead of
    // resampling the whole image. Its rounded size may overhang the view by half a device pixel, which
    // the clip takes off. An image of another size (the frame before a scale change) is scaled
    // smoothly to fill the view.
    if (latestImage.getWidth() == rendererImageSize.x && latestImage.getHeight() == rendererImageSize.y)
    {
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (latestImage, juce::AffineTransform::scale (1.0f / paintScale));
        return;
    }

    // The frame is stretched on each axis to the view's size, so the mismatch shows only until the
    // next frame arrives at the new size.
    g.drawImageTransformed (
        latestImage, juce::AffineTransform::scale (
                         static_cast<float> (getWidth()) / static_cast<float> (latestImage.getWidth()),
                         static_cast<float> (getHeight()) / static_cast<float> (latestImage.getHeight())));
}

juce::Colour SpectralView::labelColour() const
{
    const auto& slider = *splitFrequencySlider;
    const auto overHandle = brelix::isMouseOverComponent (slider);
    // Hovering or dragging the handle takes priority over the bypass colour.
    const auto colour = overHandle || slider.isDragging()            ? Palette::iconGrey
                        : static_cast<bool> (bypassValue.getValue()) ? Palette::shadowGrey
                                                                     : Palette::darkGrey;
    return overHandle ? lightenForHover (colour) : colour;
}

void SpectralView::paintFrequencyLabels (juce::Graphics& g)
{
    const LabelKey key { paintScale, { getWidth(), getHeight() }, labelColour() };

    // Labels are drawn into an image only when the scale, size or colour changes; otherwise the
    // cached image is reused.
    if (key != labelKey)
    {
        labelKey = key;
        labelImage = {};
        labelRows = {};

        // Without an image size there is nothing to draw into, so the cache stays empty and no
        // labels show until a size arrives.
        if (rendererImageSize.x > 0 && rendererImageSize.y > 0)
        {
            labelImage = juce::Image (juce::Image::ARGB, rendererImageSize.x, rendererImageSize.y, true);
            juce::Graphics labels (labelImage);
            // The label image is drawn in view units, scaled to device pixels, just as the
            // renderer's frames are.
            labels.addTransform (juce::AffineTransform::scale (paintScale));
            labelRows = drawFrequencyLabels (labels, key.colour);
        }
    }

    if (! labelImage.isValid() || labelRows.isEmpty())
        return;

    // The same size and transform as a frame of this scale, so it lands on the same device pixels;
    // clipped to the text's rows, so the copy costs no more than they do.
    const juce::Graphics::ScopedSaveState state (g);
    // The clip is limited to the text's rows, so drawing the image costs no more than those rows.
    g.reduceClipRegion (0, labelRows.getStart(), getWidth(), labelRows.getLength());
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (labelImage, juce::AffineTransform::scale (1.0f / paintScale));
}

juce::Range<int> SpectralView::drawFrequencyLabels (juce::Graphics& g, juce::Colour colour) const
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The band is at most 30 units high and never taller than the view.
    const auto bandHeight = h < 1 ? 0 : std::min (30, h);
    const auto bandTop = h - bandHeight;

    const auto& font = TextStyles::get()[axisLabelStyle];
    g.setColour (colour);
    g.setFont (font);

    const auto margin = static_cast<int> (axisMargin);
    // The baseline sits 70% of the way down the band.
    const auto baseline =
        juce::roundToInt (static_cast<float> (bandTop) + 0.7f * static_cast<float> (bandHeight));

    for (const auto frequency : frequenciesToLabel)
    {
        const auto x = juce::roundToInt (xOfFrequency (frequency, static_cast<float> (w)));
        const auto text = formatFrequency (frequency, 0);
        const auto textWidth = static_cast<int> (std::ceil (font.getStringWidthFloat (text)));
        const auto rightmost = margin + std::max (0, std::max (0, w - 2 * margin) - textWidth);
        auto left = x - textWidth / 2;
        // Each label is centred on its frequency, then clamped between the margins. With a margin
        // of 10, a width of 400 and text 20 wide, rightmost is 10 + 380 - 20 = 370, and a label
        // centred at x 5 is moved from left -5 to 10.
        left = left < margin ? margin : std::min (left, rightmost);
        g.drawSingleLineText (text, left, baseline, juce::Justification::left);
    }

    // A row more each way: the glyphs' anti-aliased edges, and a blank row where the clip's edge may
    // round to either device row.
    const auto top = static_cast<int> (std::floor (static_cast<float> (baseline) - font.getAscent())) - 1;
    const auto bottom = static_cast<int> (std::ceil (static_cast<float> (baseline) + font.getDescent())) + 1;
    // The rows are cut to the view, since the extra rows can reach past its bottom.
    return juce::Range<int> (top, bottom).getIntersectionWith ({ 0, h });
}

void SpectralView::paintReadout (juce::Graphics& g) const
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    const auto plotBottomY = static_cast<float> (splitFrequencySlider->getBottom());
    // The readout's plot runs between the side margins and from the top to the slider's bottom.
    const juce::Rectangle<float> plot { axisMargin, 0.0f, std::max (0.0f, w - 2.0f * axisMargin),
                                        plotBottomY };
    const auto font = g.getCurrentFont().withHeight (readoutFontHeight);

    // The crosshair is held inside the plot, so the values always fall within the axes.
    const auto mx = juce::jlimit (plot.getX(), std::max (plot.getX(), plot.getRight()), mousePosition.x);
    const auto my = juce::jlimit (plot.getY(), std::max (plot.getY(), plot.getBottom()), mousePosition.y);

    const auto plotTop = 0.0f;
    const auto plotBottom = plotBottomY / h;
    const auto frequency = frequencyAtX (mx, w);
    // This inverts the level axis with its top at 0. A crosshair at plotBottomY reads minLevelDb,
    // one at y 0 reads maxLevelDb, and one halfway between reads their midpoint.
    const auto level = juce::roundToInt (minLevelDb + (maxLevelDb - minLevelDb) * (my / h - plotBottom) /
                                                          (plotTop - plotBottom));
    const auto frequencyText = formatFrequency (frequency, 1) + "Hz";
    const auto levelText = juce::String (level) + "dB";

    const auto area = plot.reduced (readoutGap);
    const juce::Point<float> crosshair { mx, my };
    // The frequency box sits up and to the left of the crosshair, and the level box down and to
    // the right, each kept inside the plot minus the gap.
    auto frequencyBox =
        placeLabel (frequencyText, font, area, crosshair,
                    juce::Justification::left | juce::Justification::top, { -readoutGap, -readoutGap });
    auto levelBox =
        placeLabel (levelText, font, area, crosshair,
                    juce::Justification::right | juce::Justification::bottom, { readoutGap, readoutGap });

    const auto overlap = frequencyBox.expanded (readoutGap).getIntersection (levelBox.expanded (readoutGap));

    // When the two boxes, with their gaps, overlap, the one nearer the plot's centre is pushed
    // away sideways by the overlap's width.
    if (overlap.getWidth() > 0.0f && overlap.getHeight() > 0.0f)
    {
        const auto centre = plot.getCentre();

        if (levelBox.getCentre().getDistanceFrom (centre) > frequencyBox.getCentre().getDistanceFrom (centre))
            frequencyBox.translate (-overlap.getWidth(), 0.0f);
        else
            levelBox.translate (overlap.getWidth(), 0.0f);
    }

    // The lines are placed on whole pixels so that each one is a single sharp pixel wide.
    const auto lineX = static_cast<float> (juce::roundToInt (mx));
    const auto lineY = static_cast<float> (juce::roundToInt (my));
    const auto maxBoxWidth = std::max (frequencyBox.getWidth(), levelBox.getWidth());
    const auto maxBoxHeight = std::max (frequencyBox.getHeight(), levelBox.getHeight());

    // Faint lines across the whole view, stronger near the crosshair.
    g.setColour (Palette::darkGrey.withAlpha (static_cast<juce::uint8> (0x33)));
    g.fillRect (lineX, 0.0f, 1.0f, h);
    g.fillRect (0.0f, lineY, w, 1.0f);
    g.setColour (Palette::darkGrey.withAlpha (static_cast<juce::uint8> (0x99)));
    // The stronger parts reach as far as the larger box on either side of the crosshair.
    g.fillRect (lineX, my - maxBoxHeight, 1.0f, 2.0f * maxBoxHeight);
    g.fillRect (mx - maxBoxWidth, lineY, 2.0f * maxBoxWidth, 1.0f);

    g.setColour (Palette::darkGrey);
    g.setFont (font);
    g.drawText (frequencyText, frequencyBox, juce::Justification::centred, true);
    g.drawText (levelText, levelBox, juce::Justification::centred, true);
}

//==============================================================================
void SpectralView::mouseMove (const juce::MouseEvent& event)
{
    mousePosition = event.position;
    updateReadout (event.mods);
}

void SpectralView::mouseEnter (const juce::MouseEvent& event)
{
    mousePosition = event.position;
    updateReadout (event.mods);
}

void SpectralView::mouseExit (const juce::MouseEvent& event)
{
    mousePosition = event.position;
    // Leaving the view still updates the readout state and repaints.
    updateReadout (event.mods);
}

void SpectralView::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    // Pressing or releasing Shift shows or hides the readout without the mouse moving.
    updateReadout (modifiers);
}

void SpectralView::updateReadout (const juce::ModifierKeys& modifiers)
{
    const auto& slider = *splitFrequencySlider;
    // The readout stays hidden while the handle is hovered or dragged, so it does not compete with
    // the slider.
    showReadout = modifiers.isShiftDown() && ! brelix::isMouseOverComponent (slider) && ! slider.isDragging();
    // The crosshair takes the cursor's place while the readout shows.
    setMouseCursor (showReadout ? juce::MouseCursor::NoCursor : juce::MouseCursor::NormalCursor);
    // The readout may be anywhere in the view, so the whole view is repainted.
    repaint();
}

//==============================================================================
float SpectralView::xOfFrequency (float hz, float width) noexcept
{
    const auto left = axisMargin / width;
    const auto right = (width - axisMargin) / width;
    // This is the same mapping as EnvelopeRenderer::Geometry::xOfFrequency, with plot edges
    // axisMargin in from each side.
    return (left + (std::log10 (hz) - std::log10 (minFrequency)) / log10Span() * (right - left)) * width;
}

float SpectralView::frequencyAtX (float x, float width) noexcept
{
    const auto left = axisMargin / width;
    const auto right = (width - axisMargin) / width;
    // This is the inverse of xOfFrequency over the same plot edges, continuing past them into the
    // margins.
    return std::pow (10.0f, std::log10 (minFrequency) + log10Span() * ((x / width - left) / (right - left)));
}

juce::String SpectralView::formatFrequency (float hz, int decimals)
{
    // Values below 1000 are rounded to whole Hz, so 999.6 shows as 1000 rather than in k. Larger
    // values are shown in thousands with the given decimals: 1500 with 1 decimal gives 1.5k.
    if (hz < 1000.0f)
        return juce::String (juce::roundToInt (hz));

    return juce::String (hz / 1000.0f, decimals) + "k";
}

juce::Rectangle<float> SpectralView::placeLabel (const juce::String& text, const juce::Font& font,
                                                 juce::Rectangle<float> area, juce::Point<float> point,
                                                 juce::Justification justification, juce::Point<float> offset)
{
    // The text's width plus 5 pixels of air on either side.
    const auto boxWidth = font.getStringWidthFloat (text) + 10.0f;
    const auto boxHeight = font.getHeight();

    juce::Point<float> shift;
    // Left-top places the box's bottom-right corner at the point, and the vertically centred cases
    // centre it on the point's height.
    switch (justification.getFlags())
    {
        case juce::Justification::left | juce::Justification::top:
            shift = { -boxWidth, -boxHeight };
            break;
        case juce::Justification::left | juce::Justification::verticallyCentred:
            shift = { -boxWidth, -boxHeight / 2.0f };
            break;
        case juce::Justification::right | juce::Justification::verticallyCentred:
            shift = { 0.0f, -boxHeight / 2.0f };
            break;
        // Any other combination, including right-bottom, puts the box's top-left corner at the
        // point plus the offset.
        default:
            break;
    }

    // The box is kept inside the area. When it is wider or taller than the area, it is pinned to
    // the area's start and trimmed to the area's size below.
    const auto x = juce::jlimit (area.getX(), area.getX() + std::max (0.0f, area.getWidth() - boxWidth),
                                 point.x + offset.x + shift.x);
    const auto y = juce::jlimit (area.getY(), area.getY() + std::max (0.0f, area.getHeight() - boxHeight),
                                 point.y + offset.y + shift.y);
    return { x, y, std::min (area.getWidth(), boxWidth), std::min (area.getHeight(), boxHeight) };
}
