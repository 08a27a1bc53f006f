#pragma once

#include "values/ValueChangedCallback.h"
#include "editor/spectrum/EnvelopeRenderer.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class Editor;

/** The editor's large display: the input spectrum, the output spectrum in the band colours with a
    fading trail and the area between them, drawn by its EnvelopeRenderer off the message thread; a
    labelled logarithmic frequency axis; the split-frequency handle as a child; and, while Shift is
    held, a crosshair with the frequency and level under the mouse. It turns the band, solo and bypass
    parameters into what the renderer draws. */
class SpectralView : public juce::Component, public juce::SettableTooltipClient
{
public:
    class SplitFrequencySlider;

    // The display's axes. The frequency axis keeps a margin on either side so that the end labels and
    // the handle stay whole; below the plot lies the band of the axis labels.
    static constexpr float axisMargin = 16.0f;
    static constexpr float minFrequency = 20.0f;
    static constexpr float maxFrequency = 20000.0f;
    static constexpr float minLevelDb = -90.0f;
    static constexpr float maxLevelDb = 6.0f;
    static constexpr int labelBandHeight = 22;

    explicit SpectralView (Editor& editorToUse);
    ~SpectralView() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;
    void resized() override;

    /** Tells the renderer which curves to draw in which bands, from the bypass, solo and band
        switches. */
    void updateEnvelopeRegions();

    /** Where an image has ink: for each of a few vertical strips of equal width, the rows holding a
        pixel whose alpha is not 0. A new frame changes the screen only where the old or the new image
        has ink, so the view repaints just there. */
    struct InkStrips
    {
        static constexpr int count = 16;

        /** Scans the pixels of a premultiplied ARGB image. */
        static InkStrips find (const juce::Image& image);

        /** The union; strips of images of different sizes do not match, which makes everything ink. */
        void add (const InkStrips& other);

        /** The columns of a strip, in image pixels. */
        juce::Range<int> columns (int strip) const noexcept;

        juce::Point<int> imageSize;
        std::array<juce::Range<int>, count> rows {};
        bool everything = false;
    };

    /** The size in device pixels of the image for a view of this size drawn at this scale. */
    static juce::Point<int> imageSizeFor (juce::Point<int> viewSize, float scale) noexcept;

    /** What to repaint, in view units, once frames with this ink replaced one another in a view of this
        size drawn at this scale: every view unit that a device pixel of the changed strips may cover,
        wherever within half a device pixel the image's origin was rounded to. The whole view when the
        frames do not have the image size for this scale. */
    static juce::RectangleList<int> areaToRepaint (const InkStrips& changed, juce::Point<int> viewSize,
                                                   float scale);

    /** The newest frame from the renderer; null until the first one arrived. Its size is the view's
        in device pixels at the scale the view was last painted at. */
    juce::Image getLatestImage() const;

    /** Device pixels per view unit where the view was last painted; 1 before the first paint. Frames
        come at this scale, and a paint at another one restarts them at the new one. */
    float getPaintScale() const noexcept { return paintScale; }

    Editor& getEditor() noexcept { return editor; }
    EnvelopeRenderer& getEnvelopeRenderer() noexcept { return renderer; }
    SplitFrequencySlider& getSplitFrequencySlider() noexcept { return *splitFrequencySlider; }

    /** The handle covers the view but for the band of axis labels at the bottom. */
    static int handleHeightFor (int viewHeight) noexcept;
    /** The renderer's axes and plot for a view of this size: the plot spans the handle. */
    static EnvelopeRenderer::Geometry rendererGeometry (int width, int height) noexcept;

    /** Positions on the frequency axis of a display of the given width. */
    static float xOfFrequency (float hz, float width) noexcept;
    static float frequencyAtX (float x, float width) noexcept;

    /** Whole hertz below 1 kHz ("640"), else kilohertz with the given decimals ("1.2k"). */
    static juce::String formatFrequency (float hz, int decimals);

    /** The box of a text label beside point, moved by offset and kept inside area. justification
        says on which side of the point the box lies: left and top, left or right of it and centred
        vertically; anything else puts its top left corner at the point. */
    static juce::Rectangle<float> placeLabel (const juce::String& text, const juce::Font& font,
                                              juce::Rectangle<float> area, juce::Point<float> point,
                                              juce::Justification justification, juce::Point<float> offset);

private:
    void updateReadout (const juce::ModifierKeys& modifiers);
    void paintReadout (juce::Graphics& g) const;
    juce::Colour labelColour() const;
    void paintFrequencyLabels (juce::Graphics& g);
    /** Draws the labels in view units; returns the rows their text takes up. */
    juce::Range<int> drawFrequencyLabels (juce::Graphics& g, juce::Colour colour) const;
    void paintLatestImage (juce::Graphics& g);
    void repaintWhereFramesChanged();
    void updateRendererGeometry();

    Editor& editor;
    EnvelopeRenderer renderer;
    juce::Image latestImage;
    // Guarded by imageLock: the ink of latestImage (unknown before the first frame), and what frames
    // changed since the last repaint.
    InkStrips latestInk { {}, {}, true };
    InkStrips changedInk;
    mutable juce::CriticalSection imageLock;
    bool showReadout = false;
    juce::ParameterAttachment splitFrequencyAttachment;
    ValueChangedCallback<juce::Value> soloBandCallback;
    juce::Value bypassValue;
    ValueChangedCallback<bool> bypassCallback;
    ValueChangedCallback<bool> highBandOnCallback;
    ValueChangedCallback<bool> lowBandOnCallback;
    std::unique_ptr<SplitFrequencySlider> splitFrequencySlider;
    brelix::AsyncCallback repaintCallback;
    // Where the last mouse event saw the mouse; the readout follows it.
    juce::Point<float> mousePosition;
    // Device pixels per view unit where the view was last painted (content transform times the
    // display's scale), and the image size the renderer was last given for it.
    float paintScale = 1.0f;
    juce::Point<int> rendererImageSize;
    // The axis labels, drawn into device pixels at the paint scale and put on screen as the frames
    // are. Text drawn straight into a repaint has its baseline rounded to a device row counted from
    // the corner of the area repainted; where it falls on half a device pixel (at 1.5, say), the
    // glyphs in one strip sat a row away from those in the next. The image has a frame's size so that
    // it takes a frame's transform: an offset scaled by a fractional scale could itself round either
    // way. Drawn again when the scale, the view's size or the colour change.
    struct LabelKey
    {
        float scale = 0.0f;
        juce::Point<int> viewSize;
        juce::Colour colour;

        bool operator== (const LabelKey&) const = default;
    };
    LabelKey labelKey;
    juce::Image labelImage;
    // The view's rows that the label text takes up: the only ones the label image is drawn over.
    juce::Range<int> labelRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectralView)
};
