#pragma once

#include <Algorithms/Vector.h>
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <limits>
#include <optional>

class Processor;

/** Paints the live spectral display on a pool thread, so the message thread only copies images.

    Each run of its one job reads whatever the two analysers published since the last run, paints
    the incoming and outgoing envelopes plus the band between them, and passes the result to
    onImage. What an element is set to pass 1 for accumulates in a trail that dims on every run;
    pass 0 elements live for a single image. Passes, bands, geometry and split point are set by the
    owner on the message thread.
*/
class EnvelopeRenderer
{
public:
    /** Bits: which side of the split frequency an element covers. */
    enum EnvelopeRegionFlags : int
    {
        highBand = 1,
        lowBand = 2,
        bothBands = 3
    };

    struct RegionSetting
    {
        /** 0 drawn into each delivered frame only, 1 into the trail, anything else not drawn. */
        int pass;
        EnvelopeRegionFlags flags;
    };

    /** The axes and the plot inside the image; the plot edges are fractions of width and height. */
    struct Geometry
    {
        float width = 0.0f, height = 0.0f;
        float marginTop = 0.0f, marginLeft = 0.0f, marginBottom = 0.0f, marginRight = 0.0f;
        float minFrequency = 0.0f, maxFrequency = 0.0f;
        float minLevelDb = -100.0f, maxLevelDb = 0.0f;
        float plotTop = std::numeric_limits<float>::quiet_NaN();
        float plotLeft = std::numeric_limits<float>::quiet_NaN();
        float plotBottom = std::numeric_limits<float>::quiet_NaN();
        float plotRight = std::numeric_limits<float>::quiet_NaN();

        /** Logarithmic frequency axis; it runs on past the plot into the margins. */
        float frequencyAtX (float x) const noexcept;
        float xOfFrequency (float hz) const noexcept;
        /** Linear level axis; levels outside [minLevelDb, maxLevelDb] land outside the plot. */
        float levelToY (float db) const noexcept;

        /** The same axes and plot over an image of the given size: the plot fractions stay, the
            margins scale with it. */
        Geometry scaledTo (int imageWidth, int imageHeight) const noexcept;
    };

    /** Receives each frame. The callback keeps the frame by moving or swapping it out of the argument.
        Whatever image it leaves there (the one it swapped in, or the frame itself when it only copied
        the handle) goes back to the renderer, which paints a later frame into its pixels once no other
        handle to them remains. */
    using ImageCallback = std::function<void (juce::Image&&)>;

    /** The job starts right away but paints nothing until setGeometry gives it a size. onImage is
        called from the pool thread while this object's lock is held. */
    EnvelopeRenderer (Processor& processorToUse, ImageCallback onImage);
    ~EnvelopeRenderer();

    /** Message thread. width and height count device pixels while newGeometry stays in view units,
        so a view shown at scale s asks for s times its size and gets lines s pixels thick. A new
        size throws the old trail away. */
    void setGeometry (int width, int height, const Geometry& newGeometry);
    void setSplitFrequency (float hz);

    void setInputRegions (int pass, EnvelopeRegionFlags flags);
    void setOutputRegions (int pass, EnvelopeRegionFlags flags);
    void setDifferenceRegions (int pass, EnvelopeRegionFlags flags);

    RegionSetting getInputRegions() const;
    RegionSetting getOutputRegions() const;
    RegionSetting getDifferenceRegions() const;
    Geometry getGeometry() const;

    /** Removes the render job and returns once a running frame has finished. */
    void stop();

    /** One frame: pulls both spectra, renders and delivers. The job runs it every 66 ms; tests run
        it themselves after stop(). */
    void renderStep();

    /** Dims a premultiplied ARGB image in place (strong pixels lose the most) and returns its
        highest remaining alpha as a fraction of 1. */
    static float fadeTrail (juce::Image& image);

    /** 20 log10 (v), limited below to -100 dB; -100 for v <= 0. */
    static float levelInDb (float magnitude) noexcept;

    /** Fills a path into the pixels of a premultiplied ARGB image as juce::Graphics::fillPath does on
        that image with no transform or clip, but without building a graphics context. */
    static void fillPath (const juce::Image::BitmapData& pixels, const juce::Path& path, juce::Colour colour);

private:
    /** One frame's spectrum with the frequency of each bin. */
    struct SpectrumView
    {
        brelix::VectorView<const float> values;
        juce::NormalisableRange<float> range;

        float frequencyToBin (float hz) const noexcept;
        float binToFrequency (int bin) const noexcept;
        float magnitudeAtBin (float bin) const noexcept;
    };

    juce::ThreadPoolJob::JobStatus runJob();
    void pullSpectrum (brelix::Vector<float>& frame, float& peak,
                       bool (Processor::*pop) (brelix::Vector<float>&));
    void renderFrame();
    void drawPass (int pass, juce::Image& image, bool inputVisible, bool outputVisible) const;
    void renderInputOrOutput (brelix::VectorView<const float> spectrum, const juce::Image::BitmapData& pixels,
                              EnvelopeRegionFlags flags, juce::Colour lowColour,
                              juce::Colour highColour) const;
    void renderDifferenceArea (const juce::Image::BitmapData& pixels, EnvelopeRegionFlags flags) const;
    /** Calls emitter (point, previous point or none) for the points of one curve segment, at most
        one per pixel column. */
    template <typename Emitter>
    void traceEnvelopeRange (const SpectrumView& spectrum, float fStart, float fEnd,
                             juce::Rectangle<float> bounds, const Emitter& emitter,
                             std::optional<float> startValue, std::optional<float> endValue,
                             bool reverse) const;
    SpectrumView makeSpectrumView (brelix::VectorView<const float> values) const;
    float binToX (const SpectrumView& spectrum, float bin) const noexcept;
    float splitValue() const noexcept;
    juce::Rectangle<float> imageBounds() const noexcept;
    juce::Image makeDeliveredCopy();

    Processor& processor;
    juce::Image trailImage;
    // What the view last set, handed to each frame as one snapshot under settingsLock.
    Geometry pendingGeometry;
    int pendingWidth = 0, pendingHeight = 0;
    float pendingSplitFrequency = 1000.0f;
    juce::SpinLock settingsLock;
    // The snapshot that the frame in progress draws with, mapped to the image's pixels; render thread
    // only.
    Geometry geometry;
    float pixelScale = 1.0f;
    int imageWidth = 0, imageHeight = 0;
    float splitFrequency = 1000.0f;
    float spectrumSampleRate = 0.0f;
    brelix::Vector<float> inputFrame;
    brelix::Vector<float> outputFrame;
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;
    bool trailVisible = true;
    // The image the owner handed back, reused for the next copy while no one else holds it.
    juce::Image spareImage;
    // Reused by every curve and area of a frame, so that its storage is allocated once.
    mutable juce::Path scratchPath;
    juce::ThreadPool pool { 1 };
    RegionSetting inputRegions { 1, bothBands };
    RegionSetting outputRegions { 1, bothBands };
    RegionSetting differenceRegions { 0, bothBands };
    juce::CriticalSection lock;
    ImageCallback onImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeRenderer)
};
